/* wind.cpp: wind conditions by level, shifts and gusts. */
#include "model/wind.h"

#include "model/geometry.h"
#include "model/portable_math.h"
#include "model/race.h"
#include "model/random.h"

#include <cmath>
#include <numbers>

namespace {
// Sets a race's wind from its level, then moves it as the clock passes: one function turns the
// direction in timed steps, the other runs sine gusts about the level's base speed. Both read the
// timing kept in t_wind, write the result to the race and draw from the same random source, so the
// order of their calls affects what each one draws.
constexpr std::int64_t shift_interval_ms = 5000;
constexpr std::int64_t shift_redraw_interval_ms = wind_timing_settles_ms;
constexpr std::int32_t gust_steps = 32;
constexpr int max_gust_pause_s = 30;
constexpr double calmest_wind = 10;
constexpr double wind_range = 20;
}

// Level 14 gives 4/9, or about 0.44, and level 9 gives 1.
double level_wind_strength(std::int32_t level)
{
    // Levels ending in 0 are the calmest, those ending in 9 (and the last) the windiest.
    return level == last_level ? 1.0 : (level % 10) / 9.0;
}

double level_wind_speed(std::int32_t level)
{
    return level_wind_strength(level) * wind_range + calmest_wind;
}

// This also zeroes the shift step and gust amplitude, so new_conditions has to follow it;
// otherwise the wind neither turns nor gusts.
void t_wind::init()
{
    shift_step = 0;
    gust_amplitude = 0;
    last_shift_time = 0;
    last_shift_change_time = 0;
    next_gust_time = 0;
    gust_phase = 0;
}

void new_conditions(t_race& race, t_random& random, std::uint32_t seed)
{
    random.randomize(seed);
    t_wind& wind = race.wind;
    const std::int32_t level = race.current_level;
    const double strength = level_wind_strength(level);
    race.wind_speed = level_wind_speed(level);
    wind.base_speed = race.wind_speed;
    if (level <= 9) {
        race.wind_dir = 90;
        wind.shift_dir = 1;
    } else {
        race.wind_dir = 0;
        wind.shift_dir = -1;
    }
    // Strength 0 to 1 becomes steps of 1 to 5 degrees.
    wind.shift_step = strength * 4 + 1;
    wind.gust_amplitude = gust_min + (gust_max - gust_min) * strength;
}

bool update_wind_dir(t_race& race, std::int64_t now, t_random& random)
{
    t_wind& wind = race.wind;
    const std::int32_t old_dir = race.wind_dir;
    if (now > wind.last_shift_time + shift_interval_ms) {
        race.wind_dir += round_half_even(wind.shift_dir * wind.shift_step);
        // With a step of 5, a wind at 88 would reach 93, so it goes back to 88 and later steps run
        // downwards.
        if (race.wind_dir < 0 || race.wind_dir > 90) {
            // Bounce: the same step the other way puts the direction back where it was.
            wind.shift_dir = -wind.shift_dir;
            race.wind_dir += round_half_even(wind.shift_dir * wind.shift_step);
        }
        wind.last_shift_time = now;
    }
    // The redraw comes after the shift, so a new direction first counts at the next step.
    if (now > wind.last_shift_change_time + shift_redraw_interval_ms) {
        wind.shift_dir = -random.random(2); // -1 or 0, never +1
        wind.last_shift_change_time = now;
    }
    return race.wind_dir != old_dir;
}

bool update_wind_speed(t_race& race, std::int64_t now, t_random& random)
{
    t_wind& wind = race.wind;
    const double old_speed = race.wind_speed;
    // While a gust runs, this time stays in the past and each call takes one step; with 32 steps,
    // phase 8 is the peak and phase 24 the trough.
    if (now > wind.next_gust_time) {
        const double phase = wind.gust_phase * (1.0 / gust_steps) * 2 * std::numbers::pi;
        race.wind_speed = wind.base_speed + round_half_even(portable_sin(phase) * wind.gust_amplitude);
        ++wind.gust_phase;
        if (wind.gust_phase > gust_steps) {
            wind.gust_phase = 0;
            wind.next_gust_time = now + random.random(max_gust_pause_s) * 1000LL;
            race.wind_speed = wind.base_speed;
        }
    }
    // Speeds differ from the base by whole knots, so half a knot tells a real change from rounding
    // noise.
    return std::fabs(race.wind_speed - old_speed) > 0.5;
}
