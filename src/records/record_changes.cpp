/* record_changes.cpp: placing and clearing records. */
#include "records/record_changes.h"

namespace {

// Walks from the best entry down and stops at the first one the value equals or beats, which gives
// the right rank only while the list is kept best first.
template <class List, class Better> int rank_for(const List& list, std::int32_t value, Better at_least_as_good)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (at_least_as_good(value, list[i].value))
            return static_cast<int>(i);
    return -1;
}

// Each entry from the rank on goes one lower; the last drops out.
template <class List> void insert_at(List& list, int rank, const t_hi_score& entry)
{
    // Runs from the end upwards so that each entry is copied before it is overwritten; the other
    // way round, one entry would fill the rest of the list. At the last rank nothing moves and the
    // entry is simply replaced. The rank must be an index of the list, so callers rule out -1
    // first.
    for (auto i = static_cast<int>(list.size()) - 1; i > rank; --i)
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    list[static_cast<std::size_t>(rank)] = entry;
}

} // namespace

// With 900, 500 and 100 at the head of the list, a score of 500 gets rank 1.
int hi_score_rank(const t_hi_score_list& list, std::int32_t score)
{
    return rank_for(list, score, [](std::int32_t value, std::int32_t old) { return value >= old; });
}

// Less is better here, so the comparison is turned round: in 60, 75, 90 a time of 80 gets rank 2
// and one of 95 gets -1.
int best_time_rank(const t_best_time_list& list, std::int32_t seconds)
{
    return rank_for(list, seconds, [](std::int32_t value, std::int32_t old) { return value <= old; });
}

void apply(t_hi_scores& table, const t_hi_score_change& change)
{
    if (change.difficulty < 0 || change.difficulty >= difficulties)
        return;
    if (!change.placed) {
        reset_hi_scores(table, change.difficulty, change.difficulty);
        return;
    }
    t_hi_score_list& list = table[static_cast<std::size_t>(change.difficulty)];
    const int rank = hi_score_rank(list, change.placed->value);
    if (rank >= 0)
        insert_at(list, rank, *change.placed);
}

// Uses neither the change's difficulty nor its course: the caller has already picked the list and
// track that belong together.
void apply(t_best_time_list& list, t_ghost_track& track, const t_best_time_change& change)
{
    if (!change.placed) {
        reset_best_time_list(list);
        track = {};
        return;
    }
    const int rank = best_time_rank(list, change.placed->value);
    if (rank < 0)
        return;
    insert_at(list, rank, *change.placed);
    // At a lower rank the old best time still leads, and its track with it. At rank 0 the old
    // track goes even if the new one is empty, since its time is no longer the best.
    if (rank == 0)
        track = change.track;
}

void apply(t_best_times& table, t_ghost_tracks& tracks, const t_best_time_change& change)
{
    if (change.difficulty < 0 || change.difficulty >= difficulties || change.course < 1 || change.course > courses)
        return;
    const auto d = static_cast<std::size_t>(change.difficulty);
    // Courses count from 1 and the table from 0, so course 70 is at index 69.
    const auto c = static_cast<std::size_t>(change.course - 1);
    apply(table[d][c], tracks[d][c], change);
}
