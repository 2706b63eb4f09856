/* sailed_races.h: races sailed headless, by the autopilot or a player who follows it loosely,
   and recorded as the game records them, to send to the server: real replays made on the spot
   rather than files kept. */
#pragma once

#include "model/course_file.h"
#include "model/race_record.h"

#include <QString>
#include <cstdint>
#include <optional>

struct t_race_order {
    std::int32_t level = 1;
    t_difficulty difficulty = easy;
    std::uint32_t seed = 1;
    // Stop Racing after this many ticks: a race that never finishes.
    std::optional<std::int64_t> stop_after_ticks{};
    // A player's own course, in the course image's record form; the level is then 1.
    std::vector<std::uint8_t> own_record{};
    std::string own_title{};
    // The wind's seed, as a daily race's; otherwise the board's.
    std::optional<std::uint32_t> conditions_seed{};
    // The autopilot's helm exactly, as the game's demo sails; otherwise a player's, who trims
    // the boom a notch or two off the autopilot's, each order's player by a notch of their own.
    bool by_the_autopilot = false;
    // A tap of the tiller a degree off the helm's at this tick: a race all but the same.
    std::optional<std::int64_t> tap_at_tick{};
};

// The Racing Simulation race of the order, sailed on the courses from the countdown to its
// end; nothing when the autopilot did not bring it to an end a record keeps.
std::optional<t_race_record> sailed_race(const t_course_image& courses, const t_race_order& order);

// The game's shipped courses.dat, from the data folder given.
t_course_image courses_in(const QString& data_dir);
