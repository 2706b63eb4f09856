/* polar.h: the boat's steady speed at each wind angle, sailed with the best trim. */
#pragma once

#include "model/mode_and_difficulty.h"

#include <array>
#include <cstdint>
#include <vector>

struct t_polar_point {
    std::int32_t angle = 0; // off the wind: 0 head to wind, 180 dead downwind
    double speed = 0;       // knots, once the boat has settled
    std::int32_t boom = 0, jib = 0;
    bool spinnaker = false;
};

// The boat trimmed to the sail tables' best and held on the angle until its speed settles.
t_polar_point steady_point(std::int32_t wind_angle, double wind_speed, t_difficulty difficulty);
// The speed it settles at with the sails set as given.
double steady_speed(std::int32_t wind_angle, double wind_speed, t_difficulty difficulty, std::int32_t boom,
                    std::int32_t jib, bool spinnaker);
// Whether the best trim at an angle has the spinnaker up.
bool spinnaker_pays(std::int32_t wind_angle, t_difficulty difficulty);

// Every angle from 0 to 180 degrees, a degree apart.
std::vector<t_polar_point> polar_curve(double wind_speed, t_difficulty difficulty);

// The angles of best progress straight up and straight down the wind (speed times the
// cosine of the angle); 0 for a curve with no way upwind.
std::int32_t best_beating_angle(const std::vector<t_polar_point>& curve);
std::int32_t best_running_angle(const std::vector<t_polar_point>& curve);
// The least angle off the wind at which the boat makes way: nearer the wind it stops.
std::int32_t no_go_angle(const std::vector<t_polar_point>& curve);

// One wind's curves, Easy, Medium and Hard, with their best angles.
struct t_polar_curves {
    double wind_speed = 0;
    std::array<std::vector<t_polar_point>, 3> curves;
    std::array<std::int32_t, 3> beating{}, running{};
};
t_polar_curves polar_curves(double wind_speed);
