/* daily_race_menu.h: the Mode menu's "Daily Race": today's race and the week's before it. */
#pragma once

#include <QDate>
#include <functional>

class QMenu;

// Adds "Daily Race" to the Mode menu, its days (by the UTC calendar) counted afresh each time
// it opens; a day chosen is raced at once.
QMenu* add_daily_race_menu(QMenu& mode_menu, std::function<void(QDate)> race);
