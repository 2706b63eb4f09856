/* sail_model.h: the boat's physics as small steps of plain values: drive, turning, move. */
#pragma once

#include "model/mode_and_difficulty.h"

#include <cstdint>

inline constexpr double step_seconds = 0.25;
inline constexpr std::int32_t turn_rate = 5;        // degrees a step: round(20 * step time)
inline constexpr double spinnaker_force = 120;       // per knot of wind
inline constexpr std::int32_t spinnaker_angle = 150; // least wind angle it draws at, and carries without capsizing
inline constexpr double drag_factor = 160;           // per knot of boat speed
inline constexpr double inertia = 700;
inline constexpr double distance_factor = 250 * 0.0003; // pixels a step per knot

// The best boom and jib angles for a wind angle, from the sail tables.
std::int32_t best_boom(std::int32_t wind_angle);
std::int32_t best_jib(std::int32_t wind_angle);

// Angle between a heading and the wind, 0 head to wind to 180 dead downwind.
std::int32_t wind_angle_between(std::int64_t heading, std::int32_t wind_dir);

struct t_drive {
    // in
    std::int32_t wind_angle;
    double wind_speed;
    double boat_speed;
    std::int64_t boom, jib;
    bool spinnaker;
    t_difficulty difficulty;
    // out
    double main = 0, jib_drive = 0, spinnaker_drive = 0, drag = 0, new_speed = 0;
};
// Drive of each sail, drag, and the speed after one step.
void sail_drive(t_drive& d);

// The heading after one step towards the commanded course: 5 degrees the short way,
// snapping on when within 5. 0 and 360 are different numbers here.
std::int32_t turn_towards(std::int32_t heading, std::int32_t commanded_course);
