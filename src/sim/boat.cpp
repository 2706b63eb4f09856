/* boat.cpp: the boat's controls; its sailing comes with the boat model. */
#include "sim/boat.h"

#include "course/course.h"
#include "shell/game.h"

#include <QCheckBox>
#include <algorithm>
#include <climits>

namespace {
constexpr std::int32_t boom_min = 5, boom_max = 70;
constexpr std::int32_t jib_min = 15, jib_max = 60;
constexpr std::int32_t full_circle = 360;
constexpr std::int32_t start_boom = 45, start_jib = 30, start_course = 330;

// A step down stops at the low limit, a step up at the high one; a value already past
// a limit (typed into a box) is left alone by a step away from it.
std::int32_t step_within(std::int32_t value, std::int32_t delta, std::int32_t low, std::int32_t high)
{
    const std::int64_t stepped = static_cast<std::int64_t>(value) + delta;
    if (delta < 0 && stepped < low)
        return low;
    if (delta >= 0 && stepped > high)
        return high;
    return static_cast<std::int32_t>(stepped);
}
}

void t_boat::init()
{
    game_.course->get_start_pos(x, y);
    shown_speed = 0;
    speed = 0;
    boom = start_boom;
    jib = start_jib;
    if (game_.controls.SpinnakerCheckBox)
        game_.controls.SpinnakerCheckBox->setChecked(false);
    set_spinnaker(false);
    commanded_course = start_course;
    heading = start_course;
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

void t_boat::update_data()
{
    game_.course->check_pos();
}

void t_boat::set_side() {}

std::int32_t t_boat::get_wind_angle() const
{
    return 0;
}

double t_boat::get_av_speed() const
{
    return 0;
}
