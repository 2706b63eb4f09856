/* portable_math_test.cpp: the sines of whole degrees against a computation in quadruple
   precision, the portable functions against the C library's within an ulp or two, and their
   bits against those the release build gives. */
#include "model/geometry.h"
#include "model/portable_math.h"

#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#if defined(__GNUC__) && !defined(__clang__) && __has_include(<quadmath.h>)
#include <quadmath.h>
#define BRENMARL_QUAD 1
#endif

namespace {

// How many doubles lie between a and b.
std::uint64_t ulps_apart(double a, double b)
{
    auto ordered = [](double v) {
        const auto bits = std::bit_cast<std::int64_t>(v);
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return static_cast<std::uint64_t>(d < 0 ? -d : d);
}

// Arguments the same on every build: a fixed walk, no library's distribution.
std::vector<double> walk(double from, double to, int count)
{
    std::vector<double> points;
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (int i = 0; i < count; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state >> 11) * 0x1p-53;
        points.push_back(from + (to - from) * unit);
    }
    return points;
}

#ifdef BRENMARL_QUAD
TEST(DegreeSines, are_the_exact_angles_sines_correctly_rounded)
{
    const __float128 pi = 4 * atanq(1);
    for (int d = -720; d <= 720; ++d) {
        for (const bool cosine : {false, true}) {
            const __float128 exact = cosine ? cosq(d * pi / 180) : sinq(d * pi / 180);
            // The only rational sines of whole degrees are 0, 1/2 and 1 (Niven): those are
            // exact, every other value lies well clear of a midpoint between two doubles.
            double expected = static_cast<double>(exact);
            for (const double rational : {-1.0, -0.5, 0.0, 0.5, 1.0})
                if (fabsq(exact - rational) < static_cast<__float128>(1e-30))
                    expected = rational;
            if (expected != 0 && std::fabs(expected) != 0.5 && std::fabs(expected) != 1) {
                const double ulp = std::nextafter(std::fabs(expected), 2.0) - std::fabs(expected);
                const __float128 off = fabsq(exact - expected) / ulp;
                ASSERT_LT(static_cast<double>(off), 0.5 - 1e-6) << d << (cosine ? " cos" : " sin") << ": too near a midpoint to decide";
            }
            const double got = cosine ? cos_degrees(d) : sin_degrees(d);
            EXPECT_EQ(got, expected) << d << (cosine ? " cos" : " sin") << std::hexfloat << " " << got << " " << expected;
        }
    }
}
#endif

TEST(DegreeSines, keep_the_values_that_are_exact)
{
    struct {
        int degrees;
        double sin, cos;
    } cases[] = {{0, 0, 1},     {30, 0.5, 0x1.bb67ae8584caap-1}, {90, 1, 0},     {150, 0.5, -0x1.bb67ae8584caap-1},
                 {180, 0, -1},  {210, -0.5, -0x1.bb67ae8584caap-1}, {270, -1, 0}, {360, 0, 1},
                 {-90, -1, 0},  {450, 1, 0},                      {-330, 0.5, 0x1.bb67ae8584caap-1}};
    for (const auto& c : cases) {
        EXPECT_EQ(sin_degrees(c.degrees), c.sin) << c.degrees;
        EXPECT_EQ(cos_degrees(c.degrees), c.cos) << c.degrees;
    }
}

TEST(PortableMath, is_within_an_ulp_or_two_of_the_c_library)
{
    struct {
        const char* name;
        double (*portable)(double);
        double (*library)(double);
        double from, to;
    } cases[] = {
        {"sin", portable_sin, [](double x) { return std::sin(x); }, -7, 7},
        {"sin", portable_sin, [](double x) { return std::sin(x); }, -1e5, 1e5},
        {"cos", portable_cos, [](double x) { return std::cos(x); }, -7, 7},
        {"cos", portable_cos, [](double x) { return std::cos(x); }, -1e5, 1e5},
        {"atan", portable_atan, [](double x) { return std::atan(x); }, -3, 3},
        {"atan", portable_atan, [](double x) { return std::atan(x); }, -1e6, 1e6},
        {"atan", portable_atan, [](double x) { return std::atan(x); }, -1e-9, 1e-9},
    };
    for (const auto& c : cases)
        for (const double x : walk(c.from, c.to, 100'000))
            ASSERT_LE(ulps_apart(c.portable(x), c.library(x)), 2u) << c.name << std::hexfloat << " of " << x;
    for (const double y : walk(-50, 50, 300))
        for (const double x : walk(-50, 50, 300))
            ASSERT_LE(ulps_apart(portable_atan2(y, x), std::atan2(y, x)), 2u) << std::hexfloat << y << ", " << x;
}

TEST(PortableMath, is_accurate_where_the_argument_nearly_cancels)
{
    // Next to multiples of pi/2 the reduction must keep the bits a plain subtraction would lose.
    for (int k = -20000; k <= 20000; k += 7) {
        const double near = k * (std::numbers::pi / 2);
        for (const double x : {std::nextafter(near, -1e9), near, std::nextafter(near, 1e9)}) {
            ASSERT_LE(ulps_apart(portable_sin(x), std::sin(x)), 2u) << std::hexfloat << x;
            ASSERT_LE(ulps_apart(portable_cos(x), std::cos(x)), 2u) << std::hexfloat << x;
        }
    }
}

TEST(PortableMath, follows_atan2_at_zeros_and_infinities)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double values[] = {0.0, -0.0, 1.0, -1.0, inf, -inf};
    for (const double y : values)
        for (const double x : values) {
            const double expected = std::atan2(y, x);
            EXPECT_EQ(portable_atan2(y, x), expected) << y << ", " << x;
            EXPECT_EQ(std::signbit(portable_atan2(y, x)), std::signbit(expected)) << y << ", " << x;
        }
    EXPECT_TRUE(std::isnan(portable_sin(inf)));
    EXPECT_TRUE(std::isnan(portable_cos(std::nan(""))));
    EXPECT_TRUE(std::isnan(portable_atan2(std::nan(""), 1)));
    EXPECT_EQ(portable_atan(inf), std::numbers::pi / 2);
    EXPECT_TRUE(std::signbit(portable_sin(-0.0)));
}

TEST(PortableMath, gives_the_bits_the_release_build_gives)
{
    // A build that fused a multiply and an add, or took these from the C library, would sail
    // the races otherwise: the bits of many results, folded into one number each.
    auto digest = [](double (*f)(double), const std::vector<double>& xs) {
        std::uint64_t h = 1469598103934665603ULL;
        for (const double x : xs)
            h = (h ^ std::bit_cast<std::uint64_t>(f(x))) * 1099511628211ULL;
        return h;
    };
    const std::vector<double> wide = walk(-5000, 5000, 20'000);
    const std::vector<double> narrow = walk(-4, 4, 20'000);
    EXPECT_EQ(digest(portable_sin, wide), 0x3cd6cd7e85398e0bu);
    EXPECT_EQ(digest(portable_cos, wide), 0x1fc777b3059b4049u);
    EXPECT_EQ(digest(portable_atan, narrow), 0x8b72f64784608585u);
    EXPECT_EQ(digest([](double x) { return portable_atan2(x, 1.5 - x); }, narrow), 0x6aeaa6080e9fd6efu);
}

} // namespace
