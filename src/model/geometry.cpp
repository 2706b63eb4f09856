/* geometry.cpp: geometry and text helpers. */
#include "model/geometry.h"

#include "model/portable_math.h"

#include <QLocale>
#include <array>
#include <cmath>

std::int32_t round_half_even(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    const double r = std::nearbyint(value);
    if (!(r > -2147483649.0 && r < 2147483648.0))
        return r > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<std::int32_t>(r);
}

namespace {
// The sine of each whole degree of a quarter turn, of the exact angle and correctly rounded;
// the other quarters follow by symmetry, exactly. Written out rather than worked out at start,
// so that no C library's sine decides a boat's course.
constexpr std::array<double, 91> quarter_sines = {
    0x0p+0, 0x1.1df0b2b89dd1ep-6, 0x1.1de58c9f7dc27p-5, 0x1.acbc748efc90ep-5,  // 0 to 3
    0x1.1db8f6d6a5128p-4, 0x1.64fd6b8c28103p-4, 0x1.ac2609b3c576cp-4, 0x1.f32d44c4f62d3p-4,  // 4 to 7
    0x1.1d06c968d9e19p-3, 0x1.4060b67a85375p-3, 0x1.63a1a7e0b738ap-3, 0x1.86c6ddd76624fp-3,  // 8 to 11
    0x1.a9cd9ac4258f6p-3, 0x1.ccb3236cdc675p-3, 0x1.ef74bf2e4b91dp-3, 0x1.0907dc193069p-2,  // 12 to 15
    0x1.1a40add328e29p-2, 0x1.2b637cf83d5c7p-2, 0x1.3c6ef372fe95p-2, 0x1.4d61bd000cddbp-2,  // 16 to 19
    0x1.5e3a8748a0bf5p-2, 0x1.6ef801fced33cp-2, 0x1.7f98deee59681p-2, 0x1.901bd2298ffabp-2,  // 20 to 23
    0x1.a07f921061ad1p-2, 0x1.b0c2d77379853p-2, 0x1.c0e45dabe05c8p-2, 0x1.d0e2e2b44de01p-2,  // 24 to 27
    0x1.e0bd274245078p-2, 0x1.f071eedefa0ecp-2, 0x1p-1, 0x1.07b3120fddf13p-1,  // 28 to 31
    0x1.0f5193eacdd2ap-1, 0x1.16daed770771dp-1, 0x1.1e4e88411fd12p-1, 0x1.25abcf87c4978p-1,  // 32 to 35
    0x1.2cf2304755a5ep-1, 0x1.342119455beb6p-1, 0x1.3b37fb1bdc939p-1, 0x1.4236484487abep-1,  // 36 to 39
    0x1.491b7523c161dp-1, 0x1.4fe6f81384fd4p-1, 0x1.5698496e20bd8p-1, 0x1.5d2ee398c9c2bp-1,  // 40 to 43
    0x1.63aa430e0731p-1, 0x1.6a09e667f3bcdp-1, 0x1.704d4e6a54d39p-1, 0x1.7673fe0c86982p-1,  // 44 to 47
    0x1.7c7d7a833bec2p-1, 0x1.82694b4a11c37p-1, 0x1.8836fa2cf5039p-1, 0x1.8de613515a328p-1,  // 48 to 51
    0x1.9376253f463d1p-1, 0x1.98e6c0ea27a14p-1, 0x1.9e3779b97f4a8p-1, 0x1.a367e59158747p-1,  // 52 to 55
    0x1.a8779cda8eea5p-1, 0x1.ad663a8ae2fdcp-1, 0x1.b2335c2cda945p-1, 0x1.b6dea1e76eadep-1,  // 56 to 59
    0x1.bb67ae8584caap-1, 0x1.bfce277d339c7p-1, 0x1.c411b4f6d2708p-1, 0x1.c83201d3d2c6dp-1,  // 60 to 63
    0x1.cc2ebbb5638cap-1, 0x1.d0079302dd767p-1, 0x1.d3bc3aeff7f95p-1, 0x1.d74c6982c666fp-1,  // 64 to 67
    0x1.dab7d7997cb58p-1, 0x1.ddfe40effb805p-1, 0x1.e11f642522d1cp-1, 0x1.e41b02bfeb4cbp-1,  // 68 to 71
    0x1.e6f0e134454ffp-1, 0x1.e9a0c6e7bdb1fp-1, 0x1.ec2a7e35e7b8p-1, 0x1.ee8dd4748bf15p-1,  // 72 to 75
    0x1.f0ca99f79ba25p-1, 0x1.f2e0a214e870fp-1, 0x1.f4cfc327a008p-1, 0x1.f697d6938b6c2p-1,  // 76 to 79
    0x1.f838b8c811c17p-1, 0x1.f9b24942fe45cp-1, 0x1.fb046a930947ap-1, 0x1.fc2f025a23e8bp-1,  // 80 to 83
    0x1.fd31f94f867c6p-1, 0x1.fe0d3b41815a2p-1, 0x1.fec0b7170fff6p-1, 0x1.ff4c5ed12e61dp-1,  // 84 to 87
    0x1.ffb0278bf0567p-1, 0x1.ffec097f5af8ap-1, 0x1p+0,  // 88 to 90
};

double sine_of_folded(std::int64_t degrees)
{
    const auto d = static_cast<std::size_t>((degrees % 360 + 360) % 360);
    if (d <= 90)
        return quarter_sines[d];
    if (d <= 180)
        return quarter_sines[180 - d];
    if (d <= 270)
        return -quarter_sines[d - 180];
    return -quarter_sines[360 - d];
}
} // namespace

double sin_degrees(std::int32_t degrees)
{
    return sine_of_folded(degrees);
}

double cos_degrees(std::int32_t degrees)
{
    return sine_of_folded(90 - std::int64_t{degrees});
}

double get_angle(double x, double y)
{
    constexpr double huge = 1e99;
    constexpr double tiny = 1e-99;
    if (x >= 0) {
        const double q = x < tiny ? (y > 0 ? huge : -huge) : y / x;
        return portable_atan(q);
    }
    const double q = x > -tiny ? (y > 0 ? -huge : huge) : y / x;
    return y > 0 ? portable_atan(q) + std::numbers::pi : portable_atan(q) - std::numbers::pi;
}

void rotate_point(double& x, double& y, double cx, double cy, double a)
{
    const double dx = x - cx;
    const double dy = y - cy;
    const double t = get_angle(dx, dy) + a;
    const double r = std::sqrt(dx * dx + dy * dy);
    x = cx + r * portable_cos(t);
    y = cy + r * portable_sin(t);
}

double get_dist(double x1, double y1, double x2, double y2)
{
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

std::int32_t get_int_dist(QPoint p1, QPoint p2)
{
    // In doubles, so that points far off the water cannot overflow the sum.
    const double dx = static_cast<double>(p2.x()) - p1.x();
    const double dy = static_cast<double>(p2.y()) - p1.y();
    return round_half_even(std::sqrt(dx * dx + dy * dy));
}

QString pad_str(const QString& s, int width)
{
    return s.size() >= width ? s : QString(width - s.size(), QLatin1Char(' ')) + s;
}

QString pad_int(std::int64_t n, int width)
{
    return pad_str(QString::number(n), width);
}

QString pad_float(int width, int digits, double value)
{
    // As a fixed-point format with 'width' significant digits: beyond that, exponent form.
    const double magnitude = std::fabs(value);
    const bool fits = magnitude < std::pow(10.0, width);
    QString text = fits ? QString::number(value, 'f', digits) : QString::number(value, 'e', width - 1);
    const QChar separator = QLocale().decimalPoint().front();
    if (separator != QLatin1Char('.'))
        text.replace(QLatin1Char('.'), separator);
    return pad_str(text, width);
}
