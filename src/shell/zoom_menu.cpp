/* zoom_menu.cpp: choosing the zoom, which the next start applies. */
#include "shell/zoom_menu.h"

#include "platform/zoom.h"
#include "shell/game.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

// Fills a menu with exclusive, checkable zoom entries that each carry their value as item data, so
// one handler serves them all. The setting lives in game.zoom: the ticks are worked out from it
// when the menu is about to show, and a choice is written back to it.
QMenu* add_zoom_menu(QMenuBar& bar, t_game& game)
{
    QMenu* menu = bar.addMenu(QStringLiteral("&Zoom"));
    auto* group = new QActionGroup(menu);
    auto add = [&](const QString& caption, int zoom) {
        QAction* item = menu->addAction(caption);
        item->setCheckable(true);
        item->setData(zoom);
        group->addAction(item);
    };
    add(QStringLiteral("Automatic"), automatic_zoom);
    for (int zoom : zoom_choices)
        add(QStringLiteral("%1 %").arg(zoom), zoom);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &game] {
        for (QAction* item : menu->actions())
            item->setChecked(item->data().toInt() == game.zoom);
    });
    // Picking the entry already in force also triggers, so an unchanged value returns before the
    // message.
    QObject::connect(group, &QActionGroup::triggered, menu, [&game](QAction* item) {
        if (item->data().toInt() == game.zoom)
            return;
        game.zoom = item->data().toInt();
        game.services.ui.message_box(QStringLiteral("The new zoom takes effect the next time the game starts."));
    });
    return menu;
}
