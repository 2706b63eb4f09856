/* zoom_menu.h: the docks' "Zoom" menu. */
#pragma once

#include <QSize>

class QMenu;
class QMenuBar;
struct t_game;

// The game's own pixels the main window needs inside its frame: the whole layout under its
// menu bar; the dialogs are smaller.
QSize screen_needed();

// Adds "Zoom" with "Automatic" and the percentages to the bar, the setting ticked; a zoom at
// which the window would not fit the screen is offered greyed, saying why. Qt scales the
// application only as it starts, so a new choice is kept and the player told when it comes.
QMenu* add_zoom_menu(QMenuBar& bar, t_game& game);
