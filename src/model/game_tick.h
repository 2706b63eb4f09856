/* game_tick.h: the game's step of time, which the race, its record and every window share. */
#pragma once

#include <cstdint>

// A game tick is a quarter of a second of the game's time, whatever the pace it is shown at.
inline constexpr std::int64_t game_tick_ms = 250;
// The race clock's second, in game ticks.
inline constexpr int ticks_a_second = 4;
