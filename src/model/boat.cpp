/* boat.cpp: the boat's controls. */
#include "model/boat.h"

#include "model/sail_model.h"

#include <algorithm>
#include <climits>

namespace {
constexpr std::int32_t boom_min = 5, boom_max = 70;
constexpr std::int32_t jib_min = 15, jib_max = 60;
constexpr std::int32_t full_circle = 360;
constexpr std::int32_t start_boom = 45, start_jib = 30, start_course = 330;
constexpr std::int32_t off_the_water = -20;
constexpr std::int32_t goose_wing_jib = 30, goose_wing_angle = 150;

// A step down stops at the low limit, a step up at the high one; a value already past
// a limit (typed into a box) is left alone by a step away from it.
std::int32_t step_within(std::int32_t value, std::int32_t delta, std::int32_t low, std::int32_t high)
{
    const std::int64_t stepped = static_cast<std::int64_t>(value) + delta;
    if (delta < 0 && stepped < low)
        return low;
    if (delta >= 0 && stepped > high)
        return high;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, INT32_MIN, INT32_MAX));
}
}

void t_boat::init(double start_x, double start_y)
{
    marker_x = marker_y = off_the_water;
    x = start_x;
    y = start_y;
    speed = 0;
    boom = start_boom;
    jib = start_jib;
    spinnaker = false;
    commanded_course = start_course;
    heading = start_course;
    tick_count = 0;
    speed_samples = 0;
    speed_total = 0;
}

void t_boat::inc_boom(std::int32_t delta)
{
    boom = step_within(boom, delta, boom_min, boom_max);
}

void t_boat::inc_jib(std::int32_t delta)
{
    jib = step_within(jib, delta, jib_min, jib_max);
}

void t_boat::inc_course(std::int32_t delta)
{
    // 0 and 360 are both kept: the turn towards the course treats them as different numbers.
    std::int64_t course = static_cast<std::int64_t>(commanded_course) + delta;
    if (delta < 0 && course < 0)
        course += full_circle;
    if (delta >= 0 && course > full_circle)
        course -= full_circle;
    commanded_course = static_cast<std::int32_t>(std::clamp<std::int64_t>(course, INT32_MIN, INT32_MAX));
}

std::int32_t t_boat::get_wind_angle(std::int32_t wind_dir) const
{
    return wind_angle_between(heading, wind_dir);
}

double t_boat::get_av_speed() const
{
    return speed_samples > 0 ? speed_total / speed_samples : 0;
}

std::string_view t_boat::set_side(std::int32_t wind_dir)
{
    const std::int32_t d = wind_angle_between(commanded_course, wind_dir);
    const std::int32_t old_side = side;
    const std::int32_t old_jib_side = jib_side;
    const std::int64_t course = commanded_course;
    side = (course > wind_dir + 180LL || course < wind_dir) ? 1 : -1;
    jib_side = (jib > goose_wing_jib && d > goose_wing_angle) ? -side : side;
    if (side != old_side)
        return "bboom";
    if (jib_side != old_jib_side)
        return "bjib";
    return {};
}
