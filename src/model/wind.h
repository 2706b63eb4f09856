/* wind.h: the wind of the race: its speed, its direction, its shifts and gusts. */
#pragma once

#include <cstdint>

inline constexpr double gust_min = 4.0;
inline constexpr double gust_max = 20.0;
// The wind's shifts are timed from 0 at each race: on a game's clock past this, the longest
// of their intervals, a race's first tick takes the first of each at once.
inline constexpr std::int64_t wind_timing_settles_ms = 30000;

class t_random;
struct t_race;

// A level's wind before shifts and gusts: its strength 0..1, and its speed in knots.
double level_wind_strength(std::int32_t level);
double level_wind_speed(std::int32_t level);

// The wind's own state; the speed and direction everyone reads live in the race
// (wind_speed, wind_dir).
struct t_wind {
    double base_speed = 0;
    std::int32_t shift_dir = 0;
    double shift_step = 0;
    std::int64_t last_shift_time = 0;
    std::int64_t last_shift_change_time = 0;
    double gust_amplitude = 0;
    std::int32_t gust_phase = 0;
    std::int64_t next_gust_time = 0;

    // Clears the shift and gust timing; speed and direction stay as they were.
    void init();
};

// The level's wind, and the race's random draws started afresh from seed.
void new_conditions(t_race& race, t_random& random, std::uint32_t seed);
// A shift step at most every 5 s; its direction re-drawn every 30 s. True when it turned.
bool update_wind_dir(t_race& race, std::int64_t now, t_random& random);
// One step of a 32-step sine gust, then a random calm pause. True when the change shows.
bool update_wind_speed(t_race& race, std::int64_t now, t_random& random);
