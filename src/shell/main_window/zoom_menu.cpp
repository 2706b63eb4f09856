/* zoom_menu.cpp: choosing the zoom, which the next start applies. */
#include "shell/main_window/zoom_menu.h"

#include "platform/screen_fit.h"
#include "platform/zoom.h"
#include "shell/game/game.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

// Fills the menu with one exclusive group whose items carry their zoom as data. Ticks, greying and
// tooltips are worked out anew each time the menu opens, since the screen and the setting may have
// changed since. Picking an item changes the setting alone, not the running window. The handlers
// hold game by reference, so it must outlive the menu.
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
    // A QMenu hides its items' tooltips by default, and the reason for a greyed zoom is given in
    // one.
    menu->setToolTipsVisible(true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &bar, &game] {
        // Qt's sizes are scaled: 1280x700 available less a 30-high frame is 1280x670, which at a
        // ratio of 1.5 makes 1920x1005 real pixels.
        const QScreen* screen = menu->screen();
        // In the desktop's own pixels, inside the main window's frame as the desktop draws it.
        const QSize room = screen ? (QSizeF(screen->availableGeometry().size().shrunkBy(window_frame(*bar.window())))
                                     * screen->devicePixelRatio()).toSize()
                                  : QSize();
        for (QAction* item : menu->actions()) {
            const int zoom = item->data().toInt();
            item->setChecked(zoom == game.settings.zoom);
            // Automatic is never measured, so one choice stays open on the smallest screen.
            const bool fits = zoom == automatic_zoom || zoom_fits(zoom, room, screen_needed());
            item->setEnabled(fits);
            // The empty text clears a reason left from an earlier opening.
            item->setToolTip(fits ? QString() : QStringLiteral("Too large for this screen: the window would not fit."));
        }
    });
    QObject::connect(group, &QActionGroup::triggered, menu, [&game](QAction* item) {
        if (item->data().toInt() == game.settings.zoom)
            return;
        game.settings.zoom = item->data().toInt();
        game.services.ui.message_box(QStringLiteral("The new zoom takes effect the next time the game starts."));
    });
    return menu;
}
