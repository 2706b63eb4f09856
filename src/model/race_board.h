/* race_board.h: the board a race goes on, worked out once for the game and the server alike:
   its key, its title and the conditions every run on it is sailed in. */
#pragma once

#include "model/daily_course.h"
#include "model/race_record.h"

#include <QDate>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct t_race_board {
    std::string course;  // "15", "own-0123456789abcdef" or "daily-2026-12-18"
    std::string key;     // the course and the difficulty: "15/hard"
    std::string title;   // the course's, as the boards show it
    // The board's wind: every run of the board is sailed from this seed (the shifts, the gusts
    // and the countdown's draw), so that no player can pick the weather.
    std::uint32_t conditions_seed = 0;
};

using t_daily_lookup = std::function<std::optional<t_daily_course>(QDate)>;

// The board of a race from its start: a shipped course's, a player's course's (by its content)
// or, when it is the day's race in all the day decides (its course, its title and the first
// level's wind), the day's. daily_of lays out a day's course.
t_race_board race_board_of(const t_race_start& start, const t_daily_lookup& daily_of = daily_course_of);

// "easy", "medium", "hard", as a board's address names a difficulty.
const char* difficulty_word(t_difficulty difficulty);
