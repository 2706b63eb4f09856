/* command_line.h: the game's options, read before anything of Qt starts. */
#pragma once

#include "model/fleet.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct t_command_line {
    enum class t_action { play, help, version, verify_replay, error };
    t_action action = t_action::play;
    int demo_course = 0; // a demo race of this course once the game is up; 0 for none
    // The daily race of this day once the game is up, today (by UTC) when it is `today`; and
    // whether the demo's helm sails it.
    static constexpr std::chrono::year_month_day today{};
    std::optional<std::chrono::year_month_day> daily;
    bool demo_of_daily = false;
    std::string record_file; // where the demo's replay is kept; empty for nowhere
    std::string replay_file; // the replay to sail again, for t_action::verify_replay
    std::string watch_file;  // a replay to watch once the game is up; empty for none
    std::string ghost_file;  // a replay to race against once the game is up; empty for none
    std::string server;      // the leaderboards' address for this run only; empty for the settings'

    // The Racing Simulation's rivals for this run, whatever the settings say.
    std::optional<std::int32_t> rivals;
    std::optional<t_skill> skill;
    std::string error;   // one line, for t_action::error
};

// Reads the arguments that follow the program's name. An option's value follows it or is
// joined to it by '='; a value that may be left out is not taken from a following option. Every argument is read before any is acted on: an unknown option, a
// wrong value or an option given twice is an error whatever else is given; otherwise the
// first of --help, --version and --verify-replay is what is done.
t_command_line read_command_line(std::span<char* const> arguments);

// Why --demo's course is not one there is, with own_courses of the player's after the shipped
// ones: one line, as the command line's errors are; empty when it is one, or no demo is asked.
std::string demo_course_fault(int demo_course, int own_courses);

// Why --daily's day is not one the game offers on the day today (UTC): one line, as the
// command line's errors are; empty when it is offered, or no day is named.
std::string daily_day_fault(const std::optional<std::chrono::year_month_day>& daily, std::chrono::year_month_day today);

// "Usage: ..." and a line for each option, ending in a line break.
std::string usage_text();

// The name and version, ending in a line break.
std::string version_text();
