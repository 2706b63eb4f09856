/* boat_test.cpp: the boat's step in the window: marker, capsize, sides and the speed average. */
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/instr_panel.h"
#include "support/form_fixture.h"

#include <QCheckBox>

namespace {

// Steps the boat by hand and looks at where it goes, what it draws, what it plays and when it
// capsizes. SetUp starts a game whose settings name just the two sail sounds, and fixes the wind
// at 10 from direction 0. The tests then write the boat's fields directly and call update_data or
// set_side. After NewGameClick they set the wind they depend on again, since a new race can bring
// its own.
class Boat : public form_fixture {
protected:
    void SetUp() override
    {
        write_file(QStringLiteral("Marlo.ini"), "[Sound Effects]\nbboom=2bboom.wav\nbjib=2bjib.wav\n");
        start_game();
        game().wind_speed = 10;
        game().wind_dir = 0;
    }
    t_boat& boat() { return *game().boat; }
};

TEST_F(Boat, moves_along_its_heading_and_marks_its_place_every_tenth_step)
{
    form->NewGameClick();
    game().wind_speed = 10;
    game().wind_dir = 0;
    // A step that begins at 0 is the one that draws the marker, so the very next step does it.
    boat().tick_count = 0;
    boat().x = 300;
    boat().y = 300;
    // Heading and commanded course are equal, so the boat has no turn to make and y stays as it
    // is.
    boat().heading = boat().commanded_course = 90;
    boat().boom = 14;
    boat().speed = 10;
    boat().update_data();
    EXPECT_GT(boat().x, 300.5);
    EXPECT_NEAR(boat().y, 300, 1e-9);
    EXPECT_EQ(boat().marker_x, round_half_even(boat().x));
    const QImage& water = controls().WaterPaintBox->image();
    EXPECT_EQ(water.pixel(boat().marker_x, boat().marker_y), colour::maroon.rgb());
    // The first step left the count at 1, and nine more bring it round to 0.
    for (int step = 0; step < 9; ++step)
        boat().update_data();
    EXPECT_EQ(boat().tick_count, 0);
}

TEST_F(Boat, a_spinnaker_carried_too_close_to_the_wind_capsizes_on_the_tenth_step)
{
    form->HardItmClick();
    form->NewGameClick();
    game().wind_dir = 0;
    controls().SpinnakerCheckBox->setChecked(true);
    boat().x = boat().y = 300;
    // One degree decides: with the wind at 0 the boat capsizes at 149 and stays up at 150 in the
    // second half.
    boat().heading = boat().commanded_course = 149;
    // From 1, nine steps take the count round to 0 without the capsize being looked at. The tenth
    // step begins at 0 and ends the race.
    boat().tick_count = 1;
    for (int step = 0; step < 9; ++step)
        boat().update_data();
    EXPECT_EQ(game().race_result, 0);
    boat().update_data();
    EXPECT_EQ(game().race_result, 2); // out of the race
    EXPECT_EQ(player.played_files().back(), program_dir() + "1p_oooh.wav");

    form->NewGameClick();
    game().race_result = 0;
    game().wind_dir = 0;
    controls().SpinnakerCheckBox->setChecked(true);
    boat().x = boat().y = 300;
    boat().heading = boat().commanded_course = 150;
    // Starting at 0 makes this single step the one that looks for a capsize.
    boat().tick_count = 0;
    boat().update_data();
    EXPECT_EQ(game().race_result, 0);
}

TEST_F(Boat, the_boom_swings_across_with_a_sound_and_the_jib_goes_goose_winged_with_another)
{
    // Side 0 is neither side, so the first row already counts as a swing and plays the boom's
    // sound.
    boat().side = boat().jib_side = 0; // a new boat
    boat().jib = 30;
    // The rows build on each other. From 45 to 90 nothing changes sides and nothing sounds; 200
    // takes both sails across with the boom's sound alone. At 170 with the jib at 40 the boom
    // swings back and the jib stays out on the other side, until a jib of 30 brings it over with
    // its own sound. A course of 360 is not folded to 0: it gives side 1 where 0 gives -1.
    struct {
        int course;
        int jib;
        int side, jib_side;
        const char* sound;
    } cases[] = {
        {45, 30, -1, -1, "2bboom.wav"},  {90, 30, -1, -1, nullptr}, {200, 30, 1, 1, "2bboom.wav"},
        {170, 40, -1, 1, "2bboom.wav"},  {170, 30, -1, -1, "2bjib.wav"}, {0, 30, -1, -1, nullptr},
        {360, 30, 1, 1, "2bboom.wav"},
    };
    for (const auto& c : cases) {
        player.events.clear();
        boat().commanded_course = c.course;
        boat().jib = c.jib;
        boat().set_side();
        EXPECT_EQ(boat().side, c.side) << c.course;
        EXPECT_EQ(boat().jib_side, c.jib_side) << c.course;
        // The whole list is compared, so a second sound in one step fails as well as a missing
        // one.
        EXPECT_EQ(player.played_files(), c.sound ? QStringList{program_dir() + c.sound} : QStringList{}) << c.course;
    }
}

TEST_F(Boat, averages_the_speed_only_from_the_start_line)
{
    EXPECT_EQ(boat().get_av_speed(), 0);
    boat().heading = boat().commanded_course = 90;
    boat().boom = 14;
    boat().update_data();
    EXPECT_EQ(boat().get_av_speed(), 0);
    // One gate passed means the start line is crossed. The step made before this must not enter
    // the average, which is checked as the mean of the two steps after it.
    game().gates_passed = 1;
    boat().update_data();
    const double first = boat().speed;
    boat().update_data();
    EXPECT_NEAR(boat().get_av_speed(), (first + boat().speed) / 2, 1e-12);
}
}
