/* demo_test.cpp: the demo race: sailed on the visible controls, ended by a key or a click,
   recording nothing. */
#include "model/autopilot_likeness.h"
#include "platform/paint_box.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <set>

namespace {

// Each test starts at the docks with an arcade game on Medium at level 3. The demo sails a Racing
// Simulation race, so whatever it leaves behind in the player's own settings shows.
class Demo : public form_fixture {
protected:
    void SetUp() override
    {
        // Must be written before start_game(), so that the game finds these settings as it starts.
        write_file(QStringLiteral("Marlo.ini"),
                   "[Params]\nMode=0\nDifficulty=1\nCurrent Level=3\nSound Effects=1\n[Misc]\nrea=3\n");
        start_game();
    }
    // What must hold however the demo ended, at the finish or by a key. The values are those of
    // the ini file written in SetUp, not the demo's.
    void expect_at_the_docks_as_before()
    {
        EXPECT_FALSE(form->session().demo_running());
        EXPECT_EQ(form->menu(), form->menus.MainMenu);
        EXPECT_FALSE(form->session().MainTimer->enabled());
        EXPECT_EQ(game().instr_panel->message(1), "Back at the docks.");
        EXPECT_EQ(game().race.game_mode, arcade_game);
        EXPECT_EQ(controls().info.LevelLabel->text(), "Level");
        EXPECT_EQ(game().race.difficulty, medium);
        EXPECT_EQ(game().race.current_level, 3);
        EXPECT_EQ(game().play.level_reached, 3);
        EXPECT_EQ(game().play.pressed_button, 0);
        EXPECT_TRUE(ui.input_captions.isEmpty()); // no name asked for a record
        EXPECT_TRUE(ui.messages.isEmpty());       // not even "Better luck next time!"
    }
};

TEST_F(Demo, sails_a_racing_simulation_race_on_the_visible_controls_to_the_finish_and_records_nothing)
{
    // A copy from before the demo, to compare once a whole race has been finished.
    const t_best_times best_times = game().records.best_times;
    form->WatchDemoItmClick();
    EXPECT_TRUE(form->session().demo_running());
    EXPECT_EQ(form->menu(), form->menus.MidRaceMainMenu);
    EXPECT_EQ(game().race.game_mode, racing_simulation);
    EXPECT_EQ(controls().info.LevelLabel->text(), "Course");
    EXPECT_EQ(game().instr_panel->message(1), "Waiting for the cannon...");
    EXPECT_EQ(game().instr_panel->message(3), "DEMO - autopilot sailing");
    EXPECT_EQ(game().instr_panel->message(4), "Any key or click ends it");

    // Gathers each different text the boxes show during the race. A demo that steered the boat
    // without the boxes would leave one text in each set.
    std::set<QString> tillers, booms;
    bool banner_kept = true;
    // The ASSERT stops the test if the menu is not back within the limit of 40000, since the
    // checks below need a finished race.
    ASSERT_TRUE(run_until([&] { return form->menu() == form->menus.MainMenu; }, 40000, [&] {
        tillers.insert(controls().TillerEdit->text());
        booms.insert(controls().BoomEdit->text());
        banner_kept = banner_kept && game().instr_panel->message(3) == "DEMO - autopilot sailing";
    }));
    // The finish is shown once, as for a player's race, though nothing is recorded for it.
    EXPECT_EQ(ui.race_results_shown, std::vector<t_race_result>{t_race_result::completed});
    EXPECT_EQ(game().race.gates_passed, 0);                    // the docks laid out afresh
    EXPECT_GT(tillers.size(), 3u); // the player sees the autopilot work the boxes
    EXPECT_GT(booms.size(), 1u);
    EXPECT_TRUE(banner_kept);
    expect_at_the_docks_as_before();
    EXPECT_EQ(game().records.best_times, best_times);
    // Its record, flagged or not, is known for the autopilot's by its helm alone.
    ASSERT_TRUE(form->session().last_demo());
    t_race_record unflagged = *form->session().last_demo();
    // With the flag cleared, the answer cannot rest on it and must come from how the boat was
    // steered.
    unflagged.start.demo = false;
    EXPECT_TRUE(sailed_by_autopilot(unflagged, game().courses));

    // The file is read only after the game has quit, so anything written on the way out is in it
    // too.
    quit_game();
    const QByteArray ini = read_file(QStringLiteral("Marlo.ini"));
    for (const char* line : {"Mode=0", "Difficulty=1", "Current Level=3", "rea=3"})
        EXPECT_TRUE(ini.contains(line)) << line;
}

TEST_F(Demo, with_rivals_the_order_at_the_end_names_the_demos_boat_as_the_demo)
{
    // The fleet is chosen before the demo starts, as the demo has to begin with the rivals in it.
    form->session().choose_fleet(2, t_skill::expert);
    form->WatchDemoItmClick();
    ASSERT_TRUE(run_until([&] { return form->menu() == form->menus.MainMenu; }, 40000));
    // An ASSERT, since the first entry is read on the next lines.
    ASSERT_EQ(ui.finishing_orders.size(), 1u);
    EXPECT_TRUE(ui.finishing_orders[0].contains("The demo")) << ui.finishing_orders[0].toStdString();
    EXPECT_FALSE(ui.finishing_orders[0].contains("You")) << ui.finishing_orders[0].toStdString();
}

TEST_F(Demo, the_helms_line_is_said_again_whenever_the_panel_shows_anything_else)
{
    form->WatchDemoItmClick();
    // Another message over the helm's line before every tick of the race, whether or not
    // the helm does anything new: the line is the helm's again after the tick.
    const QString over = QStringLiteral("2.0 s behind the best run");
    int kept_over = 0, ticks = 0;
    // Stops when the demo ends or the second gate is passed, so both the wait for the cannon and
    // some sailing are covered.
    run_until([&] { return !form->session().demo_running() || game().race.gates_passed > 1; }, 4000, [&] {
        // Looks first at what the last tick left, then covers the line anew. The first call is not
        // counted, as nothing had been put over the line yet.
        if (ticks++ > 0 && game().instr_panel->message(2) == over)
            ++kept_over;
        // Odd counts write the other message and even ones clear the line, so the helm must win
        // against both.
        game().instr_panel->set_message(ticks % 2 ? over : QString(), 2); // or the line cleared
    });
    // Without this, a run of a few ticks would pass with nothing really tried.
    EXPECT_GT(ticks, 100);
    EXPECT_EQ(kept_over, 0);
    // Left alone, the words stay up: they never blink out as messages clear.
    bool always = true;
    // The condition never comes true, so this runs to its full limit of 200, with nothing written
    // over the line.
    run_until([&] { return false; }, 200, [&] { always = always && !game().instr_panel->message(2).isEmpty(); });
    EXPECT_TRUE(always);
}

TEST_F(Demo, a_key_or_a_click_on_the_water_or_the_controls_ends_it_and_returns_to_the_docks)
{
    // The two kinds need different events: a key is tried with Shift and Tab first, a click ends
    // the demo at once.
    enum class t_kind { key, click };
    struct {
        const char* name;
        t_kind kind;
        // Called each time an event is sent, so the widget is looked up then and not when the
        // table is built.
        std::function<QWidget*()> target;
    } cases[] = {
        {"a key", t_kind::key, [&] { return form.get(); }},
        {"a key in a box", t_kind::key, [&] { return controls().TillerEdit; }},
        {"a click on the water", t_kind::click, [&] { return controls().WaterPaintBox; }},
        {"a click on a control button", t_kind::click, [&] { return controls().control_buttons[2]; }},
        {"a click in a box", t_kind::click, [&] { return controls().BoomEdit; }},
    };
    for (const auto& c : cases) {
        // Course 5 and not the player's 3, so finding level 3 at the end proves that it was put
        // back.
        form->session().start_demo(5);
        ASSERT_TRUE(form->session().demo_running()) << c.name;
        EXPECT_EQ(game().race.current_level, 5);
        run_until([] { return false; }, 20);
        if (c.kind == t_kind::key) {
            QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QCoreApplication::sendEvent(c.target(), &shift);
            EXPECT_TRUE(form->session().demo_running()) << c.name << ": a modifier alone goes on";
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(c.target(), &tab);
            EXPECT_TRUE(form->session().demo_running()) << c.name << ": Tab fast-forwards instead";
            QKeyEvent tab_up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
            // Tab is let go first, so that the Up key below comes alone.
            QCoreApplication::sendEvent(c.target(), &tab_up);
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(c.target(), &up);
        } else {
            // A press with no release after it: the demo must end on the press itself.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(c.target(), &press);
        }
        expect_at_the_docks_as_before();
        // The event that ends the demo is used up by that. It must not go on to work the control
        // it landed on.
        EXPECT_FALSE(form->session().button_released()) << c.name << ": the key or click did nothing else";
        EXPECT_EQ(controls().BoomEdit->text(), "45") << c.name; // the docks laid out afresh
        EXPECT_EQ(ui.between_races_shown, 0);
    }
}

TEST_F(Demo, tab_held_after_the_gun_runs_the_race_at_four_times_the_pace_and_its_release_at_one)
{
    form->session().start_demo(5);
    // Waits for the gun, since the pace tested is that of the race itself.
    ASSERT_TRUE(run_until([&] { return game().race.cannon_fired; }, 2000));
    run_until([] { return false; }, 1);
    // 250 ms a tick makes four ticks to the second.
    EXPECT_EQ(form->session().MainTimer->interval(), 250);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &tab);
    // Two more ticks give the demo the chance to set its own pace again, which must not bring back
    // 250. Whole-number division makes 250 / 4 = 62.
    run_until([] { return false; }, 2);
    EXPECT_EQ(form->session().MainTimer->interval(), 250 / 4) << "the demo's own pace does not undo it";
    QKeyEvent tab_up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &tab_up);
    // A release counts only once this timer has run out, so the test fires it by hand and need not
    // wait.
    form->tab_let_go_timer().fire();
    run_until([] { return false; }, 2);
    EXPECT_EQ(form->session().MainTimer->interval(), 250);
    EXPECT_TRUE(form->session().demo_running());
}

} // namespace
