/* race_board.h: the board the game's race goes on, and the wind it is sailed in. */
#pragma once

#include "model/race_board.h"

#include <cstdint>
#include <optional>

struct t_game;

// The start of the race the game is at, as its record keeps it: the game, the level and the
// course; the clock, the draws and the rivals are the recorder's to add.
t_race_start race_start_of_game(const t_game& game);

// The day's course as the game holds it, for working out a board without laying it out again;
// other days are laid out.
t_daily_lookup daily_of_game(const t_game& game);

// The board of the game's course, worked out as the server works it out.
t_race_board race_board_of_game(const t_game& game);

// The wind the game's next race is sailed in: a replay raced in its own; a race for the
// boards (the day's race, and every Racing Simulation race while Online is on) in its board's;
// otherwise none, and the race draws its own.
std::optional<std::uint32_t> wind_of_next_race(const t_game& game);
