/* fuzz_submission.cpp: the libFuzzer entry point for the server's reading of a submission. */
#include "submission_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = check_submission(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "submission check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
