/* rivals_menu.h: the Mode menu's "Rivals": how many boats race the player, and how well. */
#pragma once

class QMenu;
struct t_game;

// Adds "Rivals" to the Mode menu: none, 1, 3 or 5 boats, and their skill, the settings ticked
// and kept as soon as they change. Only the Racing Simulation has rivals: in the Arcade Game
// the menu is greyed.
QMenu* add_rivals_menu(QMenu& mode_menu, t_game& game);
