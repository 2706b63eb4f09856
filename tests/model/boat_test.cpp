/* boat_test.cpp: the boat's step in the window: marker, capsize, sides and the speed average. */
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "model/boat.h"
#include "model/geometry.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QCheckBox>

namespace {

// Steps the boat of a started game and checks its position, its marker on the water, the race
// result, the sides of its sails and its average speed. The fixture writes the sound names before
// start_game and then fixes the wind at speed 10 and direction 0. Each test sets the boat's own
// fields and calls step_once, or set_side directly. Tests that click NewGameClick set the wind
// direction again afterwards, so they do not rest on what a new game leaves there.
class Boat : public form_fixture {
protected:
    void SetUp() override
    {
        write_file(QStringLiteral("Marlo.ini"), "[Sound Effects]\nbboom=2bboom.wav\nbjib=2bjib.wav\n");
        start_game();
        game().race.wind_speed = 10;
        game().race.wind_dir = 0;
    }
    t_boat& boat() { return game().race.boat; }
    // The wind held as it is, so that a step on Hard changes nothing but the boat.
    void hold_the_wind()
    {
        t_wind& wind = game().race.wind;
        wind.last_shift_time = wind.last_shift_change_time = wind.next_gust_time = 1'000'000'000'000;
    }
};

TEST_F(Boat, moves_along_its_heading_and_marks_its_place_every_tenth_step)
{
    form->NewGameClick();
    game().race.wind_speed = 10;
    game().race.wind_dir = 0;
    boat().tick_count = 0;
    boat().x = 300;
    boat().y = 300;
    boat().heading = boat().commanded_course = 90;
    boat().boom = 14;
    boat().speed = 10;
    step_once();
    EXPECT_GT(boat().x, 300.5);
    // Heading 90 runs along x, so y may differ only by floating-point rounding.
    EXPECT_NEAR(boat().y, 300, 1e-9);
    EXPECT_EQ(boat().marker_x, round_half_even(boat().x));
    const QImage& water = controls().WaterPaintBox->image();
    EXPECT_EQ(water.pixel(boat().marker_x, boat().marker_y), colour::maroon.rgb());
    // One step is already made; nine more bring the counter from 0 round to 0 again.
    for (int step = 0; step < 9; ++step)
        step_once();
    EXPECT_EQ(boat().tick_count, 0);
}

TEST_F(Boat, a_spinnaker_carried_too_close_to_the_wind_capsizes_on_the_tenth_step)
{
    form->HardItmClick();
    form->NewGameClick();
    hold_the_wind();
    game().race.wind_dir = 0;
    controls().SpinnakerCheckBox->setChecked(true);
    boat().x = boat().y = 300;
    boat().heading = boat().commanded_course = 149;
    // From 1, nine steps bring the counter round to 0 without a capsize, and the tenth, run from
    // 0, ends the race.
    boat().tick_count = 1;
    for (int step = 0; step < 9; ++step)
        step_once();
    EXPECT_EQ(game().play.race_result, t_race_result::none);
    step_once();
    EXPECT_EQ(game().play.race_result, t_race_result::out_of_race);
    EXPECT_EQ(player.played_files().back(), program_dir() + "1p_oooh.wav");

    form->NewGameClick();
    hold_the_wind();
    game().play.race_result = t_race_result::none;
    game().race.wind_dir = 0;
    controls().SpinnakerCheckBox->setChecked(true);
    boat().x = boat().y = 300;
    boat().heading = boat().commanded_course = 150;
    // From 0 the first step is already the deciding one, so one step shows that 150 holds where
    // 149 capsized.
    boat().tick_count = 0;
    step_once();
    EXPECT_EQ(game().play.race_result, t_race_result::none);
}

TEST_F(Boat, the_boom_swings_across_with_a_sound_and_the_jib_goes_goose_winged_with_another)
{
    boat().side = boat().jib_side = 0; // a new boat
    boat().jib = 30;
    // The rows build on each other, since set_side compares with the sides the row before left. At
    // 170 with the jib at 40 the boom crosses to -1 and the jib stays on 1; easing to 30 brings
    // only the jib over, hence bjib. When both cross, at 200, bboom alone is returned. Courses 0
    // and 360 give opposite sides.
    struct {
        int course;
        int jib;
        int side, jib_side;
        const char* sound;
    } cases[] = {
        {45, 30, -1, -1, "bboom"},  {90, 30, -1, -1, ""}, {200, 30, 1, 1, "bboom"},
        {170, 40, -1, 1, "bboom"},  {170, 30, -1, -1, "bjib"}, {0, 30, -1, -1, ""},
        {360, 30, 1, 1, "bboom"},
    };
    for (const auto& c : cases) {
        boat().commanded_course = c.course;
        boat().jib = c.jib;
        EXPECT_EQ(boat().set_side(0), c.sound) << c.course;
        EXPECT_EQ(boat().side, c.side) << c.course;
        EXPECT_EQ(boat().jib_side, c.jib_side) << c.course;
    }
}

TEST_F(Boat, averages_the_speed_only_from_the_start_line)
{
    EXPECT_EQ(boat().get_av_speed(), 0);
    boat().heading = boat().commanded_course = 90;
    boat().boom = 14;
    step_once();
    EXPECT_EQ(boat().get_av_speed(), 0);
    game().race.gates_passed = 1;
    step_once();
    // Only the two steps after the gate count: speeds of 4 and 6 would give 5, whatever the
    // earlier step reached.
    const double first = boat().speed;
    step_once();
    EXPECT_NEAR(boat().get_av_speed(), (first + boat().speed) / 2, 1e-12);
}
}
