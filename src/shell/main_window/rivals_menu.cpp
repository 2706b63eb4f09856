/* rivals_menu.cpp: choosing the fleet. */
#include "shell/main_window/rivals_menu.h"

#include "shell/game/game.h"
#include "shell/game/settings.h"

#include <QActionGroup>
#include <QMenu>

// Builds the submenu from two action groups, exclusive by default, so at most one count and one
// skill are ticked at a time. Each item carries its value as data, which the handlers compare and
// store, so no caption is ever parsed. Ticks are set afresh from the settings whenever the Mode
// menu opens. The handlers hold game by reference, so it must outlive the menu.
QMenu* add_rivals_menu(QMenu& mode_menu, t_game& game)
{
    QMenu* menu = mode_menu.addMenu(QStringLiteral("Rivals"));
    auto* counts = new QActionGroup(menu);
    for (const std::int32_t count : rival_counts) {
        QAction* item = menu->addAction(count == 0 ? QStringLiteral("None")
                                        : count == 1 ? QStringLiteral("1 Rival")
                                                     : QStringLiteral("%1 Rivals").arg(count));
        item->setCheckable(true);
        item->setData(count);
        counts->addAction(item);
    }
    menu->addSeparator();
    auto* skills = new QActionGroup(menu);
    for (const t_skill skill : {t_skill::novice, t_skill::club, t_skill::expert}) {
        QAction* item = menu->addAction(QString::fromLatin1(skill_name(skill)));
        item->setCheckable(true);
        item->setData(static_cast<int>(skill));
        skills->addAction(item);
    }
    QObject::connect(&mode_menu, &QMenu::aboutToShow, menu, [menu, counts, skills, &game] {
        // Done as the parent menu opens: a greyed submenu cannot be opened, so its own aboutToShow
        // would never come to enable it again.
        menu->menuAction()->setEnabled(game.race.game_mode == racing_simulation);
        for (QAction* item : counts->actions())
            item->setChecked(item->data().toInt() == game.settings.rival_count);
        for (QAction* item : skills->actions())
            item->setChecked(item->data().toInt() == static_cast<int>(game.settings.rival_skill));
    });
    QObject::connect(counts, &QActionGroup::triggered, menu, [&game](QAction* item) {
        // Picking the item already ticked still triggers the group; returning here spares a
        // needless write.
        if (item->data().toInt() == game.settings.rival_count)
            return;
        game.settings.rival_count = item->data().toInt();
        write_rivals(game);
    });
    QObject::connect(skills, &QActionGroup::triggered, menu, [&game](QAction* item) {
        const auto skill = static_cast<t_skill>(item->data().toInt());
        if (skill == game.settings.rival_skill)
            return;
        game.settings.rival_skill = skill;
        write_rivals(game);
    });
    return menu;
}
