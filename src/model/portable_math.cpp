/* portable_math.cpp: range reduction by a three-part pi/2 and odd and even polynomials on a
   quarter turn; the arc tangent by reduction to a few points and a polynomial around each.
   Every operation is one IEEE operation, written out in the order it is done: the build must
   not fuse a multiply and an add (-ffp-contract=off).

   The method and its coefficients follow fdlibm, whose notice is kept as it asks:
   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
   Developed at SunSoft, a Sun Microsystems, Inc. business.
   Permission to use, copy, modify, and distribute this software is freely granted, provided
   that this notice is preserved. */
#include "model/portable_math.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

// pi/2 in three parts of 33 bits each, and the tail of each: n times a part is exact for the
// n of any argument this reduces well.
constexpr double two_over_pi = 0x1.45f306dc9c883p-1;
constexpr double pio2_1 = 0x1.921fb544p+0;
constexpr double pio2_1t = 0x1.0b4611a626331p-34;
constexpr double pio2_2 = 0x1.0b4611a6p-34;
constexpr double pio2_2t = 0x1.3198a2e037073p-69;
constexpr double pio2_3 = 0x1.3198a2ep-69;
constexpr double pio2_3t = 0x1.b839a252049c1p-104;

struct t_reduced {
    double hi, lo;      // x - n * pi/2, as a sum
    std::int64_t quadrant; // n mod 4
};

t_reduced reduce(double x)
{
    const double n = std::nearbyint(x * two_over_pi);
    double r = x - n * pio2_1;
    double w = n * pio2_1t;
    // Twice more, each time keeping what the subtraction lost.
    auto take_off = [&](double part, double tail) {
        const double t = r;
        const double p = n * part;
        r = t - p;
        w = n * tail - ((t - r) - p);
    };
    take_off(pio2_2, pio2_2t);
    take_off(pio2_3, pio2_3t);
    const double hi = r - w;
    const double lo = (r - hi) - w;
    const auto q = static_cast<std::int64_t>(std::fmod(n, 4.0));
    return {hi, lo, (q + 4) % 4};
}

// sin(x + y) for |x| <= pi/4 with y a small correction.
double sin_kernel(double x, double y)
{
    constexpr double s1 = -0x1.5555555555549p-3, s2 = 0x1.111111110f8a6p-7, s3 = -0x1.a01a019c161d5p-13,
                     s4 = 0x1.71de357b1fe7dp-19, s5 = -0x1.ae5e68a2b9cebp-26, s6 = 0x1.5d93a5acfd57cp-33;
    const double z = x * x;
    const double w = z * z;
    const double r = s2 + z * (s3 + z * s4) + z * w * (s5 + z * s6);
    const double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * s1);
}

// cos(x + y) for |x| <= pi/4 with y a small correction.
double cos_kernel(double x, double y)
{
    constexpr double c1 = 0x1.555555555554cp-5, c2 = -0x1.6c16c16c15177p-10, c3 = 0x1.a01a019cb159p-16,
                     c4 = -0x1.27e4f809c52adp-22, c5 = 0x1.1ee9ebdb4b1c4p-29, c6 = -0x1.8fae9be8838d4p-37;
    const double z = x * x;
    const double w = z * z;
    const double r = z * (c1 + z * (c2 + z * c3)) + w * w * (c4 + z * (c5 + z * c6));
    const double hz = 0.5 * z;
    const double u = 1.0 - hz;
    return u + (((1.0 - u) - hz) + (z * r - x * y));
}

} // namespace

double portable_sin(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    if (x == 0)
        return x; // keeps the sign of a zero
    const t_reduced r = reduce(x);
    switch (r.quadrant) {
    case 0: return sin_kernel(r.hi, r.lo);
    case 1: return cos_kernel(r.hi, r.lo);
    case 2: return -sin_kernel(r.hi, r.lo);
    default: return -cos_kernel(r.hi, r.lo);
    }
}

double portable_cos(double x)
{
    if (!std::isfinite(x))
        return std::numeric_limits<double>::quiet_NaN();
    const t_reduced r = reduce(x);
    switch (r.quadrant) {
    case 0: return cos_kernel(r.hi, r.lo);
    case 1: return -sin_kernel(r.hi, r.lo);
    case 2: return -cos_kernel(r.hi, r.lo);
    default: return sin_kernel(r.hi, r.lo);
    }
}

double portable_atan(double x)
{
    // atan at 0.5, 1, 1.5 and infinity, each as a sum of two doubles.
    constexpr double atan_hi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1, 0x1.921fb54442d18p+0};
    constexpr double atan_lo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56, 0x1.1a62633145c07p-54};
    constexpr double a[] = {0x1.555555555550dp-2,  -0x1.999999998ebc4p-3, 0x1.24924920083ffp-3, -0x1.c71c6fe231671p-4,
                            0x1.745cdc54c206ep-4,  -0x1.3b0f2af749a6dp-4, 0x1.10d66a0d03d51p-4, -0x1.dde2d52defd9ap-5,
                            0x1.97b4b24760debp-5,  -0x1.2b4442c6a6c2fp-5,  0x1.0ad3ae322da11p-6};
    if (std::isnan(x))
        return x;
    const bool negative = std::signbit(x);
    double t = std::fabs(x);
    if (t >= 0x1p66)
        return negative ? -(atan_hi[3] + atan_lo[3]) : atan_hi[3] + atan_lo[3];
    int id = -1;
    if (t >= 0.4375) {
        if (t < 1.1875) {
            if (t < 0.6875) {
                id = 0;
                t = (2.0 * t - 1.0) / (2.0 + t);
            } else {
                id = 1;
                t = (t - 1.0) / (t + 1.0);
            }
        } else if (t < 2.4375) {
            id = 2;
            t = (t - 1.5) / (1.0 + 1.5 * t);
        } else {
            id = 3;
            t = -1.0 / t;
        }
    }
    const double z = t * t;
    const double w = z * z;
    const double s1 = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
    const double s2 = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
    if (id < 0) {
        const double small = t - t * (s1 + s2);
        return negative ? -small : small;
    }
    const auto i = static_cast<std::size_t>(id);
    const double result = atan_hi[i] - ((t * (s1 + s2) - atan_lo[i]) - t);
    return negative ? -result : result;
}

double portable_atan2(double y, double x)
{
    constexpr double pi = 0x1.921fb54442d18p+1;
    constexpr double pi_lo = 0x1.1a62633145c07p-53;
    constexpr double half_pi = 0x1.921fb54442d18p+0;
    constexpr double quarter_pi = 0x1.921fb54442d18p-1;
    constexpr double three_quarters_pi = 0x1.2d97c7f3321d2p+1;
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool y_negative = std::signbit(y);
    const bool x_negative = std::signbit(x);
    auto signed_y = [&](double v) { return y_negative ? -v : v; };
    if (y == 0)
        return x_negative ? signed_y(pi) : y;
    if (x == 0)
        return signed_y(half_pi);
    if (std::isinf(x)) {
        if (std::isinf(y))
            return signed_y(x_negative ? three_quarters_pi : quarter_pi);
        return signed_y(x_negative ? pi : 0.0);
    }
    if (std::isinf(y))
        return signed_y(half_pi);
    const double z = portable_atan(std::fabs(y / x));
    if (!x_negative)
        return signed_y(z);
    return signed_y(pi - (z - pi_lo));
}
