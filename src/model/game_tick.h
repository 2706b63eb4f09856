/* game_tick.h: the game's step of time, which the race, its record and every window share. */
#pragma once

#include <cstdint>

// A game tick is a quarter of a second of the game's time, whatever the pace it is shown at.
inline constexpr std::int64_t game_tick_ms = 250;
// The race clock's second, in game ticks.
inline constexpr int ticks_a_second = 4;

#include <cstddef>
#include <optional>

struct t_race;
struct t_fleet;
class t_random;
class t_race_events;

// One game tick of a race and its rivals, from the helm as it stands, at the game's time now:
// what happened in events (appended), and the gull's cry heard after it, if any. The game, its
// replays and the course sailing all step a race by this alone, so their draws match.
std::optional<std::size_t> game_tick(t_race& race, t_fleet& fleet, std::int64_t now, t_random& random,
                                     t_race_events& events);
