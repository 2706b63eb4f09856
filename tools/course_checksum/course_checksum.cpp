/* course_checksum.cpp: writes the byte sum of the shipped course file as a header of the game. */
#include "model/course_file.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// The header is opened for writing only once the course file has parsed without a fault, so a bad
// one leaves an earlier header as it was. Exit status 2 means wrong arguments, 1 a failed read,
// parse or write.
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: course_checksum COURSES.DAT HEADER\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that does not open sets the fail bit alone, so neither good nor eof holds.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "course_checksum: cannot read %s\n", argv[1]);
        return 1;
    }
    const t_course_image image = read_course_image(text);
    if (!image.fault.empty()) {
        std::fprintf(stderr, "course_checksum: %s is not a course file: %s\n", argv[1], image.fault.c_str());
        return 1;
    }
    std::ostringstream header;
    // An inline constexpr variable can be included in several sources without clashing
    // definitions.
    header << "/* course_checksum.h: made at build time from the shipped courses.dat. */\n"
           << "#pragma once\n\n#include <cstdint>\n\n"
           << "// The byte sum of the image of the course file that ships with the game.\n"
           << "inline constexpr std::uint32_t course_checksum = " << image.sum() << ";\n";
    std::ofstream out(argv[2], std::ios::binary);
    out << header.str();
    return out.good() ? 0 : 1;
}
