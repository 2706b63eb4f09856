/* records.cpp: nothing is kept yet; the record files come with the records themselves. */
#include "records/records.h"

void read_hi_scores(t_game&) {}
void read_best_times(t_game&) {}
void write_hi_scores(t_game&) {}
void write_best_times(t_game&) {}

void read_games_file(t_game&) {}
void save_game(t_game&) {}
void save_game_as(t_game&) {}
