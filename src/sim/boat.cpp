/* boat.cpp: the boat's controls and its simulation step. */
#include "sim/boat.h"

#include "course/course.h"
#include "course/flotsam.h"
#include "course/mines.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "shell/game.h"
#include "sim/geometry.h"
#include "sim/instr_panel.h"
#include "sim/sail_model.h"

#include <QCheckBox>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// Moves the dinghy one simulation step at a time and keeps its trim and course. init places the
// boat and clears the counters before a race; after that the buttons' steps change boom, jib and
// commanded_course, and update_data turns these and the wind into speed, heading and position. The
// checks that follow the move can end the race, so each asks first whether the same race still
// runs. The spot last marked on the water is kept between steps so that the next marking can wipe
// it.
constexpr std::int32_t boom_min = 5, boom_max = 70;
constexpr std::int32_t jib_min = 15, jib_max = 60;
constexpr std::int32_t full_circle = 360;
constexpr std::int32_t start_boom = 45, start_jib = 30, start_course = 330;
constexpr std::int32_t marker_period = 10;
constexpr int marker_radius = 6, track_radius = 3;
constexpr std::int32_t off_the_water = -20;
constexpr std::int32_t goose_wing_jib = 30, goose_wing_angle = 150;

// A step down stops at the low limit, a step up at the high one; a value already past
// a limit (typed into a box) is left alone by a step away from it.
std::int32_t step_within(std::int32_t value, std::int32_t delta, std::int32_t low, std::int32_t high)
{
    // The sum is taken in 64 bits because a typed value may lie near the 32-bit limits. For the
    // boom, 68 + 5 gives 70, while a typed 80 stepped by -1 becomes 79.
    const std::int64_t stepped = static_cast<std::int64_t>(value) + delta;
    if (delta < 0 && stepped < low)
        return low;
    if (delta >= 0 && stepped > high)
        return high;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, INT32_MIN, INT32_MAX));
}
}

void t_boat::init()
{
    // Off the water, the first wipe in draw_marker touches nothing visible.
    marker_x = marker_y = off_the_water;
    game_.course->get_start_pos(x, y);
    shown_speed = 0;
    speed = 0;
    boom = start_boom;
    jib = start_jib;
    if (game_.controls.SpinnakerCheckBox)
        game_.controls.SpinnakerCheckBox->setChecked(false);
    // Clears the flag even when there is no check box to do it.
    set_spinnaker(false);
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
    // One turn at most is added or taken off: 5 - 10 becomes 355 and 355 + 10 becomes 5, while 350
    // + 10 stays 360.
    commanded_course = static_cast<std::int32_t>(std::clamp<std::int64_t>(course, INT32_MIN, INT32_MAX));
}

std::int32_t t_boat::get_wind_angle() const
{
    return wind_angle_between(heading, game_.wind_dir);
}

double t_boat::get_av_speed() const
{
    return speed_samples > 0 ? speed_total / speed_samples : 0;
}

void t_boat::update_data()
{
    // The drive is worked out with the heading and speed of the previous step; the turn comes
    // later, before the move.
    t_drive drive{get_wind_angle(), game_.wind_speed, speed, boom, jib, spinnaker, game_.difficulty};
    sail_drive(drive);
    main_drive = drive.main;
    jib_drive = drive.jib_drive;
    spinnaker_drive = drive.spinnaker_drive;
    drag = drive.drag;
    speed = drive.new_speed;
    if (game_.gates_passed > 0) {
        speed_total += speed;
        ++speed_samples;
    }
    // Compares whole tenths with the speed last shown, not the last step's, so slow drift adds up
    // until it shows: 4.38 to 4.41 redraws, 4.41 to 4.49 does not.
    if (std::fabs(std::trunc(speed * 10) - std::trunc(shown_speed * 10)) >= 1) {
        game_.instr_panel->invalidate_speedo();
        shown_speed = speed;
    }

    heading = turn_towards(heading, commanded_course);

    const double old_x = x;
    const double old_y = y;
    const double h = heading * deg_to_rad;
    const double d = speed * distance_factor;
    // Heading 0 points up the screen, where y shrinks, and 90 points right.
    x = old_x + std::sin(h) * d;
    y = old_y - std::cos(h) * d;

    // Any of these may end the race, or even start the next before it returns. The step
    // still runs to its end, but checks nothing more against a race that is over, nor
    // against a new race with the old race's positions.
    const std::uint64_t serial = game_.shell->race_serial();
    auto same_race = [&] { return game_.shell->racing() && game_.shell->race_serial() == serial; };
    if (game_.game_mode == arcade_game) {
        if (same_race())
            mines_check(game_);
        if (same_race())
            flotsam_check(game_);
    }
    if (same_race())
        game_.course->buoys_hit_test();
    if (same_race())
        game_.course->check_pos(x, y, old_x, old_y);
    if (same_race())
        game_.scoring->update(game_.gates_passed);
    if (tick_count == 0 && same_race()) {
        // Must run before marker_x and marker_y are updated, as they still hold the place to wipe.
        draw_marker();
        check_capsize();
        marker_x = round_half_even(x);
        marker_y = round_half_even(y);
    }
    if (same_race())
        tick_count = (tick_count + 1) % marker_period; // a race begun inside this step counts afresh
}

void t_boat::draw_marker()
{
    if (!game_.controls.WaterPaintBox)
        return;
    t_canvas& canvas = game_.controls.WaterPaintBox->canvas();
    // Water colour over the old marker wipes it, the new one is drawn at the boat, and a small dot
    // stays at the old place as the track.
    canvas.pen = {colour::aqua, 1};
    canvas.brush = colour::aqua;
    canvas.ellipse(marker_x - marker_radius, marker_y - marker_radius, marker_x + marker_radius,
                   marker_y + marker_radius);
    canvas.pen.colour = colour::yellow;
    canvas.brush = colour::maroon;
    canvas.ellipse(round_half_even(x - marker_radius), round_half_even(y - marker_radius),
                   round_half_even(x + marker_radius), round_half_even(y + marker_radius));
    canvas.pen.colour = colour::silver;
    canvas.brush = colour::aqua;
    canvas.ellipse(marker_x - track_radius, marker_y - track_radius, marker_x + track_radius,
                   marker_y + track_radius);
}

void t_boat::check_capsize()
{
    const QCheckBox* box = game_.controls.SpinnakerCheckBox;
    // The check box, when there is one, decides rather than the flag. As this runs only on marker
    // steps, a spinnaker hoisted and lowered between two of them goes unnoticed.
    const bool hoisted = box ? box->isChecked() : spinnaker;
    if (hoisted && get_wind_angle() < spinnaker_angle)
        game_.scoring->out_of_race(QStringLiteral("Capsized! Use spinnaker on downwind runs."), capsize_sound_name,
                                   capsize_cause({round_half_even(x), round_half_even(y)}, heading, game_.wind_dir));
}

void t_boat::set_side()
{
    const std::int32_t wind_dir = game_.wind_dir;
    const std::int32_t d = wind_angle_between(commanded_course, wind_dir);
    const std::int32_t old_side = side;
    const std::int32_t old_jib_side = jib_side;
    const std::int64_t course = commanded_course;
    // The side follows the commanded course, not the heading: with the wind at 90, course 330 lies
    // past 270 and gives 1, while 180 gives -1.
    side = (course > wind_dir + 180LL || course < wind_dir) ? 1 : -1;
    jib_side = (jib > goose_wing_jib && d > goose_wing_angle) ? -side : side;
    // One sound at most is played, the boom's before the jib's. The very first call sounds the
    // boom, since side starts at 0.
    if (side != old_side)
        game_.play_sound(game_.sound("bboom"));
    else if (jib_side != old_jib_side)
        game_.play_sound(game_.sound("bjib"));
}
