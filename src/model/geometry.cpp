/* geometry.cpp: geometry and text helpers. */
#include "model/geometry.h"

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
struct t_unit_circle {
    std::array<double, 361> sin{}, cos{};
    t_unit_circle()
    {
        for (std::int32_t d = 0; d <= 360; ++d) {
            sin[static_cast<std::size_t>(d)] = std::sin(d * deg_to_rad);
            cos[static_cast<std::size_t>(d)] = std::cos(d * deg_to_rad);
        }
    }
};
const t_unit_circle unit_circle;
}

double sin_degrees(std::int32_t degrees)
{
    return degrees >= 0 && degrees <= 360 ? unit_circle.sin[static_cast<std::size_t>(degrees)] : std::sin(degrees * deg_to_rad);
}

double cos_degrees(std::int32_t degrees)
{
    return degrees >= 0 && degrees <= 360 ? unit_circle.cos[static_cast<std::size_t>(degrees)] : std::cos(degrees * deg_to_rad);
}

double get_angle(double x, double y)
{
    constexpr double huge = 1e99;
    constexpr double tiny = 1e-99;
    if (x >= 0) {
        const double q = x < tiny ? (y > 0 ? huge : -huge) : y / x;
        return std::atan(q);
    }
    const double q = x > -tiny ? (y > 0 ? -huge : huge) : y / x;
    return y > 0 ? std::atan(q) + std::numbers::pi : std::atan(q) - std::numbers::pi;
}

void rotate_point(double& x, double& y, double cx, double cy, double a)
{
    const double dx = x - cx;
    const double dy = y - cy;
    const double t = get_angle(dx, dy) + a;
    const double r = std::sqrt(dx * dx + dy * dy);
    x = cx + r * std::cos(t);
    y = cy + r * std::sin(t);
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
