/* sail_model_test.cpp: drive, speed and turning of the boat, as tables of cases. */
#include "model/sail_model.h"

#include <gtest/gtest.h>

namespace {

// Runs the boat's drive, speed and turning functions on tables of cases whose answers can be
// worked out by hand. sail_drive gives the speed one step later, so settle copies new_speed back
// into boat_speed until the two agree. Drag takes 160 * 0.25 / 700 of the speed, about 6 %, at a
// step, so 2000 steps close the gap to the steady speed far within the 1e-6 allowed.
double settle(t_drive d, int steps = 2000)
{
    for (int i = 0; i < steps; ++i) {
        sail_drive(d);
        d.boat_speed = d.new_speed;
    }
    return d.boat_speed;
}

TEST(SailModel, steady_speeds_follow_the_sail_tables)
{
    // The speed is steady once the drag, 160 times the speed, equals the drive: at 90 degrees 180
    // * 10 / 160 = 11.25, and with the jib's 50 more 230 * 10 / 160 = 14.375.
    struct {
        int angle;
        int boom, jib;
        bool spinnaker;
        std::uint8_t difficulty;
        double expected;
    } cases[] = {
        {90, 14, 25, false, 0, 11.25},      // the jib counts only from Medium
        {90, 14, 25, false, 1, 14.375},
        {90, 14, 25, true, 2, 14.375},      // nor does a spinnaker below 150 degrees
        {40, 46, 30, false, 0, 0},          // a mistrim as large as the wind angle: no drive
        {40, 6, 30, false, 0, 4.0},         // 64 * 10 / 160
        {20, 5, 30, false, 2, 0},           // in irons
        {60, 9, 15, false, 1, 8.75},        // (138 + 2) * 10 / 160
        {60, 39, 15, false, 0, 4.3125},     // half the angle off: half the drive
    };
    for (const auto& c : cases) {
        const double speed = settle({c.angle, 10, 0, c.boom, c.jib, c.spinnaker, difficulty_of(c.difficulty)});
        // The cast makes the message show a number, since a std::uint8_t is streamed as a
        // character.
        EXPECT_NEAR(speed, c.expected, 1e-6) << c.angle << " boom " << c.boom << " difficulty " << int(c.difficulty);
    }
}

TEST(SailModel, a_boat_head_to_wind_loses_speed_by_the_drag_alone)
{
    t_drive d{0, 10, 10, 45, 30, false, hard};
    sail_drive(d);
    EXPECT_NEAR(d.new_speed, 10 * (1 - 160 * 0.25 / 700), 1e-12);
    EXPECT_NEAR(d.new_speed, 9.43, 0.005);
    EXPECT_EQ(d.main, 0);
}

TEST(SailModel, the_spinnaker_feels_the_wind_less_the_boats_own_speed_on_a_run)
{
    t_drive d{180, 10, 4, 70, 60, true, hard};
    sail_drive(d);
    EXPECT_NEAR(d.spinnaker_drive, 120 * (10 - 4), 1e-9);
    EXPECT_NEAR(d.main, 80 * 6, 1e-9);
    t_drive on_easy{180, 10, 4, 70, 60, true, easy};
    sail_drive(on_easy);
    // The main alone pulls here: (480 - 640) / 700 * 0.25 = -0.057, so the boat slows from 4 to
    // about 3.943 although the spinnaker is set.
    EXPECT_NEAR(on_easy.new_speed, 4 + (80 * 6 - 160 * 4) / 700.0 * 0.25, 1e-12);
}

TEST(SailModel, the_boat_turns_five_degrees_the_short_way)
{
    // Within five degrees the heading lands on the course, across north too (3 to 358). Exactly
    // opposite courses are a tie, settled by turning through north: 90 to 270 goes down to 85, 270
    // to 90 up to 275.
    struct {
        int heading, course, expected;
    } cases[] = {
        {330, 330, 330}, {98, 100, 100}, {90, 100, 95},  {100, 90, 95},  {350, 10, 355},
        {355, 10, 360},  {10, 350, 5},   {0, 360, 355},  {355, 360, 360}, {360, 0, 5},
        {0, 180, 355},   {180, 0, 185},  {90, 270, 85},  {270, 90, 275}, {3, 358, 358},
    };
    for (const auto& c : cases)
        EXPECT_EQ(turn_towards(c.heading, c.course), c.expected) << c.heading << " -> " << c.course;
}

TEST(SailModel, wind_angles_fold_into_half_a_turn_whatever_the_heading)
{
    // The last two rows are the ends of the 32-bit range: 2147483647 leaves 127 after whole turns,
    // and -2147483648 leaves 232, which is 142 from a wind of 90.
    struct {
        long long heading;
        int wind, expected;
    } cases[] = {{0, 0, 0}, {90, 0, 90}, {180, 0, 180}, {270, 0, 90}, {360, 90, 90}, {330, 90, 120},
                 {2147483647, 0, 127}, {-2147483648LL, 90, 142}};
    for (const auto& c : cases)
        EXPECT_EQ(wind_angle_between(c.heading, c.wind), c.expected) << c.heading;
}
}
