/* reader_checks.h: what every reader of a file or a typed number must hold to, for any bytes.
   The fuzz targets and the corpus replay in the test suite run the same checks. */
#pragma once

#include <span>
#include <string>
#include <string_view>

// Each check feeds the bytes to one reader and returns what went wrong, or "" when all held.
using t_reader_check = std::string (*)(std::string_view bytes);

std::string check_course_file(std::string_view bytes);
// The player's own courses: read, written and read again to the same courses.
std::string check_player_courses(std::string_view bytes);
// The first line says what to write, "[section]key=value"; the rest is the settings file.
std::string check_ini_file(std::string_view bytes);
std::string check_hi_scores(std::string_view bytes);
std::string check_best_times(std::string_view bytes);
std::string check_ghosts(std::string_view bytes);
// The records of the player's own courses, by each course's content.
std::string check_own_times(std::string_view bytes);
std::string check_saved_games(std::string_view bytes);
std::string check_wave_header(std::string_view bytes);
std::string check_int_text(std::string_view bytes);
// A replay: read, written and read again to the same record, and nothing read that no race records.
std::string check_replay_file(std::string_view bytes);

struct t_named_check {
    const char* name; // also the folder of its corpus
    t_reader_check check;
};

inline constexpr t_named_check reader_checks[] = {
    {"course_file", check_course_file}, {"ini_file", check_ini_file},         {"hi_scores", check_hi_scores},
    {"best_times", check_best_times},   {"saved_games", check_saved_games}, {"wave_header", check_wave_header},
    {"int_text", check_int_text},       {"ghosts", check_ghosts},         {"player_courses", check_player_courses},
    {"own_times", check_own_times},
    {"replay_file", check_replay_file},
};
