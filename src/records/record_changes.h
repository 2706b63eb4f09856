/* record_changes.h: a record entered, or a list cleared, as a change that can be made again on
   the tables as another copy of the game left them in the files. */
#pragma once

#include "records/ghosts.h"
#include "records/hi_scores.h"

#include <optional>

// Where a new score or time goes: before the first entry it is at least as good as (so that
// it ranks above an equal one); -1 when it is not good enough for the list.
int hi_score_rank(const t_hi_score_list& list, std::int32_t score);
int best_time_rank(const t_best_time_list& list, std::int32_t seconds);

// A new hi-score of a difficulty, or its list cleared.
struct t_hi_score_change {
    int difficulty = 0;
    std::optional<t_hi_score> placed; // nothing: cleared
};

// A new best time of a course and difficulty with the track it was sailed on, or the course's
// list cleared, its track with it.
struct t_best_time_change {
    int difficulty = 0;
    int course = 1;
    std::optional<t_hi_score> placed; // nothing: cleared
    t_ghost_track track;
};

// A new entry goes where it ranks in the list as it is now, and nowhere when the list has
// since filled with better ones; a track stays only with the best time of its course.
void apply(t_hi_scores& table, const t_hi_score_change& change);
void apply(t_best_times& table, t_ghost_tracks& tracks, const t_best_time_change& change);
// The same on one course's list at the change's difficulty, and its track.
void apply(t_best_time_list& list, t_ghost_track& track, const t_best_time_change& change);
