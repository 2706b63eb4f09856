/* corpus_races.cpp: the window's start of a race, its ticks and its clock seconds, in the order
   the game runs them, with the autopilot at the helm and the recorder fed as the game feeds it. */
#include "corpus_races.h"

#include "model/autopilot.h"
#include "model/course_generator.h"
#include "model/course_plan.h"
#include "model/daily_course.h"
#include "model/fleet.h"
#include "model/game_tick.h"
#include "model/levels.h"
#include "model/race.h"
#include "model/race_recorder.h"
#include "model/random.h"
#include "model/replay.h"
#include "model/wind.h"

#include <QDate>
#include <array>

namespace {

// Indexed together with difficulty_names, so both arrays must keep the same order or a race's name
// will contradict its difficulty.
constexpr std::array<t_difficulty, 3> difficulties = {easy, medium, hard};
constexpr std::array<const char*, 3> difficulty_names = {"easy", "medium", "hard"};
// The Arcade Game's cannon, this many seconds into the clock.
constexpr std::int32_t arcade_cannon_second = 5;

std::string two_digits(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::vector<std::uint8_t> record_of(const t_course_plan& plan)
{
    // Only the first length bytes of the image's data are kept, so the record carries no unused
    // tail.
    const t_course_image image = image_of(plan);
    return {image.data.begin(), image.data.begin() + static_cast<std::ptrdiff_t>(image.length)};
}

} // namespace

std::vector<t_corpus_race> corpus_races()
{
    std::vector<t_corpus_race> races;
    auto course = [&](int level, std::size_t d) {
        t_corpus_race r;
        r.name = "course-" + two_digits(level) + "-" + difficulty_names[d];
        r.level = level;
        r.difficulty = difficulties[d];
        // d stays below 3, so no two of these races share a seed: level 12 at hard gives 12 * 3 +
        // 2 = 38.
        r.seed = static_cast<std::uint32_t>(level * 3 + d);
        races.push_back(r);
    };
    for (int level = first_level; level <= last_level; ++level)
        for (std::size_t d = 0; d < difficulties.size(); ++d)
            course(level, d);

    struct t_fleet_race {
        int level;
        t_difficulty difficulty;
        int rivals;
        t_skill skill;
        const char* skill_name;
    };
    for (const t_fleet_race& f : {t_fleet_race{12, medium, 3, t_skill::novice, "novice"},
                                  t_fleet_race{25, hard, most_rivals, t_skill::club, "club"},
                                  t_fleet_race{44, easy, 2, t_skill::expert, "expert"}}) {
        t_corpus_race r;
        r.name = "rivals-" + two_digits(f.level) + "-" + f.skill_name;
        r.level = f.level;
        r.difficulty = f.difficulty;
        r.seed = static_cast<std::uint32_t>(500 + f.level);
        r.rivals = f.rivals;
        r.skill = f.skill;
        // A whole race ignores the caller's most_ticks in sail_corpus_race.
        r.whole = true;
        races.push_back(r);
    }
    for (const int level : {15, 45, 65}) {
        t_corpus_race r;
        r.name = "arcade-" + two_digits(level);
        r.mode = arcade_game;
        r.level = level;
        r.difficulty = hard;
        r.seed = static_cast<std::uint32_t>(700 + level);
        r.whole = true;
        races.push_back(r);
    }
    // When no daily course comes back for this fixed date, the race is left out and the list is
    // one shorter.
    if (const std::optional<t_daily_course> daily = daily_course_of(QDate(2026, 12, 18))) {
        t_corpus_race r;
        r.name = "daily-2026-12-18";
        r.difficulty = medium;
        r.seed = 900;
        r.own_record = record_of(daily->plan);
        r.own_title = daily->plan.title;
        // The wind comes from the daily course's own seed, while r.seed still drives the other
        // random draws.
        r.conditions_seed = daily->wind_seed;
        r.whole = true;
        races.push_back(r);
    }
    t_course_plan own = generate_course(20261218);
    own.title = "Round the bay and home";
    t_corpus_race r;
    r.name = "own-course";
    r.difficulty = hard;
    r.seed = 901;
    r.own_record = record_of(own);
    r.own_title = own.title;
    r.whole = true;
    races.push_back(r);
    return races;
}

// One random generator runs through the reset, the conditions, the clock and every tick, and time
// is simulated, so the result depends on the order and not on the machine's clock. Moving a call
// that draws from the generator changes all that follows it.
std::optional<t_race_record> sail_corpus_race(const t_course_image& shipped, const t_corpus_race& order,
                                              std::int64_t most_ticks)
{
    t_race_course course;
    course.shipped_sum = shipped.sum();
    course.own_record = order.own_record;
    course.own_title = order.own_title;
    // A player's course is sailed as the one course of its own image, as level 1.
    const t_course_image courses = order.own_record.empty() ? shipped : own_course_image(course);
    const bool arcade = order.mode == arcade_game;

    // The product is unsigned and may wrap. Seed 38 starts the generator at 38 * 7919 + 1 =
    // 300923.
    t_random random(order.seed * 7919U + 1);
    t_race race;
    race.game_mode = order.mode;
    race.difficulty = order.difficulty;
    race.current_level = order.own_record.empty() ? order.level : 1;
    race.water = QSize(1735, 900);
    new_game_score(race);

    t_race_start start = race_start_of(race);
    start.time_allowed = race.time_allowed;
    // Must be taken before reset_race, which is handed the generator, so that the record holds the
    // state the reset began from.
    start.before_reset = random.state();
    start.course = course;

    // As the window resets a race, then starts it.
    t_race_events events;
    reset_race(race, courses, random, events);
    // Without a seed of its own a race derives one: seed 38 gives 36,038,000.
    new_conditions(race, random, order.conditions_seed.value_or(36'000'000U + order.seed * 1'000U));
    // Read straight after new_conditions, before set_race_clock is handed the generator.
    start.conditions_seed = random.state().seed;
    t_fleet fleet;
    if (!arcade && order.rivals > 0) {
        // The record keeps the count place_rivals returns, not the count asked for. An arcade race
        // never gets here.
        start.rivals = place_rivals(fleet, race, order.rivals, order.skill);
        start.skill = order.skill;
    }
    set_race_clock(race, random);
    race.cannon_fired = false;
    race.racing = true;

    t_race_recorder recorder;
    // The start must be fully filled in by now, and the race already marked as racing. The time
    // stamp is a fixed base plus the seed, so repeated runs give the same one.
    recorder.begin(start, race, fleet, 1'766'016'000'000LL + order.seed);
    t_autopilot pilot(race);
    pilot.reset();
    std::int64_t now = 5'000'000 + std::int64_t{order.seed} * 1'000;
    // This limit binds whole races too.
    for (std::int64_t tick = 0; tick < most_recorded_ticks; ++tick) {
        // Tested before the tick is sailed, so exactly most_ticks ticks have run when the recorder
        // is told to stop.
        if (tick == most_ticks && !order.whole) {
            recorder.stop(race, fleet);
            break;
        }
        const t_helm helm = pilot.steer();
        race.boat.boom = helm.boom;
        race.boat.jib = helm.jib;
        race.boat.commanded_course = helm.course;
        race.boat.spinnaker = helm.spinnaker;
        // Comes after the helm is set and before game_tick, so the recorder sees this tick's
        // commands along with the race and generator as they stand before the tick changes them.
        recorder.tick(now, race, random);
        events.clear();
        game_tick(race, fleet, now, random, events);
        recorder.tick_done(race, fleet);
        // A race that ends within the tick leaves after tick_done, so its last tick is recorded
        // but no clock second follows.
        if (!race.racing)
            break;
        if (clock_second_due(race)) {
            const bool out_of_time = race_clock_second(race, events);
            const std::int64_t second = race.ticks / ticks_a_second;
            // The arcade cannon goes by seconds elapsed, ticks / ticks_a_second, and the others by
            // the race clock reaching 0. A race out of time fires none. The flag is set before
            // recorder.clock_second, which therefore sees it.
            if (!out_of_time && (arcade ? second == arcade_cannon_second : race.clock_seconds == 0))
                race.cannon_fired = true;
            recorder.clock_second(race, fleet);
            if (!race.racing)
                break;
        }
        now += game_tick_ms;
    }
    return recorder.take();
}
