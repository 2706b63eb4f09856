/* polar.cpp: the boat's steady speeds, from the same sail step the race sails with. */
#include "model/polar.h"

#include "model/sail_model.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int steps_to_settle = 2000; // 500 s against a time constant of under 5 s
// The one difficulty at which the curves count on a spinnaker.
constexpr t_difficulty with_spinnaker = hard;

// The part of the speed that goes straight upwind, negative when the boat runs down it: 6 knots at
// 60 degrees gives 3, at 120 degrees -3.
double velocity_made_good(const t_polar_point& p)
{
    return p.speed * std::cos(p.angle * std::numbers::pi / 180);
}
}

double steady_speed(std::int32_t wind_angle, double wind_speed, t_difficulty difficulty, std::int32_t boom,
                    std::int32_t jib, bool spinnaker)
{
    // The boat starts from standstill; wind and trim stay fixed, and only its speed changes from
    // step to step.
    t_drive drive{wind_angle, wind_speed, 0, boom, jib, spinnaker, difficulty};
    for (int i = 0; i < steps_to_settle; ++i) {
        sail_drive(drive);
        // A step that changes nothing will change nothing ever after: the speed has settled.
        if (drive.new_speed == drive.boat_speed)
            break;
        // The speed made by this step is what the next one starts from, as step_boat does in the
        // race. If the steps run out before the speed stands still, the last speed is returned.
        drive.boat_speed = drive.new_speed;
    }
    return drive.boat_speed;
}

bool spinnaker_pays(std::int32_t wind_angle, t_difficulty difficulty)
{
    // The angle itself is included, to agree with the race's capsize check, which acts only below
    // spinnaker_angle.
    return difficulty == with_spinnaker && wind_angle >= spinnaker_angle;
}

t_polar_point steady_point(std::int32_t wind_angle, double wind_speed, t_difficulty difficulty)
{
    t_polar_point p;
    p.angle = wind_angle;
    p.boom = best_boom(wind_angle);
    p.jib = best_jib(wind_angle);
    // Decided before the speed, which depends on it. Boom and jib come from the angle alone and
    // are the same at every difficulty.
    p.spinnaker = spinnaker_pays(wind_angle, difficulty);
    p.speed = steady_speed(wind_angle, wind_speed, difficulty, p.boom, p.jib, p.spinnaker);
    return p;
}

std::vector<t_polar_point> polar_curve(double wind_speed, t_difficulty difficulty)
{
    std::vector<t_polar_point> curve;
    // One point for each whole degree with both ends included, so a point's index is its angle.
    curve.reserve(181);
    for (std::int32_t angle = 0; angle <= 180; ++angle)
        curve.push_back(steady_point(angle, wind_speed, difficulty));
    return curve;
}

// Only angles under 90 that make real progress upwind are considered. The comparison is strict, so
// of equal points the one nearest the wind wins.
std::int32_t best_beating_angle(const std::vector<t_polar_point>& curve)
{
    const t_polar_point* best = nullptr;
    for (const t_polar_point& p : curve)
        if (p.angle < 90 && velocity_made_good(p) > 0 && (!best || velocity_made_good(p) > velocity_made_good(*best)))
            best = &p;
    return best ? best->angle : 0;
}

// Progress downwind is negative, so the best is the smallest value: -5 beats -4. The 180 is
// returned only for a curve with no point past 90 degrees.
std::int32_t best_running_angle(const std::vector<t_polar_point>& curve)
{
    const t_polar_point* best = nullptr;
    for (const t_polar_point& p : curve)
        if (p.angle > 90 && (!best || velocity_made_good(p) < velocity_made_good(*best)))
            best = &p;
    return best ? best->angle : 180;
}

// Takes the first moving point, so it relies on the curve rising by angle as polar_curve builds
// it; a boat that moves nowhere gives 180.
std::int32_t no_go_angle(const std::vector<t_polar_point>& curve)
{
    for (const t_polar_point& p : curve)
        if (p.speed > 0)
            return p.angle;
    return 180;
}

t_polar_curves polar_curves(double wind_speed)
{
    t_polar_curves set;
    set.wind_speed = wind_speed;
    // The index is also the difficulty's byte, so each curve and its best angles can be looked up
    // with index_of.
    for (std::size_t d = 0; d < set.curves.size(); ++d) {
        set.curves[d] = polar_curve(wind_speed, difficulty_of(static_cast<std::uint8_t>(d)));
        set.beating[d] = best_beating_angle(set.curves[d]);
        set.running[d] = best_running_angle(set.curves[d]);
    }
    return set;
}
