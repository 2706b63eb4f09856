/* own_courses.cpp: offering, choosing and keeping records of the player's own courses. */
#include "shell/game/own_courses.h"

#include "model/course_verdict.h"
#include "model/daily_course.h"
#include "model/replay.h"
#include "records/own_course_times.h"
#include "records/player_courses.h"
#include "shell/game/game.h"
#include "shell/game/records_kept.h"

namespace {

// Has the plan sailed on trial at first_level, the level race_own_course also sets, and remembers
// the answer by content. A course moved within the player's file keeps its answer, and a failure
// is remembered like a success.
bool sails(t_game& game, const t_course_plan& plan, const std::string& key)
{
    const auto known = game.own_course_sails.find(key);
    if (known != game.own_course_sails.end())
        return known->second;
    const bool finished = try_course(image_of(plan), first_level, trial_waters(game.water_size())).finished();
    game.own_course_sails.emplace(key, finished);
    return finished;
}

// Guards the record tables, which are indexed by level - 1: a level outside the shipped range
// would read beyond them.
bool on_shipped_course(const t_game& game)
{
    return game.race.current_level >= first_level && game.race.current_level <= last_level;
}

} // namespace

std::vector<t_offered_course> offered_own_courses(t_game& game)
{
    std::vector<t_offered_course> offered;
    const t_player_courses read = read_player_courses_file(game.program_dir + player_courses_file_name);
    // The number is the place in the file, counted from 1, and courses that fail the trial still
    // use theirs up: if the second of three fails, 1 and 3 are offered.
    for (std::size_t i = 0; i < read.plans.size(); ++i)
        if (sails(game, read.plans[i], content_key(read.plans[i])))
            offered.push_back({static_cast<int>(i) + 1, read.plans[i], {}});
    return offered;
}

std::optional<t_offered_course> offered_own_course(t_game& game, int number)
{
    // The list is this call's own, so the match can be moved out of it. A course that does not
    // finish its trial is not found, even if its number is in the file.
    for (t_offered_course& course : offered_own_courses(game))
        if (course.number == number)
            return std::move(course);
    return std::nullopt;
}

std::optional<t_offered_course> course_of_replay(t_game& game, const t_race_course& course)
{
    std::optional<t_course_plan> plan = own_course_plan(course);
    if (!plan)
        return std::nullopt;
    // The key is taken before the plan is moved into the result. Matching by content finds the
    // course wherever it now stands in the file; of duplicates, the first gives the number.
    const std::string key = content_key(*plan);
    const t_player_courses read = read_player_courses_file(game.program_dir + player_courses_file_name);
    for (std::size_t i = 0; i < read.plans.size(); ++i)
        if (content_key(read.plans[i]) == key)
            return t_offered_course{static_cast<int>(i) + 1, std::move(*plan), {}};
    // A course not in the player's file is told apart by its title alone: one that names a daily
    // race's day gets 0, any other course_from_elsewhere.
    const bool daily = daily_race_day(course.own_title).has_value();
    return t_offered_course{daily ? 0 : course_from_elsewhere, std::move(*plan), {}};
}

void race_own_course(t_game& game, const t_offered_course& course)
{
    // Read before current_level is overwritten. From shipped level 12, 12 is stored and
    // current_level becomes first_level; choosing a second own course then finds the stored 12,
    // not first_level.
    const std::int32_t shipped = shipped_level(game);
    game.own_course = t_own_course{course.number, course.plan, content_key(course.plan), image_of(course.plan), shipped,
                                   course.wind_seed};
    game.race.current_level = first_level;
}

// The reset drops the stored shipped level, so a caller going back to it must fetch it with
// shipped_level beforehand.
void race_shipped_course(t_game& game, std::int32_t level)
{
    game.own_course.reset();
    game.race.current_level = level;
}

std::int32_t shipped_level(const t_game& game)
{
    return game.own_course ? game.own_course->shipped_level : game.race.current_level;
}

// The reference points into the game and is good only until another course is chosen.
const t_course_image& race_course_image(const t_game& game)
{
    return game.own_course ? game.own_course->image : game.courses;
}

QString race_course_number(const t_game& game)
{
    if (!game.own_course)
        return {};
    // 0 and course_from_elsewhere are markers, not places in the player's file, so they must be
    // caught before the default turns the number into one to show.
    switch (game.own_course->number) {
    case 0:
        return QStringLiteral("Daily");
    case course_from_elsewhere:
        return QStringLiteral("Other");
    default:
        return QString::number(own_course_number(game.own_course->number));
    }
}

QString race_course_title(const t_game& game)
{
    return game.own_course ? QString::fromStdString(game.own_course->plan.title) : level_title(game.race.current_level);
}

const t_best_time_list* race_best_times(const t_game& game, t_difficulty difficulty)
{
    const std::size_t d = index_of(difficulty);
    // The own course is asked about first because it is raced with current_level at first_level;
    // by level alone, its times would be mixed with those of the first shipped course.
    if (game.own_course) {
        const auto kept = game.records.own_times.find(game.own_course->key);
        static const t_course_times fresh;
        // A course without times yet gets the shared empty lists, which are static so that the
        // pointer outlives the call. Null is thus left to mean a level outside the shipped range.
        return &(kept == game.records.own_times.end() ? fresh : kept->second).lists[d];
    }
    if (!on_shipped_course(game))
        return nullptr;
    return &game.records.best_times[d][static_cast<std::size_t>(game.race.current_level - 1)];
}

const t_ghost_track* race_best_run(const t_game& game, t_difficulty difficulty)
{
    const std::size_t d = index_of(difficulty);
    if (game.own_course) {
        const auto kept = game.records.own_times.find(game.own_course->key);
        // Unlike the times, a missing entry gives null here, so callers must test the pointer for
        // own courses too.
        return kept == game.records.own_times.end() ? nullptr : &kept->second.tracks[d];
    }
    if (!on_shipped_course(game))
        return nullptr;
    return &game.records.ghosts[d][static_cast<std::size_t>(game.race.current_level - 1)];
}

bool change_race_best_times(t_game& game, const t_best_time_change& change)
{
    if (game.own_course)
        return change_own_times(game, {game.own_course->key, change});
    // Off the shipped levels this is false and change_best_times is not called.
    return on_shipped_course(game) && change_best_times(game, change);
}
