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
std::int32_t get_int_dist(QPoint p1, QPoint p2);

// Right-aligned in a field of at least width characters; longer texts are never cut.
QString pad_int(std::int64_t n, int width);
// Fixed point with the locale's decimal separator; exponent form past width significant digits.
QString pad_float(int width, int digits, double value);
QString pad_str(const QString& s, int width);
