/* wind.cpp: wind conditions by level, shifts and gusts. */
#include "sim/wind.h"

#include "shell/game.h"
#include "sim/geometry.h"
#include "sim/info_panel.h"

#include <cmath>
#include <numbers>

namespace {
// Sets the wind for a level, then lets its direction shift and its speed gust as the clock runs.
// init clears the timers and new_conditions sets the starting wind, the shift step and the gust
// strength; both must come before the updates. update_dir and update_speed compare the clock with
// stored times, so they may be called at any rate for shifts, while a gust advances one phase per
// call.
constexpr std::int64_t shift_interval_ms = 5000;
constexpr std::int64_t shift_redraw_interval_ms = 30000;
constexpr std::int32_t gust_steps = 32;
constexpr int max_gust_pause_s = 30;
constexpr double calmest_wind = 10;
constexpr double wind_range = 20;
}

double level_wind_strength(std::int32_t level)
{
    // Levels ending in 0 are the calmest, those ending in 9 (and the last) the windiest.
    return level == last_level ? 1.0 : (level % 10) / 9.0;
}

double level_wind_speed(std::int32_t level)
{
    // Runs from 10 to 30: level 13 has strength 3 / 9 and so a speed of about 16.7.
    return level_wind_strength(level) * wind_range + calmest_wind;
}

void t_wind::init()
{
    shift_step = 0;
    gust_amplitude = 0;
    last_shift_time = 0;
    last_shift_change_time = 0;
    next_gust_time = 0;
    gust_phase = 0;
}

void t_wind::new_conditions()
{
    game_.services.random.randomize(game_.services.clock.time_of_day_ms());
    const std::int32_t level = game_.current_level;
    const double strength = level_wind_strength(level);
    game_.wind_speed = level_wind_speed(level);
    base_speed = game_.wind_speed;
    if (level <= 9) {
        game_.wind_dir = 90;
        shift_dir = 1;
    } else {
        game_.wind_dir = 0;
        shift_dir = -1;
    }
    // From 1 degree in the calmest levels to 5 in the windiest.
    shift_step = strength * 4 + 1;
    gust_amplitude = gust_min + (gust_max - gust_min) * strength;
}

void t_wind::update_dir()
{
    const std::int32_t old_dir = game_.wind_dir;
    const std::int64_t now = game_.services.clock.tick_count();
    if (now > last_shift_time + shift_interval_ms) {
        game_.wind_dir += round_half_even(shift_dir * shift_step);
        if (game_.wind_dir < 0 || game_.wind_dir > 90) {
            // Bounce: the same step the other way puts the direction back where it was.
            shift_dir = -shift_dir;
            // With a step of 4, 88 goes to 92, is put back to 88, and the next shift heads down.
            game_.wind_dir += round_half_even(shift_dir * shift_step);
        }
        last_shift_time = now;
    }
    if (now > last_shift_change_time + shift_redraw_interval_ms) {
        // A draw of 0 holds the direction steady until the next draw.
        shift_dir = -game_.services.random.random(2); // -1 or 0, never +1
        last_shift_change_time = now;
    }
    if (game_.wind_dir != old_dir)
        game_.info_panel->invalidate_sock();
}

void t_wind::update_speed()
{
    const double old_speed = game_.wind_speed;
    const std::int64_t now = game_.services.clock.tick_count();
    if (now > next_gust_time) {
        // One gust is a full sine wave over 32 steps: step 8 is the peak above base_speed, 24 the
        // trough below it. next_gust_time stays in the past meanwhile, so each call moves on.
        const double phase = gust_phase * (1.0 / gust_steps) * 2 * std::numbers::pi;
        game_.wind_speed = base_speed + round_half_even(std::sin(phase) * gust_amplitude);
        ++gust_phase;
        if (gust_phase > gust_steps) {
            gust_phase = 0;
            // The next gust waits 0 to 29 seconds.
            next_gust_time = now + game_.services.random.random(max_gust_pause_s) * 1000LL;
            game_.wind_speed = base_speed;
        }
    }
    if (std::fabs(game_.wind_speed - old_speed) > 0.5)
        game_.info_panel->invalidate_sock();
}
