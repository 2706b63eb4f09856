/* daily_race_menu.cpp: the days offered, today first. */
#include "shell/main_window/daily_race_menu.h"

#include "shell/game/daily_race.h"

#include <QMenu>

// Fills the submenu from its own aboutToShow signal, clearing it first so that a second opening
// does not list the days twice. Each entry keeps the date it was built with, so a choice made
// after UTC midnight still races the day its caption names.
QMenu* add_daily_race_menu(QMenu& mode_menu, std::function<void(QDate)> race)
{
    QMenu* menu = mode_menu.addMenu(QStringLiteral("&Daily Race"));
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, race] {
        menu->clear();
        const QDate today = today_utc();
        for (int back = 0; back < daily_days_offered; ++back) {
            const QDate day = today.addDays(-back);
            const QString date = day.toString(Qt::ISODate);
            const QString caption = back == 0 ? QStringLiteral("&Today, %1").arg(date)
                                  : back == 1 ? QStringLiteral("&Yesterday, %1").arg(date)
                                              : date;
            menu->addAction(caption, menu, [race, day] { race(day); });
        }
    });
    return menu;
}
