/* race_reset.h: what every race starts from, for the window and for the tools that sail
   races without one. */
#pragma once

struct t_game;

// A new game's scoring, or the next level after a race; then the race afresh for the level,
// with its panels, mines and flotsam.
void reset_race_model(t_game& game);
