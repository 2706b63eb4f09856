/* records_kept.h: the game's records read at start and written as they change, each file in
   the player's folder, merged with what another copy of the game wrote meanwhile (see
   t_file_state). */
#pragma once

struct t_game;
struct t_hi_score_change;
struct t_best_time_change;
struct t_own_time_change;

// A missing file gives the defaults; a damaged one keeps what could be read, and says so. The
// best times come with the tracks of the best runs.
void read_hi_scores(t_game& game);
void read_best_times(t_game& game);
void read_own_times(t_game& game);
// A record entered or a list cleared, in the tables and on disc at once.
bool change_hi_scores(t_game& game, const t_hi_score_change& change);
bool change_best_times(t_game& game, const t_best_time_change& change);
bool change_own_times(t_game& game, const t_own_time_change& change);
// The files as the tables hold them. False, after telling the player, when a file could not be
// written; the old one then stays whole.
bool write_hi_scores(t_game& game);
bool write_best_times(t_game& game);
