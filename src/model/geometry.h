/* geometry.h: angles, rotations, distances and fixed-width number texts shared by every panel. */
#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <numbers>

inline constexpr double deg_to_rad = std::numbers::pi / 180.0;

// Nearest whole number, an exact half going to the even neighbour.
std::int32_t round_half_even(double value);

// Direction of (x, y) in radians, -pi included to pi excluded. Unlike atan2, (0, 0) gives
// -pi/2 and a vector straight left gives -pi; callers rely on both.
double get_angle(double x, double y);
// Turns (x, y) about (cx, cy) by a radians: clockwise on the screen, since y grows downwards.
void rotate_point(double& x, double& y, double cx, double cy, double a);
double get_dist(double x1, double y1, double x2, double y2);
// get_dist(...) < reach, without the square root for points plainly farther apart.
inline bool nearer_than(double x1, double y1, double x2, double y2, double reach)
{
    const double dx = x1 - x2, dy = y1 - y2;
    if (dx >= reach + 1 || -dx >= reach + 1 || dy >= reach + 1 || -dy >= reach + 1)
        return false;
    return get_dist(x1, y1, x2, y2) < reach;
}
// The sine and cosine of a whole number of degrees: of the exact angle, correctly rounded
// (sin_degrees(30) is 0.5, cos_degrees(90) is 0), the same bits on every build.
double sin_degrees(std::int32_t degrees);
double cos_degrees(std::int32_t degrees);
std::int32_t get_int_dist(QPoint p1, QPoint p2);

// Right-aligned in a field of at least width characters; longer texts are never cut.
QString pad_int(std::int64_t n, int width);
// Fixed point with the locale's decimal separator; exponent form past width significant digits.
QString pad_float(int width, int digits, double value);
QString pad_str(const QString& s, int width);
