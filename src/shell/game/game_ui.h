/* game_ui.h: the game's own modal dialogs beside the plain boxes, so that tests can answer them. */
#pragma once

#include "platform/ui.h"

struct t_game;

class t_game_ui : public t_ui {
public:
    virtual void show_hi_scores(t_game& game) = 0;
    // The slot of the game the player chose to load, or -1.
    virtual int show_load_game(t_game& game) = 0;
    // Sets the game's current level when the player picks one.
    virtual void show_level_chooser(t_game& game) = 0;
    // 1 for the next level, anything else for stop.
    virtual int show_between_races(t_game& game) = 0;
};
