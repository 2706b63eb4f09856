/* records.h: the hi-score and best-time files, and the saved-games list. */
#pragma once

struct t_game;

void read_hi_scores(t_game& game);
void read_best_times(t_game& game);
void write_hi_scores(t_game& game);
void write_best_times(t_game& game);

void read_games_file(t_game& game);
void save_game(t_game& game);
void save_game_as(t_game& game);
