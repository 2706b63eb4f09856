/* own_courses.h: the player's own courses raced in the Racing Simulation: which are offered,
   the one being raced in place of a shipped course, and the records of the race's course
   wherever they are kept. */
#pragma once

#include "model/mode_and_difficulty.h"
#include "model/course_file.h"
#include "model/course_plan.h"
#include "model/race_record.h"
#include "records/hi_scores.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct t_game;
struct t_ghost_track;
struct t_best_time_change;

// The player's course raced: sailed as the one course of its own image, in the first level's
// wind, as the editor's trial sails it. The shipped level chosen before it is the game's level
// again once the player leaves it.
struct t_own_course {
    int number = 1; // its place in the player's courses file, from 1; 0 for a daily race
    t_course_plan plan;
    std::string key;
    t_course_image image;
    std::int32_t shipped_level = 1;
    // The daily race's wind: the same shifts and gusts for every player that day.
    std::optional<std::uint32_t> wind_seed;
};

// Own courses follow the shipped ones in the course numbers the player is shown.
inline constexpr int own_course_number(int number)
{
    return 70 + number;
}
// The number of a course that came in a replay from elsewhere, not in the player's file.
inline constexpr int course_from_elsewhere = -1;

struct t_offered_course {
    int number = 1; // its place in the file, from 1; 0 for a daily race
    t_course_plan plan;
    std::optional<std::uint32_t> wind_seed; // a daily race's
};
// The player's courses the autopilot finishes, in the order of their file. Each course's
// trial is sailed once a game, on the two default waters and the game's own.
std::vector<t_offered_course> offered_own_courses(t_game& game);
std::optional<t_offered_course> offered_own_course(t_game& game, int number);
// The course a replay's race was sailed on, when it was not a shipped one: numbered as the
// player's course of the same content, a daily race's, or one from elsewhere.
std::optional<t_offered_course> course_of_replay(t_game& game, const t_race_course& course);

// From the next race on, the player's course, or the shipped course of a level.
void race_own_course(t_game& game, const t_offered_course& course);
void race_shipped_course(t_game& game, std::int32_t level);
// The shipped level the game is at, also while an own course is raced.
std::int32_t shipped_level(const t_game& game);

const t_course_image& race_course_image(const t_game& game);
// The course's number as the information panel shows it, when it is not the level's: "71" on,
// or "Daily"; empty on a shipped course.
QString race_course_number(const t_game& game);
// The title drawn on the water.
QString race_course_title(const t_game& game);

// The race's course's best times and best run at a difficulty; nothing when the race is on no
// course that keeps them.
const t_best_time_list* race_best_times(const t_game& game, t_difficulty difficulty);
const t_ghost_track* race_best_run(const t_game& game, t_difficulty difficulty);
// A time placed on the race's course's list, or the list cleared, on disc at once.
bool change_race_best_times(t_game& game, const t_best_time_change& change);
