/* geometry_test.cpp: the angle, rotation, distance and padding helpers' contracts. */
#include "model/geometry.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;

TEST(Geometry, get_angle_follows_its_own_table_where_atan2_would_not)
{
    struct {
        double x, y, expected;
    } cases[] = {
        {0, 0, -pi / 2},       {0, 5, pi / 2},         {0, -5, -pi / 2},        {-1, 0, -pi},
        {1, 0, 0},             {1e-100, 5, pi / 2},    {-1e-100, 5, pi / 2},    {-1e-100, -5, -pi / 2},
        {-1, 1, 3 * pi / 4},   {-1, -1, -3 * pi / 4},  {1, 1, pi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(get_angle(c.x, c.y), c.expected, 1e-12) << c.x << "," << c.y;
    EXPECT_EQ(get_angle(-1, 0), -pi); // exactly -pi, never +pi
}

TEST(Geometry, rotate_point_turns_clockwise_on_the_screen_and_keeps_the_centre)
{
    double x = 0, y = 10;
    rotate_point(x, y, 0, 0, pi / 2);
    EXPECT_NEAR(x, -10, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);

    x = 3, y = 4;
    rotate_point(x, y, 1, 1, 0);
    EXPECT_NEAR(x, 3, 1e-12);
    EXPECT_NEAR(y, 4, 1e-12);

    x = 5, y = 5;
    rotate_point(x, y, 5, 5, 1.0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 5);
}

TEST(Geometry, distances_round_halves_to_even)
{
    EXPECT_DOUBLE_EQ(get_dist(0, 0, 3, 4), 5);
    EXPECT_EQ(get_int_dist({0, 0}, {3, 4}), 5);
    EXPECT_EQ(get_int_dist({0, 0}, {1, 1}), 1);
    EXPECT_EQ(get_int_dist({-2000000000, 0}, {2000000000, 0}), 2147483647); // no 32-bit overflow
    struct {
        double value;
        int expected;
    } halves[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {60.5, 60}, {61.5, 62}, {2.4999, 2}};
    for (const auto& h : halves)
        EXPECT_EQ(round_half_even(h.value), h.expected) << h.value;
}

TEST(Geometry, pads_right_align_and_never_cut)
{
    EXPECT_EQ(pad_int(7, 3), "  7");
    EXPECT_EQ(pad_int(12345, 3), "12345");
    EXPECT_EQ(pad_int(-5, 4), "  -5");
    EXPECT_EQ(pad_str("Easy", 6), "  Easy");
    EXPECT_EQ(pad_str("Medium", 6), "Medium");
    EXPECT_EQ(pad_float(5, 1, 12.34), " 12.3");
    EXPECT_EQ(pad_float(5, 1, 0), "  0.0");
    EXPECT_EQ(pad_float(5, 1, 12.22), " 12.2");
}

TEST(Geometry, pad_float_writes_the_locales_decimal_separator)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(pad_float(5, 1, 12.34), " 12,3");
    QLocale::setDefault(before);
}
}
