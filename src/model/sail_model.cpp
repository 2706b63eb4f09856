/* sail_model.cpp: the sail tables and the boat's step functions. */
#include "model/sail_model.h"

#include "model/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Index (angle - 30) div 5 for wind angles 30 to 180.
constexpr std::array<std::int32_t, 31> boom_opt = {5,  5,  6,  7,  8,  8,  9,  9,  10, 11, 12,
                                                    13, 14, 15, 16, 18, 20, 22, 25, 29, 33, 37,
                                                    42, 45, 50, 54, 58, 61, 64, 67, 70};
constexpr std::array<double, 31> boom_force = {8,   42,  64,  88,  106, 122, 138, 150, 160, 168, 174,
                                               178, 180, 179, 176, 172, 168, 164, 160, 154, 148, 140,
                                               134, 126, 120, 112, 102, 94,  88,  82,  80};
// Index (angle - 60) div 5 for wind angles 60 to 180.
constexpr std::array<std::int32_t, 25> jib_opt = {15, 16, 18, 19, 21, 23, 25, 27, 29, 31, 34, 37, 40,
                                                   43, 46, 49, 51, 53, 55, 57, 58, 59, 59, 60, 60};
constexpr std::array<double, 25> jib_force = {2,  21, 34, 41, 46, 49, 50, 50, 49, 49, 48, 47, 46,
                                              44, 43, 41, 39, 37, 35, 34, 32, 32, 31, 30, 30};

constexpr std::int32_t main_from = 30;
constexpr std::int32_t jib_from = 60;

// Drive of a sail: the perfect drive, less the fraction of the wind angle it is mistrimmed.
double sail(double force, double wind, std::int32_t angle, std::int32_t best, std::int64_t set)
{
    const double m = std::min<double>(angle, std::fabs(static_cast<double>(best - set)));
    return force * wind * (1 - m / angle);
}

std::size_t band(std::int32_t angle, std::int32_t from, std::size_t size)
{
    return std::min(static_cast<std::size_t>((angle - from) / 5), size - 1);
}

} // namespace

std::int32_t best_boom(std::int32_t wind_angle)
{
    return boom_opt[band(std::clamp(wind_angle, main_from, 180), main_from, boom_opt.size())];
}

std::int32_t best_jib(std::int32_t wind_angle)
{
    return jib_opt[band(std::clamp(wind_angle, jib_from, 180), jib_from, jib_opt.size())];
}

std::int32_t wind_angle_between(std::int64_t heading, std::int32_t wind_dir)
{
    // Folded through a full turn first, so that a heading far out of 0..360 stays in the tables.
    std::int64_t d = std::llabs(heading - wind_dir) % 360;
    if (d > 180)
        d = 360 - d;
    return static_cast<std::int32_t>(d);
}

void sail_drive(t_drive& d)
{
    const std::int32_t a = d.wind_angle;
    // Off the wind the boat's own speed takes away from the wind it feels.
    const double cos_a = cos_degrees(a);
    const double wind = a < 90 ? d.wind_speed : d.wind_speed + d.boat_speed * cos_a;
    d.main = a < main_from ? 0 : sail(boom_force[band(a, main_from, boom_force.size())], wind, a, best_boom(a), d.boom);
    d.jib_drive = a < jib_from ? 0 : sail(jib_force[band(a, jib_from, jib_force.size())], wind, a, best_jib(a), d.jib);
    d.spinnaker_drive = a >= spinnaker_angle && d.spinnaker ? spinnaker_force * wind : 0;
    double total = d.main;
    if (d.difficulty >= medium)
        total += d.jib_drive;
    if (d.difficulty >= hard)
        total += d.spinnaker_drive;
    d.drag = drag_factor * d.boat_speed;
    d.new_speed = d.boat_speed + (total - d.drag) / inertia * step_seconds;
}

std::int32_t turn_towards(std::int32_t heading, std::int32_t commanded_course)
{
    if (commanded_course == heading)
        return heading;
    const std::int64_t course = commanded_course;
    std::int64_t h = heading;
    if (std::llabs(course - h) < 180) {
        h += course > h ? turn_rate : -turn_rate;
    } else if (course > h) {
        // The short way crosses north.
        h -= turn_rate;
        if (h < 0)
            h += 360;
    } else {
        h += turn_rate;
        if (h > 360)
            h -= 360;
    }
    if (std::llabs(course - h) < turn_rate)
        h = course;
    return static_cast<std::int32_t>(h);
}
