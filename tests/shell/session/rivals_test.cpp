/* rivals_test.cpp: a Racing Simulation race against rivals in the window: chosen in the Mode
   menu and kept, sailed with the player, waited for after the player's finish, and ordered in
   the dialog after the race. */
#include "platform/ini_file.h"
#include "shell/game/settings.h"
#include "view/instr_panel.h"

#include "support/form_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// Drives the game through its settings file, its Mode menu and a whole sailed race, and checks
// what the rivals do at each stage. A round writes the file, calls start_game, looks at the game,
// the menu or the recorded calls of the fake ui, and calls quit_game before the next round. Two
// small helpers find menu entries by their text, so the menu's labels are part of what is tested.
// The race itself is stepped by sail_until, whose condition also gathers the moments that are
// compared after it.
class Rivals : public form_fixture {
protected:
    // The text has to match exactly, so a label changed in the menu must be changed here too. No
    // match gives null.
    QAction* item(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Null stands both for a missing entry and for an entry without a submenu, so one assertion in
    // the test covers the two.
    QMenu* rivals_menu()
    {
        QAction* entry = item(form->menus.ModeMenu, QStringLiteral("Rivals"));
        return entry ? entry->menu() : nullptr;
    }
};

TEST_F(Rivals, are_read_with_sane_defaults_chosen_in_the_mode_menu_of_the_racing_simulation_and_kept_at_once)
{
    // A bad value falls back to the default, not to the nearest limit: Rivals=6 gives 0 although
    // the menu goes up to 5, and the unknown skill Pro gives club.
    struct {
        const char* file;
        std::int32_t count;
        t_skill skill;
    } cases[] = {
        {"[Params]\nMode=1\n", 0, t_skill::club},
        {"[Params]\nMode=1\nRivals=3\nRivalSkill=expert\n", 3, t_skill::expert},
        {"[Params]\nMode=1\nRivals=6\nRivalSkill=Pro\n", 0, t_skill::club},
        {"[Params]\nMode=1\nRivals=-1\nRivalSkill=\n", 0, t_skill::club},
    };
    for (const auto& c : cases) {
        write_file(settings_file_name, c.file);
        start_game();
        EXPECT_EQ(game().settings.rival_count, c.count) << c.file;
        EXPECT_EQ(game().settings.rival_skill, c.skill) << c.file;
        // Quitting writes the settings back, so it has to come before the next row puts its own
        // file in place.
        quit_game();
    }

    write_file(settings_file_name, "[Params]\nMode=0\n");
    start_game();
    QMenu* menu = rivals_menu();
    ASSERT_NE(menu, nullptr);
    // The menu is never opened on screen, so its signal is emitted by hand before the entry's
    // state is looked at.
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_FALSE(menu->menuAction()->isEnabled()) << "the Arcade Game has no rivals";
    form->RacingItmClick();
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    item(menu, QStringLiteral("5 Rivals"))->trigger();
    item(menu, QStringLiteral("Novice"))->trigger();
    // The game is still running here, so the values in the file come from the two choices and not
    // from the saving at exit.
    const t_ini_file ini(program_dir() + settings_file_name);
    EXPECT_EQ(ini.read_integer("Params", "Rivals", -1), 5) << "kept as soon as chosen";
    EXPECT_EQ(ini.read_string("Params", "RivalSkill", ""), "Novice");
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_TRUE(item(menu, QStringLiteral("5 Rivals"))->isChecked());
    EXPECT_TRUE(item(menu, QStringLiteral("Novice"))->isChecked());
}

TEST_F(Rivals, sail_the_race_and_are_waited_for_quickened_until_the_last_is_home_with_the_players_time_standing)
{
    for (const char* skill : {"Expert", "Novice"}) {
        SCOPED_TRACE(skill);
        write_file(settings_file_name,
                   QByteArray("[Params]\nMode=1\nDifficulty=0\nCurrent Level=1\nRivals=3\nRivalSkill=") + skill + "\n");
        // The fake ui lives through both rounds, so what the first skill's race recorded is
        // cleared before the second starts.
        ui.finishing_orders.clear();
        ui.between_races_shown = 0;
        start_game();
        form->NewGameClick();
        ASSERT_EQ(game().fleet.rivals.size(), 3u);

        std::optional<std::int32_t> finished_at;
        std::optional<std::int64_t> wait_over_tick;
        bool quick = true;
        QString standing;
        ASSERT_TRUE(sail_until([&] {
            // Taken once, at the first call that sees the player's finish. The clock is copied so
            // that it can be compared with its value after the wait.
            if (!finished_at && game().fleet.player_finish_tick) {
                finished_at = game().race.clock_seconds;
                standing = game().instr_panel->message(3);
            }
            // One call at normal pace during the wait turns quick false for good. The first call
            // after the finish that is no longer in the rivals phase gives the tick at which the
            // wait ended.
            if (form->session().phase() == t_phase::rivals)
                quick = quick && form->session().fast_forward();
            else if (finished_at && !wait_over_tick)
                wait_over_tick = game().fleet.ticks;
            return ui.between_races_shown > 0;
        }));
        ASSERT_TRUE(finished_at);
        EXPECT_TRUE(standing.startsWith("Finished ")) << standing.toStdString();
        EXPECT_EQ(game().race.clock_seconds, *finished_at) << "the player's time stood while the rivals came home";
        EXPECT_TRUE(quick) << "the wait runs at the pace of Tab";
        EXPECT_FALSE(form->session().fast_forward()) << "and the next race at the normal pace";

        // A rival that is out has no finish tick and counts as 0, which leaves the maximum to the
        // boats that came home.
        std::int64_t last_home = 0;
        bool all_home = true;
        for (const auto& rival : game().fleet.rivals) {
            all_home = all_home && (rival->finished() || rival->out());
            last_home = std::max(last_home, rival->finish_tick().value_or(0));
        }
        // The exact tick is compared just when the last boat home came in after the player. With a
        // rival still sailing, or all of them in before the player, last_home says nothing about
        // the end of the wait.
        if (all_home && last_home > *game().fleet.player_finish_tick) {
            EXPECT_EQ(wait_over_tick, last_home) << "the wait ends as the last rival comes home";
        }

        // One order for the one race, with four lines: the player and three rivals.
        ASSERT_EQ(ui.finishing_orders.size(), 1u);
        const QStringList order = ui.finishing_orders[0].split('\n');
        ASSERT_EQ(order.size(), 4);
        for (int place = 1; place <= order.size(); ++place) {
            const QString& line = order[place - 1];
            // The number must agree with the line's position, so the second line starts with "2. "
            // unless that boat is out of the race.
            EXPECT_TRUE(line.contains("out of the race") || line.startsWith(QString::number(place) + ". "))
                << line.toStdString() << ": every boat on the course in its place";
            EXPECT_FALSE(line.contains("did not finish")) << line.toStdString();
        }
        quit_game();
    }
}

} // namespace
