/* course_file_test.cpp: the course file's reading rule, its image and what makes it corrupt. */
#include "model/course_file.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One short course: two buoys, one leg.
const std::string record = "A reach\n2\n20 10 1 0\n20 70 1 0 the finish\n1\n0\n1\n";

// The reader wants at least 70 records by default, so the tests repeat one short record instead of
// writing out a full file.
std::string courses(int count, const std::string& one = record)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += one;
    return text;
}

TEST(CourseFile, stores_each_record_as_length_count_definitions_legs_and_gates_plus_one)
{
    const t_course_image image = read_course_image(courses(70));
    ASSERT_EQ(image.fault, "");
    EXPECT_EQ(image.records, 70);
    EXPECT_EQ(image.length, 70u * 13);
    // The length counts itself: 1 + 1 + 2 * 4 + 1 + 2 = 13. The text's gates 0 and 1 are stored as
    // 1 and 2.
    const std::uint8_t first[] = {13, 2, 20, 10, 1, 0, 20, 70, 1, 0, 1, 1, 2};
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), image.data.begin()));
    // Takes in the records after the first, which the byte comparison above does not reach: 141
    // for each, 9870 in all.
    EXPECT_EQ(image.sum(), 70u * (13 + 2 + 31 + 91 + 1 + 1 + 2));
}

TEST(CourseFile, reads_numbers_across_blanks_and_lines_and_skips_the_rest_of_a_line)
{
    // The title takes its whole line, numbers included. A buoy's four numbers may run over a line
    // break; what follows the last of them on its line is dropped.
    const std::string spread = "  free text, 1 2 3\n 2 buoys\n\t20\n 10 1 0\n20 70\n1 0 x\n1 leg\n0\n 1 end\n";
    const t_course_image image = read_course_image(courses(70, spread));
    ASSERT_EQ(image.fault, "");
    EXPECT_EQ(image.sum(), read_course_image(courses(70)).sum());
}

TEST(CourseFile, values_over_255_keep_their_low_byte)
{
    const t_course_image image = read_course_image(courses(70, "x\n2\n276 10 1 0\n20 70 1 0\n1\n0\n1\n"));
    ASSERT_EQ(image.fault, "");
    // 276 - 256 = 20, in the first buoy's x, which comes after the length and the count.
    EXPECT_EQ(image.data[2], 20);
}

TEST(CourseFile, text_the_format_does_not_allow_is_corrupt)
{
    std::string long_course = "long\n1\n50 50 0 0\n24\n";
    // 24 legs need 25 gates, one too many; at 3 + 4 + 25 = 32 bytes the record's length is not the
    // fault.
    for (int i = 0; i <= 24; ++i)
        long_course += "0\n";
    // 63 buoys and 2 gates make 3 + 252 + 2 = 257 bytes.
    std::string big_record = "big\n63\n";
    for (int i = 0; i < 63; ++i)
        big_record += "50 50 0 0\n";
    big_record += "1\n0\n0\n";
    // The faulty records follow 69 good ones, which brings the count to 70, so that a short file
    // cannot be what is refused.
    struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"an empty file", ""},
        {"a trailing blank line", courses(70) + "\n"},
        {"a token that is not a number", courses(69) + "x\n2\n20 ten 1 0\n20 70 1 0\n1\n0\n1\n"},
        {"a file ending inside a record", courses(69) + "x\n2\n20 10 1 0\n"},
        {"fewer than 70 courses", courses(69)},
        {"a gate naming no buoy", courses(69) + "x\n2\n20 10 1 0\n20 70 1 0\n1\n0\n2\n"},
        {"a course without a leg", courses(69) + "x\n1\n20 10 1 0\n0\n0\n"},
        {"more than 24 gates", courses(69) + long_course},
        {"a record over 255 bytes", courses(69) + big_record},
        {"an image over 3004 bytes", courses(232)},
    };
    for (const auto& c : cases)
        EXPECT_NE(read_course_image(c.text).fault, "") << c.name;
    EXPECT_EQ(read_course_image(courses(231)).fault, "") << "231 records of 13 bytes fill 3003";
}
}
