/* race_record.h: a race as the player sailed it, kept so that it can be sailed again exactly:
   how it started, the time of every game tick, the helm as each tick found it, and what came
   between the ticks. */
#pragma once

#include "model/autopilot.h"
#include "model/fleet.h"
#include "model/random.h"

#include <QSize>
#include <cstdint>
#include <string>
#include <vector>

// The course a race was sailed on: a course of the shipped file, known by the file's sum, or
// one of the player's own, kept whole.
struct t_race_course {
    std::uint32_t shipped_sum = 0;
    std::vector<std::uint8_t> own_record; // as the course image holds it; empty for a shipped course
    std::string own_title;
    bool operator==(const t_race_course&) const = default;
};

// What a race starts from, before its reset: the game around it and the generator's places.
struct t_race_start {
    t_game_mode game_mode = arcade_game;
    t_difficulty difficulty = easy;
    std::int32_t level = 1;
    QSize water;
    std::int32_t score = 0;
    std::int32_t boats_left = 0;
    std::int32_t next_boat_score = 0;
    std::int64_t last_round_time = 0;
    // As the race before left it: the rivals take a copy of the race before its clock is set.
    std::int32_t time_allowed = 0;
    t_random_state before_reset;      // the hazards are placed from here
    std::uint32_t conditions_seed = 0; // and the race's own draws start from here
    std::int32_t rivals = 0;
    t_skill skill = t_skill::club;
    bool demo = false;
    t_race_course course;
    bool operator==(const t_race_start&) const = default;
};

// The helm as a tick found it, where it differed from the tick before.
struct t_helm_change {
    std::int64_t tick = 0; // the tick's index, from 0
    t_helm helm;
    bool operator==(const t_helm_change&) const = default;
};

enum class t_race_mark_kind : std::uint8_t {
    clock_second, // the race clock's second: kept by older records, the clock now counts the ticks
    cannon,       // the Arcade cannon, timed by the real clock, in the second before
    pause,
    resume,
    stop,         // Stop Racing, or the window closed, while the race was on
    water,        // the water grew (the window was made larger)
};
inline constexpr int race_mark_kinds = 6;

// Something that came between the ticks, in the order it came; tick is the number of ticks
// stepped before it.
struct t_race_mark {
    t_race_mark_kind kind = t_race_mark_kind::clock_second;
    std::int64_t tick = 0;
    QSize water; // for t_race_mark_kind::water
    bool operator==(const t_race_mark&) const = default;
};

enum class t_race_end_kind : std::uint8_t { unfinished, finished, out_of_race, stopped };

// How the race ended, as it ended, for a list of races that does not sail each again.
struct t_race_summary {
    t_race_end_kind end = t_race_end_kind::unfinished;
    std::int32_t clock_seconds = 0;
    std::int32_t time_allowed = 0;
    std::int32_t score = 0;
    std::int32_t gates_passed = 0;
    std::int32_t leg_count = 0;
    bool operator==(const t_race_summary&) const = default;
};

// The version of the rules a race is sailed under: raised with every change to the model that
// makes a recorded race sail otherwise, so that a race is only ever sailed again under its own.
inline constexpr std::uint16_t rules_version = 2;

struct t_race_record {
    std::int64_t recorded_at = 0; // when the race began, in milliseconds since 1970 (UTC)
    std::uint16_t rules = rules_version;
    t_race_start start;
    // The generator's draws from the conditions' seed to the first tick: the race's start
    // makes them all, so a record must hold what the start draws.
    std::uint64_t draws_before_first_tick = 0;
    // The game's time each tick was stepped at: the first's, then a quarter of a second apart.
    std::vector<std::int64_t> tick_times;
    std::vector<t_helm_change> helm;
    std::vector<t_race_mark> marks;
    std::uint64_t start_digest = 0; // race_digest of the race and its fleet before the first tick
    std::uint64_t final_digest = 0; // and after the last thing recorded
    t_race_summary summary;
    bool operator==(const t_race_record&) const = default;
};

// A race runs on at most for this long; a longer one is not kept.
inline constexpr std::int64_t most_recorded_ticks = 4LL * 3 * 3600;
// Never more between a seed and a race's start than this; more is no race of the game.
inline constexpr std::uint64_t most_draws_before_start = 1ULL << 24;

// How a race ended: stopped (Stop Racing while it was on) or as its own fields show.
t_race_summary race_summary(const t_race& race, bool stopped);
