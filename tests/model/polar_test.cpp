/* polar_test.cpp: the boat's steady speeds and best angles, against the polar program's numbers. */
#include "model/polar.h"
#include "model/sail_model.h"

#include <gtest/gtest.h>

namespace {

// Checks the steady-state sailing model at chosen winds and angles, then the best angles picked
// from its curves. Each point is computed singly and looked up in the full set of curves, and the
// two must agree exactly. The trim must be what the sail model calls best for that angle.
TEST(Polar, steady_speeds_are_the_polar_programs_and_the_trim_is_the_tables_best)
{
    struct {
        // Serves both as input to difficulty_of and as the row in curves, so the two must share
        // one order.
        std::uint8_t difficulty;
        double wind;
        std::int32_t angle;
        double speed; // as the polar program prints it
        bool spinnaker;
    } points[] = {
        {0, 20, 45, 11.0000, false},     {0, 20, 90, 22.5000, false},  {0, 20, 135, 10.8110, false},
        {1, 30, 60, 26.2500, false},     {1, 30, 120, 23.4981, false}, {1, 30, 150, 15.8038, false},
        {2, 3.5, 95, 4.4538, false},     {2, 3.5, 175, 2.0761, true},  {2, 14.4444, 35, 3.7917, false},
        {2, 14.4444, 150, 9.9765, true}, {2, 14.4444, 180, 8.5185, true}, {2, 10, 0, 0, false},
    };
    for (const auto& p : points) {
        const t_polar_point got = steady_point(p.angle, p.wind, difficulty_of(p.difficulty));
        // Half a unit in the fourth decimal, the precision of the printed figures.
        EXPECT_NEAR(got.speed, p.speed, 0.00005) << int(p.difficulty) << " " << p.wind << " " << p.angle;
        EXPECT_EQ(got.boom, best_boom(p.angle));
        EXPECT_EQ(got.jib, best_jib(p.angle));
        EXPECT_EQ(got.spinnaker, p.spinnaker) << p.angle;
        const t_polar_curves set = polar_curves(p.wind);
        EXPECT_EQ(set.curves[p.difficulty][static_cast<std::size_t>(p.angle)].speed, got.speed) << "the diagram's point";
    }
}

TEST(Polar, the_best_angles_up_and_down_the_wind)
{
    struct {
        double wind;
        // One angle per difficulty, in the order of the curves. Both winds expect the same angles.
        std::array<std::int32_t, 3> beating, running;
    } winds[] = {
        {10, {55, 65, 65}, {144, 144, 159}},
        {30, {55, 65, 65}, {144, 144, 159}},
    };
    for (const auto& w : winds) {
        const t_polar_curves set = polar_curves(w.wind);
        EXPECT_EQ(set.beating, w.beating) << w.wind;
        EXPECT_EQ(set.running, w.running) << w.wind;
    }
    // With no wind there is no best angle to find, and 0 stands for that.
    EXPECT_EQ(best_beating_angle(polar_curve(0, hard)), 0) << "no wind, no way upwind";
}

}
