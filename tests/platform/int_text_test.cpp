/* int_text_test.cpp: whole numbers from typed text. */
#include "platform/errors.h"
#include "platform/int_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Tables of typed text pin down what parse_int accepts and refuses, and a second test checks that
// str_to_int turns a refusal into an exception quoting the text.
TEST(IntText, reads_decimal_hex_signs_and_leading_blanks_only)
{
    // Hex may fill all 32 bits, so $FFFFFFFF is -1, while $100000000 needs a 33rd and is refused.
    // Decimal stops at the signed limits: 2147483647 passes and 2147483648 does not.
    struct {
        std::string text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"45", 45},           {"  7", 7},              {"-5", -5},           {"+12", 12},
        {"$1F", 31},          {"$ff", 255},            {"-$10", -16},        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},                    {"-2147483648", INT32_MIN},
        {"2147483648", {}},   {"99999999999999999999", {}},                  {"$100000000", {}},
        {"", {}},             {"  ", {}},              {"-", {}},            {"$", {}},
        {"12 ", {}},          {"1e3", {}},             {"0x10", {}},         {"4 5", {}},
        {"\xc3\xa9", {}},     {std::string(100000, '9'), {}},
    };
    // The message shows at most 30 characters, since one case is 100,000 digits long.
    for (const auto& c : cases)
        EXPECT_EQ(parse_int(c.text), c.expected) << '"' << c.text.substr(0, 30) << '"';
}

TEST(IntText, str_to_int_names_the_text_in_its_error)
{
    EXPECT_EQ(str_to_int(QStringLiteral(" 30")), 30);
    try {
        str_to_int(QStringLiteral("abc"));
        FAIL() << "no error raised";
    } catch (const t_platform_error& error) {
        EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
    }
}
}
