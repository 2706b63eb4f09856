/* fuzz_target.cpp: the libFuzzer entry point, built once per reader with FUZZ_CHECK naming its check. */
#include "reader_checks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fault = FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "reader check failed: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
