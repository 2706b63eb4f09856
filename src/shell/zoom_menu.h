/* zoom_menu.h: the docks' "Zoom" menu. */
#pragma once

class QMenu;
class QMenuBar;
struct t_game;

// Adds "Zoom" with "Automatic" and the percentages to the bar, the setting ticked. Qt scales
// the application only as it starts, so a new choice is kept and the player told when it comes.
QMenu* add_zoom_menu(QMenuBar& bar, t_game& game);
