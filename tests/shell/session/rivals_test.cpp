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

class Rivals : public form_fixture {
protected:
    QAction* item(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    QMenu* rivals_menu()
    {
        QAction* entry = item(form->menus.ModeMenu, QStringLiteral("Rivals"));
        return entry ? entry->menu() : nullptr;
    }
};

TEST_F(Rivals, are_read_with_sane_defaults_chosen_in_the_mode_menu_of_the_racing_simulation_and_kept_at_once)
{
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
        quit_game();
    }

    write_file(settings_file_name, "[Params]\nMode=0\n");
    start_game();
    QMenu* menu = rivals_menu();
    ASSERT_NE(menu, nullptr);
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_FALSE(menu->menuAction()->isEnabled()) << "the Arcade Game has no rivals";
    form->RacingItmClick();
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_TRUE(menu->menuAction()->isEnabled());
    item(menu, QStringLiteral("5 Rivals"))->trigger();
    item(menu, QStringLiteral("Novice"))->trigger();
    const t_ini_file ini(program_dir() + settings_file_name);
    EXPECT_EQ(ini.read_integer("Params", "Rivals", -1), 5) << "kept as soon as chosen";
    EXPECT_EQ(ini.read_string("Params", "RivalSkill", ""), "Novice");
    emit form->menus.ModeMenu->aboutToShow();
    EXPECT_TRUE(item(menu, QStringLiteral("5 Rivals"))->isChecked());
    EXPECT_TRUE(item(menu, QStringLiteral("Novice"))->isChecked());
}

TEST_F(Rivals, sail_the_race_with_the_player_and_are_waited_for_after_the_finish_with_the_players_time_standing)
{
    write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=1\nRivals=3\nRivalSkill=Expert\n");
    start_game();
    form->NewGameClick();
    ASSERT_EQ(game().fleet.rivals.size(), 3u);

    std::optional<std::int32_t> finished_at;
    std::int64_t finish_tick = 0, dialog_tick = 0;
    QString standing;
    ASSERT_TRUE(sail_until([&] {
        if (!finished_at && game().fleet.player_finish_tick) {
            finished_at = game().race.clock_seconds;
            finish_tick = game().fleet.ticks;
            standing = game().instr_panel->message(3);
        }
        dialog_tick = game().fleet.ticks;
        return ui.between_races_shown > 0;
    }));
    ASSERT_TRUE(finished_at);
    EXPECT_TRUE(standing.startsWith("Finished ")) << standing.toStdString();
    EXPECT_EQ(game().race.clock_seconds, *finished_at) << "the player's time stood while the rivals came home";
    EXPECT_LE(dialog_tick - finish_tick, 4 * 20) << "a few seconds at most";
    ASSERT_EQ(ui.finishing_orders.size(), 1);
    const QStringList order = ui.finishing_orders[0].split('\n');
    ASSERT_EQ(order.size(), 4);
    int with_times = 0;
    for (const QString& line : order)
        with_times += line.contains(':');
    EXPECT_GE(with_times, 2) << ui.finishing_orders[0].toStdString() << "\nexperts come home within seconds";
}

} // namespace
