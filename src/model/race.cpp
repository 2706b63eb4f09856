/* race.cpp: a race's reset, its step and clock, and the rules of points and boats. */
#include "model/race.h"

#include "model/course.h"
#include "model/flotsam.h"
#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/mines.h"
#include "model/random.h"
#include "model/sail_model.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr std::int32_t boats_at_start = 3;
constexpr std::int32_t points_per_leg = 1000;
constexpr std::int32_t speed_points_per_knot_and_leg = 100;
constexpr std::int32_t seconds_per_allowance_unit = 18;
// In seconds, which makes two hours; out_cause_words divides it by 60 to say 120 minutes.
constexpr std::int32_t racing_time_limit = 7200;

// Looks at the wind angle only at the moment of the call. step_boat calls it on marker steps, so a
// spinnaker carried too near the wind between two markers does no harm if it is put right before
// the next.
void check_capsize(t_race& race, t_race_events& events)
{
    const t_boat& boat = race.boat;
    if (boat.spinnaker && boat.get_wind_angle(race.wind_dir) < spinnaker_angle)
        out_of_race(race, QStringLiteral("Capsized! Use spinnaker on downwind runs."), capsize_sound_key,
                    capsize_cause({round_half_even(boat.x), round_half_even(boat.y)}, boat.heading, race.wind_dir),
                    events);
}

} // namespace

std::int32_t arcade_time_allowed(double course_length, double wind_speed)
{
    // Rounded before it is multiplied, so the allowance is a whole number of 18 s units: 1000
    // pixels in 12 knots is 83.33, then 83, then 1494 s. The wind speed must not be 0.
    return round_half_even(course_length / wind_speed) * seconds_per_allowance_unit;
}

void update_scoring(t_race& race, t_race_events& events)
{
    const std::int32_t gate = race.gates_passed;
    // last_gate_seen is what makes a gate count once, though this is called on every step while
    // the race is on.
    if (gate == race.last_gate_seen)
        return;
    const bool arcade = race.game_mode == arcade_game;
    if (gate == 1) {
        events.level_reached(race.current_level);
    } else {
        if (arcade) {
            // A leg is worth its number in thousands: the second gate passed gives 1000, the third
            // 2000, so a course of four legs gives 10,000 in all. The first gate is the start and
            // gives none.
            const std::int32_t points = (race.gates_passed - 1) * points_per_leg;
            race.score = add_points(race.score, points);
            events.message(QStringLiteral("%1 points added.").arg(points), 2);
        }
        // The start is counted too, so a course of n legs ends at the passing numbered n + 1. The
        // early return leaves last_gate_seen as it was; clearing racing is what stops step_boat
        // from scoring the finish again.
        if (gate > race.leg_count) {
            events.level_reached(race.current_level + 1);
            race.racing = false;
            events.add(t_race_event_kind::finished);
            return;
        }
        if (arcade)
            update_boats(race, events);
    }
    events.add(t_race_event_kind::score);
    race.last_gate_seen = gate;
}

void new_game_score(t_race& race)
{
    race.score = 0;
    race.boats_left = boats_at_start;
    race.next_boat_score = points_per_boat;
}

// Clears the last race's progress before building the new one. The course must be laid out before
// the start position is asked for. A hazard setup that fails is reported as an event and the reset
// carries on. The clock is zeroed here, so set_race_clock has to come afterwards; score, boats and
// racing are not set here.
void reset_race(t_race& race, const t_course_image& courses, t_random& random, t_race_events& events)
{
    race.clock_seconds = 0;
    race.ticks = 0;
    race.out_cause.reset();
    race.last_gate_seen = 0;
    race.wind.init();
    lay_out_course(race, courses);
    double x = 0, y = 0;
    get_start_pos(race, x, y);
    race.boat.init(x, y);
    if (!setup_mines(race, random))
        events.add(t_race_event_kind::invalid_level);
    if (!setup_flotsam(race, random))
        events.add(t_race_event_kind::invalid_level);
}

void set_race_clock(t_race& race, t_random& random)
{
    // Negative seconds are the wait before the cannon, which race_clock_second counts up to 0.
    if (race.game_mode == racing_simulation)
        race.time_allowed = -(30 + random.random(60));
    else
        race.time_allowed = arcade_time_allowed(get_tot_dist(race), race.wind_speed);
    race.clock_seconds = race.time_allowed;
}

void step_race(t_race& race, std::int64_t now, t_random& random, t_race_events& events)
{
    step_wind(race, now, random, events);
    step_boat(race, now, events);
}

void step_wind(t_race& race, std::int64_t now, t_random& random, t_race_events& events)
{
    // Easy sails in a steady wind, Medium adds shifts of direction, Hard changes of speed as well.
    // The difficulty is tested first, so a change that does not apply is not even tried.
    if (race.difficulty > easy && update_wind_dir(race, now, random))
        events.add(t_race_event_kind::wind_changed);
    if (race.difficulty > medium && update_wind_speed(race, now, random))
        events.add(t_race_event_kind::wind_changed);
}

void step_boat(t_race& race, std::int64_t now, t_race_events& events)
{
    t_boat& boat = race.boat;
    // The drive is worked out on the heading held before this tick's turn; the boat then moves on
    // the new heading at the new speed. Changing that order would change every race.
    t_drive drive{boat.get_wind_angle(race.wind_dir), race.wind_speed, boat.speed, boat.boom, boat.jib,
                  boat.spinnaker, race.difficulty};
    sail_drive(drive);
    boat.main_drive = drive.main;
    boat.jib_drive = drive.jib_drive;
    boat.spinnaker_drive = drive.spinnaker_drive;
    boat.drag = drive.drag;
    boat.speed = drive.new_speed;
    // Speed is sampled only once the start is crossed, so waiting before the line does not lower
    // the mean that speed_bonus pays for.
    if (race.gates_passed > 0) {
        boat.speed_total += boat.speed;
        ++boat.speed_samples;
    }

    boat.heading = turn_towards(boat.heading, boat.commanded_course);

    const double old_x = boat.x;
    const double old_y = boat.y;
    const double d = boat.speed * distance_factor;
    // Heading 0 points up the screen, where y shrinks, hence the minus sign on the cosine; heading
    // 90 moves the boat towards greater x.
    boat.x = old_x + sin_degrees(boat.heading) * d;
    boat.y = old_y - cos_degrees(boat.heading) * d;

    // Any of these may end the race; nothing more is checked against a race that has ended.
    if (race.game_mode == arcade_game) {
        if (race.racing)
            mines_check(race, events);
        if (race.racing)
            flotsam_check(race, events);
    }
    if (race.racing)
        buoys_hit_test(race, events);
    if (race.racing)
        check_pos(race, boat.x, boat.y, old_x, old_y, now, events);
    if (race.racing)
        update_scoring(race, events);
    if (boat.tick_count == 0 && race.racing) {
        // Raised before marker_x and marker_y are overwritten, because the event carries both the
        // previous marker and the new one.
        events.add(t_race_event_kind::marker, QPoint(boat.marker_x, boat.marker_y),
                   QPoint(round_half_even(boat.x), round_half_even(boat.y)));
        check_capsize(race, events);
        boat.marker_x = round_half_even(boat.x);
        boat.marker_y = round_half_even(boat.y);
    }
    if (race.racing)
        boat.tick_count = (boat.tick_count + 1) % marker_period;
}

bool clock_second_due(const t_race& race)
{
    // Tick 0 divides evenly too and is ruled out, so the first second falls due at tick 4 and the
    // next at tick 8.
    return race.racing && race.ticks > 0 && race.ticks % ticks_a_second == 0;
}

bool race_clock_second(t_race& race, t_race_events& events)
{
    if (race.game_mode == arcade_game) {
        if (race.gates_passed > 0)
            --race.clock_seconds;
        // The clock may stand at 0 for a full second; the race is lost on the second after it.
        if (race.clock_seconds == -1) {
            out_of_race(race, QStringLiteral("Time limit expired!"), capsize_sound_key,
                        time_cause(race.time_allowed, true), events);
            return true;
        }
        return false;
    }
    ++race.clock_seconds;
    // A clock of exactly 7200 is still in time; 7201 is not.
    if (race.clock_seconds > racing_time_limit) {
        out_of_race(race, QStringLiteral("Disqualified - time limit exceeded!"), "oooh",
                    time_cause(racing_time_limit, false), events);
        return true;
    }
    // The clock starts below zero and rises by one, so it meets 0 once in a race.
    if (race.clock_seconds == 0)
        race.cannon_fired = true;
    return false;
}

void out_of_race(t_race& race, const QString& message, std::string_view sound, const t_out_cause& cause,
                 t_race_events& events)
{
    if (!race.racing)
        return; // this race has ended already
    // Cleared along with recording the cause, so a second hazard in the same step cannot take
    // another boat or replace the first cause.
    race.racing = false;
    race.out_cause = cause;
    if (race.game_mode == arcade_game)
        --race.boats_left;
    events.out_of_race(message, sound);
}

std::int32_t speed_bonus(const t_race& race)
{
    // The mean is rounded to whole knots first: 6.4 knots over five legs pays 6 x 100 x 5 = 3000.
    // The bonus is only returned; adding it to the score is left to the caller.
    const std::int32_t speed = round_half_even(race.boat.get_av_speed());
    return speed * speed_points_per_knot_and_leg * race.leg_count;
}

void update_boats(t_race& race, t_race_events& events)
{
    // The score must exceed the mark, not just reach it. One call gives one boat at most, even if
    // the score has jumped past two marks.
    if (race.score <= race.next_boat_score)
        return;
    // Moved on even when no boat can be added, so a mark passed with a full set of boats is spent
    // and does not pay out after one is lost.
    race.next_boat_score = add_points(race.next_boat_score, points_per_boat);
    if (race.boats_left >= most_boats)
        return;
    ++race.boats_left;
    events.message(QStringLiteral("New boat!"), 3);
    events.add(t_race_event_kind::boats);
    events.sound("bnew");
}

void set_next_boat_score(t_race& race)
{
    // The next multiple above the score: 250,000 gives 300,000. A negative score would give a mark
    // of zero or less, so the lowest is held at 100,000. Near the top of the 32-bit range the
    // multiple no longer fits, and add_points holds it at the largest value.
    const std::int64_t next = (std::int64_t{race.score} / points_per_boat + 1) * points_per_boat;
    race.next_boat_score = add_points(0, std::max<std::int64_t>(next, points_per_boat));
}

std::int32_t add_points(std::int32_t score, std::int64_t points)
{
    // Summed in 64 bits and only then narrowed, so the score stops at the limit instead of
    // wrapping: 2,147,483,000 plus 1000 becomes 2,147,483,647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{score} + points, INT32_MIN, INT32_MAX));
}
