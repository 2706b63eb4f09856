/* records_kept.h: the game's records read at start and written as they change, each file
   in the player's folder. */
#pragma once

struct t_game;

// A missing file gives the defaults; a damaged one keeps what could be read, and says so.
void read_hi_scores(t_game& game);
void read_best_times(t_game& game);
// False, after telling the player, when the file could not be written; the old one stays whole.
bool write_hi_scores(t_game& game);
bool write_best_times(t_game& game);
// The tracks of the best times; a track whose time is no longer the best is dropped.
void read_ghosts(t_game& game);
bool write_ghosts(t_game& game);
