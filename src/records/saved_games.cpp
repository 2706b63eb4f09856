/* saved_games.cpp: saved games, plain until they arrive. */
#include "records/saved_games.h"

void read_games_file(t_game&) {}
void save_game(t_game&) {}
void save_game_as(t_game&) {}
