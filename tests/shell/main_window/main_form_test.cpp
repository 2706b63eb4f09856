/* main_form_test.cpp: the window's life cycle, menus, control buttons, boxes and waits. */
#include "platform/paint_box.h"
#include "shell/game/scoring.h"
#include "model/boat.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include "platform/window_timer.h"

namespace {

// Works the main window's menu items, control buttons and boxes, mostly by calling their handlers,
// and checks the boat, labels, timers, sounds and saved settings that result. start_game leaves
// the window at the docks with the main timer off, and tests that need a race call NewGameClick. A
// button press is stored until a tick applies it, so tests call MainTimerTimer themselves, whereas
// text set in a box reaches the boat at once. Dialogs are answered and recorded through ui, sounds
// are recorded by player, and waits are measured against clock.
class MainForm : public form_fixture {
protected:
    void SetUp() override
    {
        // Written before start_game so that the sound names are there at startup. The whole value,
        // leading digit included, is the file name that player later reports.
        write_file(QStringLiteral("Marlo.ini"), "[Sound Effects]\nwaves1=0waves1.wav\nwaves2=0waves2.wav\n"
                                                "cannon=1cannon.wav\ngull1=3gull1.wav\ngull2=3gull2.wav\n"
                                                "gull3=3gull3.wav\ngull4=3gull4.wav\n");
        start_game();
    }
    t_boat& boat() { return game().race.boat; }
};

TEST_F(MainForm, starts_at_the_docks_after_the_about_dialog)
{
    EXPECT_EQ(ui.about_shown, 1);
    EXPECT_EQ(form->windowTitle(), "Brenmarl - Sailing ");
    EXPECT_EQ(form->menu(), form->menus.MainMenu);
    EXPECT_FALSE(form->session().MainTimer->enabled());
    EXPECT_FALSE(controls().BoomEdit->isEnabled());
    EXPECT_EQ(player.played_files().back(), program_dir() + "0waves2.wav");
    EXPECT_EQ(boat().boom, 45);
    EXPECT_EQ(controls().TillerEdit->text(), "330");
    EXPECT_EQ(game().race.boats_left, 3);
    // The water takes the client width less 185 pixels.
    EXPECT_EQ(controls().WaterPaintBox->width(), controls().form_client->width() - 185);
    EXPECT_EQ(form->session().MainTimer->interval(), 250);
}

// Ticks with a press and release between them; the boom's value after each tick.
struct t_timeline {
    const char* name;
    std::vector<std::string> steps; // "down N", "up", "tick"
    std::vector<int> booms;         // boom after each tick
};

// A press steps on the first tick, skips one, then repeats; the tick after its release steps once
// more. Unlike key taps, presses between ticks do not add up: after 3, up, 1 the boom goes from 45
// straight to 40, with nothing of button 3's step. The second button's press then steps once and
// does not repeat, though no up follows it.
TEST_F(MainForm, control_buttons_step_on_ticks_with_one_tick_of_delay_before_repeating)
{
    const t_timeline timelines[] = {
        {"a click shorter than a tick", {"down 3", "up", "tick", "tick", "tick"}, {46, 46, 46}},
        {"a press held over four ticks", {"down 3", "tick", "tick", "tick", "tick", "up", "tick", "tick"},
         {46, 46, 47, 48, 49, 49}},
        {"a second button pressed between ticks", {"down 3", "tick", "up", "down 2", "tick", "tick", "tick"},
         {46, 45, 45, 45}},
        {"a second button held between ticks", {"down 3", "up", "down 1", "tick", "tick", "tick"}, {40, 40, 40}},
    };
    for (const auto& t : timelines) {
        form->session().reset_race();
        std::vector<int> booms;
        for (const std::string& step : t.steps) {
            if (step.starts_with("down"))
                form->ButtonMouseDown(std::stoi(step.substr(5)));
            else if (step == "up")
                form->ButtonMouseUp();
            else {
                form->session().MainTimerTimer();
                booms.push_back(boat().boom);
            }
        }
        EXPECT_EQ(booms, t.booms) << t.name;
    }
}

// Codes 1 to 4 work the boom, 5 to 8 the jib and 9 to 12 the tiller. Sails stop at their limits,
// boom 5 to 70 and jib 15 to 60, so 7 - 5 gives 5 and not 2. The tiller wraps instead: 10 - 15 =
// -5 becomes 355, and 360 + 1 becomes 1, while 360 itself is kept.
TEST_F(MainForm, each_button_steps_its_own_setting_within_its_limits)
{
    struct {
        int code;
        int start;
        std::int32_t t_boat::*field;
        int expected;
        const char* text;
    } cases[] = {
        {1, 7, &t_boat::boom, 5, " 5"},   {4, 68, &t_boat::boom, 70, "70"},   {2, 20, &t_boat::boom, 19, "19"},
        {5, 17, &t_boat::jib, 15, "15"},  {7, 60, &t_boat::jib, 60, "60"},    {8, 30, &t_boat::jib, 35, "35"},
        {12, 345, &t_boat::commanded_course, 360, "360"}, {10, 0, &t_boat::commanded_course, 359, "359"},
        {11, 360, &t_boat::commanded_course, 1, "  1"},   {9, 10, &t_boat::commanded_course, 355, "355"},
    };
    for (const auto& c : cases) {
        // Sets the field directly, past the box, so the text checked below must come from the
        // step.
        boat().*c.field = c.start;
        form->ButtonMouseDown(c.code);
        form->ButtonMouseUp();
        form->session().MainTimerTimer();
        EXPECT_EQ(boat().*c.field, c.expected) << c.code;
        QLineEdit* edit = c.code <= 4 ? controls().BoomEdit : c.code <= 8 ? controls().JibEdit : controls().TillerEdit;
        // Sails are padded to two characters and the tiller to three, hence " 5" and "  1".
        EXPECT_EQ(edit->text(), c.text) << c.code;
    }
}

// A typed course is not brought into range, so a step may start at the largest 32-bit value.
// Adding 15 there would overflow 32 bits; the sum has to be made wider before the turn is taken
// off.
TEST_F(MainForm, a_huge_typed_tiller_survives_a_step)
{
    controls().TillerEdit->setText(QStringLiteral("2147483647"));
    form->ButtonMouseDown(12);
    form->ButtonMouseUp();
    form->session().MainTimerTimer();
    // The LL makes this sum 64 bits wide: 2147483662 - 360 = 2147483302, which fits the field
    // again. One turn is taken off, not as many as would bring the course under 360.
    EXPECT_EQ(boat().commanded_course, 2147483647 + 15LL - 360);
}

TEST_F(MainForm, only_the_primary_mouse_button_presses_a_control_button)
{
    // The array counts from 0 and the codes from 1, so index 2 is button 3.
    QPushButton* boom_up = controls().control_buttons[2];
    // At the docks the buttons are disabled, and a disabled widget would ignore the left press as
    // well as the right one.
    boom_up->setEnabled(true);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(boom_up, &right);
    EXPECT_EQ(game().play.pressed_button, 0);
    QMouseEvent left(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(boom_up, &left);
    EXPECT_EQ(game().play.pressed_button, 3);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(boom_up, &up);
    // The release is noted as a flag of its own, so that a click shorter than a tick still has its
    // step waiting.
    EXPECT_TRUE(form->session().button_released());
}

// The limits of the buttons do not hold for typing: 400 passes though the jib's buttons stop at
// 60. Leading spaces are skipped and $ starts a hexadecimal number, $1E being 16 + 14 = 30. Text
// that is no number, or is too big for 32 bits, leaves the boat's value alone and brings up a
// message.
TEST_F(MainForm, typed_numbers_reach_the_boat_unchanged_and_junk_is_refused_while_the_race_waits)
{
    form->NewGameClick();
    struct {
        const char* text;
        int expected;
        const char* message;
    } cases[] = {
        {"400", 400, nullptr},  {"  -3", -3, nullptr}, {"$1E", 30, nullptr},
        // Half-typed: the box emptied, or a minus on its own, before the new number.
        {"", 30, nullptr}, {"-", 30, nullptr},
        {"4x", 30, "'4x' is not a valid integer value"},
        {"99999999999", 30, "'99999999999' is not a valid integer value"},
        {"--", 30, "'--' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        // Sets the value a refused text must leave standing. For $1E it equals the expected
        // result, so there the missing message shows that the text was accepted.
        boat().jib = 30;
        ui.messages.clear();
        bool waiting = false;
        // Looks at the timer while the message is up; once setText has returned the race is
        // running again.
        ui.on_message = [&] { waiting = !form->session().MainTimer->enabled(); };
        // QLineEdit signals only a real change, so each text in the table has to differ from the
        // one before it.
        controls().JibEdit->setText(QString::fromLatin1(c.text));
        ui.on_message = nullptr;
        EXPECT_EQ(boat().jib, c.expected) << c.text;
        EXPECT_EQ(ui.messages, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{}) << c.text;
        if (c.message) {
            EXPECT_TRUE(waiting) << c.text << ": the boat sailed on under the error";
        }
        EXPECT_TRUE(form->session().MainTimer->enabled()) << c.text << ": the race goes on after it";
    }
}

// The two stay in step both ways: ticking the box sets the boat, and a reset of the race unticks
// the box.
TEST_F(MainForm, the_spinnaker_box_sets_the_spinnaker_and_a_race_reset_clears_it)
{
    controls().SpinnakerCheckBox->setChecked(true);
    EXPECT_TRUE(boat().spinnaker);
    form->session().reset_race();
    EXPECT_FALSE(controls().SpinnakerCheckBox->isChecked());
    EXPECT_FALSE(boat().spinnaker);
}

TEST_F(MainForm, mode_items_relabel_the_window)
{
    form->RacingItmClick();
    EXPECT_EQ(game().race.game_mode, racing_simulation);
    EXPECT_FALSE(form->menus.SaveItm->isVisible());
    EXPECT_TRUE(form->menus.RacingItm->isChecked());
    EXPECT_FALSE(form->menus.ArcadeItm->isChecked());
    EXPECT_EQ(controls().info.LevelLabel->text(), "Course");
    EXPECT_EQ(form->menus.NewGameItm->text(), "New Race...");
    EXPECT_EQ(form->menus.HiScoreItm->text(), "Best Times...");
    // isHidden tells whether the label itself was hidden; isVisible would also be false whenever a
    // parent is not on screen.
    EXPECT_TRUE(controls().info.ScoreLabel->isHidden());
    EXPECT_TRUE(controls().info.ScoreValLabel->isHidden());
    EXPECT_EQ(controls().info.TimeLabel->text(), "Elapsed Time");
    EXPECT_EQ(controls().info.ModeValLabel->text(), "Racing Sim.");

    form->ArcadeItmClick();
    EXPECT_EQ(game().race.game_mode, arcade_game);
    EXPECT_TRUE(form->menus.SaveItm->isVisible());
    EXPECT_TRUE(form->menus.ArcadeItm->isChecked());
    EXPECT_FALSE(form->menus.RacingItm->isChecked());
    EXPECT_EQ(controls().info.LevelLabel->text(), "Level");
    EXPECT_EQ(form->menus.NewGameItm->text(), "New Game...");
    EXPECT_EQ(form->menus.HiScoreItm->text(), "Hi Scores...");
    EXPECT_FALSE(controls().info.ScoreValLabel->isHidden());
    EXPECT_EQ(controls().info.TimeLabel->text(), "Time Remaining");
    EXPECT_EQ(controls().info.ModeValLabel->text(), "Arcade Game");
}

// Run from Hard down to Easy, so each later case must hide something the one before it showed:
// first the spinnaker and gusts, then the jib and shifts.
TEST_F(MainForm, difficulty_items_show_the_sails_of_the_difficulty_disabled)
{
    struct {
        void (TMainForm::*click)();
        int difficulty;
        bool jib_shown, spinnaker_shown, shifts_shown, gusts_shown;
        const char* word;
    } cases[] = {
        {&TMainForm::HardItmClick, 2, true, true, true, true, "  Hard"},
        {&TMainForm::MediumItmClick, 1, true, false, true, false, "Medium"},
        {&TMainForm::EasyItmClick, 0, false, false, false, false, "  Easy"},
    };
    for (const auto& c : cases) {
        (form.get()->*c.click)();
        EXPECT_EQ(byte_of(game().race.difficulty), c.difficulty);
        EXPECT_EQ(form->menus.EasyItm->isChecked(), c.difficulty == 0);
        EXPECT_EQ(form->menus.MediumItm->isChecked(), c.difficulty == 1);
        EXPECT_EQ(form->menus.HardItm->isChecked(), c.difficulty == 2);
        EXPECT_EQ(!controls().JibEdit->isHidden(), c.jib_shown) << c.word;
        // Index 4 is button 5, the first of the jib's, checked to go with the jib's box.
        EXPECT_EQ(!controls().control_buttons[4]->isHidden(), c.jib_shown) << c.word;
        EXPECT_EQ(!controls().SpinnakerCheckBox->isHidden(), c.spinnaker_shown) << c.word;
        EXPECT_EQ(!controls().info.ShiftsLabel->isHidden(), c.shifts_shown) << c.word;
        EXPECT_EQ(!controls().info.GustsLabel->isHidden(), c.gusts_shown) << c.word;
        EXPECT_EQ(controls().info.DifficultyValLabel->text(), c.word);
        // Shown is not enabled: at the docks a choice of difficulty must leave the controls off.
        EXPECT_FALSE(controls().SpinnakerCheckBox->isEnabled());
        EXPECT_FALSE(controls().TillerEdit->isEnabled());
    }
}

TEST_F(MainForm, the_sound_switch_ticks_and_stops_what_plays)
{
    EXPECT_TRUE(form->menus.SoundEffectsItm->isChecked());
    form->SoundEffectsItmClick();
    EXPECT_FALSE(game().settings.sound_effects_on);
    EXPECT_FALSE(form->menus.SoundEffectsItm->isChecked());
    EXPECT_FALSE(player.playing);
    form->SoundEffectsItmClick();
    EXPECT_TRUE(game().settings.sound_effects_on);
    EXPECT_TRUE(form->menus.SoundEffectsItm->isChecked());
}

TEST_F(MainForm, a_race_swaps_the_menu_bars_and_pause_stops_and_restarts_both_timers)
{
    QMenuBar* main_menu = form->menus.MainMenu;
    form->NewGameClick();
    EXPECT_EQ(ui.level_chooser_shown, 1);
    EXPECT_EQ(form->menu(), form->menus.MidRaceMainMenu);
    EXPECT_TRUE(form->session().MainTimer->enabled());
    EXPECT_TRUE(controls().BoomEdit->isEnabled());

    form->PauseItmClick();
    EXPECT_FALSE(form->session().MainTimer->enabled());
    EXPECT_EQ(game().instr_panel->message(1), "PAUSED");
    // The item keeps its text while paused, since the same item also resumes.
    EXPECT_EQ(form->menus.PauseItm->text(), "Pause");
    form->PauseItmClick();
    EXPECT_TRUE(form->session().MainTimer->enabled());
    EXPECT_EQ(game().instr_panel->message(1), "RESUMED");

    form->StopItmClick();
    // Compares with the pointer taken before the race; a bar built anew with the same items would
    // fail.
    EXPECT_EQ(form->menu(), main_menu); // the same bar, never re-made
    EXPECT_FALSE(form->session().MainTimer->enabled());
    EXPECT_EQ(game().instr_panel->message(1), "Back at the docks.");
    EXPECT_FALSE(controls().BoomEdit->isEnabled());
    EXPECT_EQ(player.played_files().back(), program_dir() + "0waves1.wav");
}

// Both press and release arrive while no tick runs, and the step waits for the first tick after
// resuming: button 4 takes the boom from 45 to 50. That tick also clears the pressed button, so it
// cannot step again.
TEST_F(MainForm, a_button_pressed_while_paused_steps_once_on_resuming)
{
    form->NewGameClick();
    form->PauseItmClick();
    form->ButtonMouseDown(4);
    form->ButtonMouseUp();
    QCoreApplication::processEvents();
    EXPECT_EQ(boat().boom, 45);
    form->PauseItmClick();
    form->session().stop_timers(); // drive the tick by hand from here
    form->session().MainTimerTimer();
    EXPECT_EQ(boat().boom, 50);
    EXPECT_EQ(game().play.pressed_button, 0);
}

// 2000 ticks at 19 in 1000 make about 38 gulls. The bounds of 16 to 69 lie well to either side, so
// chance alone will hardly break them.
TEST_F(MainForm, ambient_gulls_come_only_from_the_game_tick_and_only_now_and_then)
{
    const auto before = player.played_files().size();
    for (int i = 0; i < 2000; ++i) {
        player.playing = false; // each gull has ended before the next tick
        form->session().MainTimerTimer();
    }
    // Leaves out what startup played, such as the waves, which would fail the check for gull
    // names.
    const QStringList played = player.played_files().mid(static_cast<qsizetype>(before));
    // 19 chances in 1000 a tick.
    EXPECT_GT(played.size(), 15);
    EXPECT_LT(played.size(), 70);
    for (const QString& file : played)
        EXPECT_TRUE(file.contains(QStringLiteral("gull"))) << file.toStdString();
}

// The count starts from the beginning of the current fifth, not from now. It adds one second, then
// all the counted fifths but the last: for 2 seconds that is 1000 + 9 * 200 = 2800, so both
// 1'000'000 and 1'000'050 end at 1'002'800.
TEST_F(MainForm, a_wait_ends_as_the_last_fifth_of_a_second_it_counts_begins)
{
    struct {
        std::int64_t now;
        int seconds;
        std::int64_t ends;
    } waits[] = {
        {1'000'050, 2, 1'002'800}, // 50 ms into a fifth: the first counted one begins a second on
        {1'000'000, 2, 1'002'800},
        {1'000'199, 3, 1'003'800},
        {1'000'000, 0, 1'000'000}, // none: over at once
    };
    form->NewGameClick();
    for (const auto& w : waits) {
        clock.set(w.now);
        // Each call replaces the wait before it, so the cases need no reset between them.
        form->session().wait_in(t_phase::after_out_of_race, w.seconds);
        EXPECT_EQ(form->session().wait_due_ms(), w.ends) << w.now << " " << w.seconds;
        EXPECT_EQ(form->session().phase(), t_phase::after_out_of_race);
        EXPECT_TRUE(form->session().WaitTimer->enabled());
    }
    // Leaving for the docks must drop the pending wait too, or it would run out after the race is
    // gone.
    form->StopItmClick();
    EXPECT_FALSE(form->session().WaitTimer->enabled());
    EXPECT_EQ(form->session().phase(), t_phase::docks);
}

TEST_F(MainForm, the_file_menu_holds_its_four_items_and_nothing_between_them)
{
    // A separator is an action as well, so comparing the whole list also rules one out.
    EXPECT_EQ(form->menus.FileMenu->actions(), (QList<QAction*>{form->menus.LoadItm, form->menus.SaveItm, form->menus.SaveAsItm, form->menus.ExitItm}));
}

TEST_F(MainForm, during_a_race_the_window_keeps_the_water_its_gates_were_laid_out_on)
{
    auto water = [&] { return controls().WaterPaintBox->size(); };
    auto shrink = [&] {
        QCoreApplication::processEvents(); // the window learns its new limits
        // Asks for less than a race allows; the window's minimum size is what holds the water, so
        // the pending events have to run first to put that minimum in place.
        form->resize(600, 400);
        QCoreApplication::processEvents();
    };
    form->NewGameClick();
    const QSize race_water = water();
    shrink();
    // A pixel is given up, so that a zoom of 150 % never pushes the window past the screen.
    EXPECT_GE(water().width(), race_water.width() - 1);
    EXPECT_GE(water().height(), race_water.height() - 1);

    // Between races it may shrink, and the next race is laid out on the smaller water.
    ui.between_races_answers = {1};
    play_to_the_wait([](t_race& r, t_race_events& e) { out_of_race(r, QStringLiteral("Out of bounds!"), "oooh", t_out_cause{}, e); });
    // The race is over but the next is not laid out yet; shrinking after let_waits_run would meet
    // the new race's limits.
    shrink();
    let_waits_run();
    // The gates read below are those of the new race, so there is no point in going on without
    // one.
    ASSERT_TRUE(form->session().racing());
    EXPECT_LT(water().width(), race_water.width());
    EXPECT_LT(water().height(), race_water.height());
    // Up to and including leg_count, as there is one gate more than there are legs.
    for (std::int32_t gate = 0; gate <= game().race.leg_count; ++gate) {
        EXPECT_LE(game().race.gates[static_cast<std::size_t>(gate)].x, water().width());
        EXPECT_LE(game().race.gates[static_cast<std::size_t>(gate)].y, water().height());
    }

    form->StopItmClick();
    // The window is still small from before, so it is made large first; otherwise the check could
    // pass without any shrinking at the docks.
    form->resize(1000, 700);
    shrink();
    EXPECT_LT(water().width(), race_water.width()); // at the docks, too
}

TEST_F(MainForm, help_opens_the_help_file_at_its_main_topic)
{
    form->IndexItmClick();
    ASSERT_EQ(ui.help_requests.size(), 1u);
    EXPECT_EQ(ui.help_requests[0].first, program_dir() + "Marlo.hlp");
    EXPECT_EQ(ui.help_requests[0].second, "main");
    form->AboutItmClick();
    // The first showing was at startup, the second is this click.
    EXPECT_EQ(ui.about_shown, 2);
}

TEST_F(MainForm, closing_during_a_race_stops_timers_and_sound_and_still_saves_settings)
{
    form->NewGameClick();
    game().race.current_level = 9;
    // Closed in mid-race, without Stop, so the close itself has to halt the timer and the sound.
    form->close();
    EXPECT_FALSE(form->session().MainTimer->enabled());
    EXPECT_EQ(player.events.back().what, "stop");
    // Destroys the window before the file is read, so settings written as late as its destruction
    // still count. Nothing may be reached through form after this.
    form.reset();
    EXPECT_TRUE(read_file(QStringLiteral("Marlo.ini")).contains("Current Level=9"));
}
}
