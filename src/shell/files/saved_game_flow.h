/* saved_game_flow.h: the saved games read at start, and saving and loading a game. */
#pragma once

struct t_game;

// At start: a missing file means no games; a damaged one keeps what was read, and says so.
void read_games_file(t_game& game);
// Each save reads the file again under its lock and stores the game in what another copy of the
// game saved meanwhile; the file is replaced atomically.
// The games as the file holds them now, read under its lock: another copy may have saved since.
void read_games_again(t_game& game);
void save_game(t_game& game);
void save_game_as(t_game& game);
// Goes on with a saved game at the level after the one it was saved at.
void load_game(t_game& game, int slot);
