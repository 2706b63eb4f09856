/* hazards.h: the flotsam and the mines of an Arcade level. */
#pragma once

#include <cstdint>

struct t_game;

void setup_mines(t_game& game, std::int32_t level);
void setup_flotsam(t_game& game, std::int32_t level);
void draw_mines(t_game& game);
void draw_flotsam(t_game& game);
// Checks against the boat's new position; a hit ends the race through scoring.
void mines_check(t_game& game);
void flotsam_check(t_game& game);
