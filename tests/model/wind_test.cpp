/* wind_test.cpp: conditions by level, shifts and gusts on a settable clock. */
#include "model/race.h"
#include "model/random.h"
#include "model/wind.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

// Runs the wind's starting conditions, shifts and gusts on a clock that the tests move by hand.
// start() sets a level up at the time in now, and the tests then call update_dir() and
// update_speed(), usually adding 250 ms between steps. Race, wind and random numbers are shared by
// the calls within a test, so a test that wants a fresh race has to call start() again.
class Wind : public ::testing::Test {
protected:
    // Far enough from 0 that the first update_dir() of a race already finds a shift due.
    static constexpr std::int64_t start_ms = 1'000'000;
    t_race race;
    t_random random;
    std::int64_t now = start_ms;

    t_wind& wind() { return race.wind; }
    void start(int level)
    {
        race.current_level = level;
        wind().init();
        // The random numbers are not reset here, so a replay depends on new_conditions() starting
        // them afresh from this time of day.
        new_conditions(race, random, t_settable_clock(now).time_of_day_ms());
    }
    bool update_dir() { return update_wind_dir(race, now, random); }
    bool update_speed() { return update_wind_speed(race, now, random); }
};

TEST_F(Wind, each_level_has_the_wind_of_its_last_digit)
{
    // With d the last digit, the speed is 10 + 20 * d / 9, the shift step 1 + 4 * d / 9 and the
    // gust four times that step: level 15 gives 21.11, 3.22 and 12.89. Level 70 is the exception,
    // with the wind of level 69 and not that of a 0.
    struct {
        int level;
        double speed;
        int dir, shift_dir;
        double step, gust;
    } cases[] = {
        {1, 12.2222, 90, 1, 1.4444, 5.7778},  {9, 30, 90, 1, 5, 20},       {10, 10, 0, -1, 1, 4},
        {60, 10, 0, -1, 1, 4},                {15, 21.1111, 0, -1, 3.2222, 12.8889},
        {69, 30, 0, -1, 5, 20},               {70, 30, 0, -1, 5, 20},
    };
    for (const auto& c : cases) {
        start(c.level);
        EXPECT_NEAR(race.wind_speed, c.speed, 1e-4) << c.level;
        EXPECT_EQ(wind().base_speed, race.wind_speed);
        EXPECT_EQ(race.wind_dir, c.dir) << c.level;
        EXPECT_EQ(wind().shift_dir, c.shift_dir) << c.level;
        EXPECT_NEAR(wind().shift_step, c.step, 1e-4) << c.level;
        EXPECT_NEAR(wind().gust_amplitude, c.gust, 1e-4) << c.level;
    }
}

TEST_F(Wind, a_level_wind_has_the_bits_every_build_gives_it)
{
    // A third of the range and the calmest wind added, each rounded on its own: a build that
    // fused the two would give level 3's wind the next double up, and refuse its replays.
    EXPECT_EQ(level_wind_speed(3), 0x1.0aaaaaaaaaaaap+4);
    EXPECT_EQ(level_wind_speed(63), 0x1.0aaaaaaaaaaaap+4);
    // 10 + 20 * 7 / 9 is about 25.56. EXPECT_EQ compares the doubles exactly, so a difference in
    // the last bit fails.
    EXPECT_EQ(level_wind_speed(7), 0x1.98e38e38e38e4p+4);
}

TEST_F(Wind, the_same_clock_replays_the_same_wind)
{
    auto sail = [&] {
        now = start_ms;
        start(15);
        std::vector<double> trace;
        for (int tick = 0; tick < 800; ++tick) {
            update_dir();
            update_speed();
            // Packs direction and speed into one number; the speed stays far below 1000, so
            // neither can hide a change in the other.
            trace.push_back(race.wind_dir * 1000 + race.wind_speed);
            now += 250;
        }
        return trace;
    };
    EXPECT_EQ(sail(), sail());
}

TEST_F(Wind, shifts_come_at_most_every_five_seconds_and_stay_within_0_to_90)
{
    start(9);
    update_dir(); // the first shift of a race bounces off the edge at once
    EXPECT_EQ(race.wind_dir, 90);
    EXPECT_EQ(wind().last_shift_time, now);
    int last_dir = race.wind_dir;
    std::int64_t last_change = now;
    for (int tick = 0; tick < 4000; ++tick) {
        now += 250;
        update_dir();
        ASSERT_GE(race.wind_dir, 0);
        ASSERT_LE(race.wind_dir, 90);
        if (race.wind_dir != last_dir) {
            EXPECT_EQ(std::abs(race.wind_dir - last_dir), 5);
            // Steps are 250 ms apart and the gap must exceed 5000 ms, so the earliest next change
            // is at 5250 ms.
            EXPECT_GT(now - last_change, 5000);
            last_dir = race.wind_dir;
            last_change = now;
        }
    }
    EXPECT_NE(last_change, start_ms); // it did shift
}

TEST_F(Wind, a_level_1_gust_rises_and_falls_by_whole_knots_and_ends_at_base)
{
    start(1);
    std::vector<int> offsets;
    // The offsets follow 5.7778 * sin(2 * pi * step / 32), rounded: step 4 gives 4.09, so 4, and
    // step 8 the peak of 5.78, so 6. One full wave therefore takes 33 calls, the first and the
    // last at base speed.
    for (int step = 0; step < 33; ++step) {
        update_speed();
        offsets.push_back(static_cast<int>(std::lround(race.wind_speed - wind().base_speed)));
        now += 250;
    }
    const std::vector<int> expected = {0,  1,  2,  3,  4,  5,  5,  6,  6,  6,  5,  5,  4,  3,  2,  1, 0,
                                       -1, -2, -3, -4, -5, -5, -6, -6, -6, -5, -5, -4, -3, -2, -1, 0};
    EXPECT_EQ(offsets, expected);
    EXPECT_EQ(race.wind_speed, wind().base_speed);
    EXPECT_EQ(wind().gust_phase, 0);
    // The loop moved the clock on once more after its last update, so that update happened at now
    // - 250. It drew the next gust within 30 seconds of that time.
    EXPECT_GE(wind().next_gust_time, now - 250);
    EXPECT_LT(wind().next_gust_time, now - 250 + 30000);
}

TEST_F(Wind, the_sock_is_redrawn_for_any_turn_but_not_for_half_a_knot)
{
    start(10);
    struct {
        double old_speed, new_speed;
        bool redraw;
    } cases[] = {{10, 10.5, false}, {10, 10.51, true}, {10, 9.49, true}};
    for (const auto& c : cases) {
        race.wind_speed = c.old_speed;
        wind().base_speed = c.new_speed;
        wind().gust_phase = 0; // sin(0): the speed becomes the base
        // A time already past makes the gust due, so update_speed() takes its step in each case.
        wind().next_gust_time = 0;
        EXPECT_EQ(update_speed(), c.redraw) << c.new_speed;
    }
}
}
