/* saved_games.h: the saved-games list. */
#pragma once

struct t_game;

void read_games_file(t_game& game);
void save_game(t_game& game);
void save_game_as(t_game& game);
