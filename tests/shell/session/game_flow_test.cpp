/* game_flow_test.cpp: whole games through the real main window, sailed by the autopilot. */
#include "records/hi_scores.h"
#include "model/boat.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QMenuBar>

namespace {

// Each test begins with a game just started and at the docks. The answers to dialogs are queued in
// ui before the moment that asks for them.
class GameFlow : public form_fixture {
protected:
    void SetUp() override { start_game(); }
};

TEST_F(GameFlow, a_racing_simulation_race_from_the_cannon_to_a_best_time_on_file)
{
    form->RacingItmClick();
    ui.level_choice = 1;
    form->NewGameClick();
    EXPECT_EQ(game().instr_panel->message(1), "Waiting for the cannon...");
    // The clock starts somewhere from -89 to -30 and counts up, so that it stands at 0 when the
    // cannon fires.
    EXPECT_LE(game().race.clock_seconds, -30);
    EXPECT_GE(game().race.clock_seconds, -89);
    EXPECT_TRUE(sail_until([&] { return game().race.cannon_fired; }));
    EXPECT_EQ(game().race.clock_seconds, 0);

    ui.names = {QStringLiteral("Skipper")};
    ui.between_races_answers = {2}; // "Continue..." ends the game
    ASSERT_TRUE(sail_until([&] { return form->menu() == form->menus.MainMenu; }));
    // The finish counts as one more gate after the legs, so a finished race has passed more gates
    // than it has legs.
    EXPECT_GT(game().race.gates_passed, game().race.leg_count);
    const std::int32_t seconds = game().race.clock_seconds;
    EXPECT_GT(seconds, 0);
    EXPECT_EQ(ui.between_races_shown, 1);
    EXPECT_EQ(ui.input_captions.value(0), "Marlo.exe - BEST TIME EVER!| Congratulations. Enter your name: ");
    EXPECT_EQ(game().instr_panel->message(1), "Back at the docks.");
    // The game quits before the file is read, so that the times are on the disk by then. The file
    // opens with the best name and its seconds, each on a line of its own.
    quit_game();
    EXPECT_TRUE(read_file(times_file_name).startsWith("Skipper\r\n" + QByteArray::number(seconds) + "\r\n"));
}

TEST_F(GameFlow, the_time_the_finishing_tick_stood_at_is_the_best_time_whatever_comes_after_it)
{
    // The fixture has already started a game without a finish sound. It is started again so that
    // the new ini file is the one it reads.
    quit_game();
    write_file(QStringLiteral("Marlo.ini"), "[Sound Effects]\nfinish=1finish.wav\n");
    start_game();
    form->RacingItmClick();
    ui.level_choice = 1;
    form->NewGameClick();
    // Stops on the last leg, with only the finish left to pass, so the hook below is in place
    // before its sound is played.
    ASSERT_TRUE(sail_until([&] { return game().race.gates_passed == game().race.leg_count; }));
    // The finish is heard while the finishing tick is still being played out.
    std::optional<std::int32_t> sailed;
    // The sound serves as a probe: it notes the clock inside the finishing tick, before the
    // dialogs and the docks that follow could move it.
    player.on_play = [&](const QString& file) {
        if (file.contains(QLatin1String("finish")))
            sailed = game().race.clock_seconds;
    };
    ui.names = {QStringLiteral("Skipper")};
    ui.between_races_answers = {2};
    ASSERT_TRUE(sail_until([&] { return form->menu() == form->menus.MainMenu; }));
    // The hook holds a reference to a local of this test, so it is taken off before that goes
    // away.
    player.on_play = nullptr;
    ASSERT_TRUE(sailed);
    EXPECT_EQ(game().race.clock_seconds, *sailed);
    // The clock and the record must both equal the time noted at the sound: a second added
    // afterwards would show in one of them.
    EXPECT_EQ(game().records.best_times[0][0][0].value, *sailed);
}

TEST_F(GameFlow, an_arcade_level_completed_then_the_next_then_stopped_for_a_hi_score)
{
    ui.level_choice = 1;
    form->NewGameClick();
    ui.between_races_answers = {1}; // "Next Level..."
    ASSERT_TRUE(sail_until([&] { return game().race.current_level == 2; }));
    EXPECT_EQ(form->menu(), form->menus.MidRaceMainMenu);
    EXPECT_TRUE(form->menus.SaveItm->isEnabled());
    EXPECT_GT(game().race.score, 1000);                       // the leg, and speed points
    EXPECT_EQ(game().race.score % 100, 0);
    // The game to be saved is the one at the start of the new level, with the score of the level
    // just completed already in it.
    EXPECT_EQ(game().play.save_snapshot.score, game().race.score);
    EXPECT_EQ(game().play.level_reached, 2);

    ASSERT_TRUE(sail_until([&] { return game().race.gates_passed >= 2; }));
    // Read before the stop, to be compared with the entry on file.
    const std::int32_t score = game().race.score;
    ui.names = {QStringLiteral("Ann")};
    // Stopping in the middle of a level still counts the points made so far, and the name queued
    // above goes on the list.
    form->StopItmClick();
    EXPECT_EQ(form->menu(), form->menus.MainMenu);
    EXPECT_EQ(game().records.hi_scores[0][0], (t_hi_score{QStringLiteral("Ann"), score}));
}

TEST_F(GameFlow, boats_lost_off_the_water_and_the_last_one_ends_the_game)
{
    ui.level_choice = 1;
    form->NewGameClick();
    EXPECT_TRUE(sail_until([&] { return game().race.cannon_fired; }));
    // Three answers are queued though only two should be asked for, so a third dialog would be
    // answered and then caught by the count below.
    ui.between_races_answers = {1, 1, 1};
    for (int lost = 1; lost <= 3; ++lost) {
        // Straight for the left edge with the sails drawing.
        t_boat& boat = game().race.boat;
        // So near the left edge, heading west at speed 10, the boat is off the water after the
        // single tick played below.
        boat.x = 0.3;
        boat.heading = boat.commanded_course = 270;
        boat.speed = 10;
        form->session().MainTimerTimer();
        let_waits_run();
        EXPECT_EQ(game().race.boats_left, 3 - lost);
        if (lost < 3) {
            EXPECT_EQ(ui.between_races_shown, lost);
            // A lost boat still moves the game on: after the first the level is 2, after the
            // second 3.
            EXPECT_EQ(game().race.current_level, 1 + lost); // going to the next level
            // The next boat also starts with a wait, so the cannon must fire before it can be sent
            // over the edge in its turn.
            EXPECT_TRUE(sail_until([&] { return game().race.cannon_fired; }));
        }
    }
    EXPECT_EQ(ui.between_races_shown, 2); // none after the last boat
    EXPECT_EQ(form->menu(), form->menus.MainMenu);
    EXPECT_EQ(game().instr_panel->message(1), "Back at the docks.");
}
}
