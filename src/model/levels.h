/* levels.h: the 70 level titles, and the flotsam and mines each level brings. */
#pragma once

#include <QString>
#include <array>
#include <cstdint>

inline constexpr std::int32_t first_level = 1;
inline constexpr std::int32_t last_level = 70;
inline constexpr int flotsam_kinds = 7; // straw, bottle, carton, fuel can, tea chest, tyre, dinghy
inline constexpr int mine_kinds = 4;    // contact, proximity, smart, super smart

// The title of a level 1..70, with its number and full stop; empty outside.
QString level_title(std::int32_t level);

bool valid_level(std::int32_t level);
// Counts of a level; outside 1..70 the counts stay as they were and the answer is false.
bool set_flotsam_counts(std::array<std::int32_t, flotsam_kinds>& counts, std::int32_t level);
bool set_mine_counts(std::array<std::int32_t, mine_kinds>& counts, std::int32_t level);
