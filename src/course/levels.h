/* levels.h: the 70 level titles, and the flotsam and mines each level brings. */
#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct t_game;

inline constexpr int flotsam_kinds = 7; // straw, bottle, carton, fuel can, tea chest, tyre, dinghy
inline constexpr int mine_kinds = 4;    // contact, proximity, smart, super smart

// The title of a level 1..70, with its number and full stop; empty outside.
QString level_title(std::int32_t level);

// Counts of the current level; outside 1..70 "Invalid level - inform author" is shown
// and the counts stay as they were.
void set_flotsam_counts(t_game& game);
void set_mine_counts(t_game& game);
