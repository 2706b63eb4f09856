/* sailed_races.cpp: the window's start of a race, its ticks and its clock seconds, in the order
   the game runs them, with the autopilot at the helm and the recorder fed as the game feeds it. */
#include "sailed_races.h"

#include "model/autopilot.h"
#include "model/game_tick.h"
#include "model/race.h"
#include "model/race_board.h"
#include "model/race_recorder.h"
#include "model/random.h"
#include "model/replay.h"
#include "model/wind.h"

#include <QFile>
#include <algorithm>
#include <array>

t_course_image courses_in(const QString& data_dir)
{
    QFile file(data_dir + QStringLiteral("courses.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    return read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

std::optional<t_race_record> sailed_race(const t_course_image& shipped, const t_race_order& order)
{
    t_race_course course;
    course.shipped_sum = shipped.sum();
    course.own_record = order.own_record;
    course.own_title = order.own_title;
    // A player's course is sailed as the one course of its own image, as level 1.
    const t_course_image courses = order.own_record.empty() ? shipped : own_course_image(course);

    t_random random(order.seed * 7919U + 1);
    t_race race;
    race.game_mode = racing_simulation;
    race.difficulty = order.difficulty;
    race.current_level = order.own_record.empty() ? order.level : 1;
    race.water = QSize(1735, 900);
    new_game_score(race);

    t_race_start start = race_start_of(race);
    start.time_allowed = race.time_allowed;
    start.before_reset = random.state();
    start.course = course;

    t_race_events events;
    reset_race(race, courses, random, events);
    // The board's own wind, as the game sails a race for the boards, unless the order says otherwise.
    new_conditions(race, random, order.conditions_seed.value_or(race_board_of(start, [](QDate) { return std::nullopt; }).conditions_seed));
    start.conditions_seed = random.state().seed;
    set_race_clock(race, random);
    race.cannon_fired = false;
    race.racing = true;

    t_fleet fleet;
    t_race_recorder recorder;
    recorder.begin(start, race, fleet, 1'760'000'000'000LL + order.seed);
    t_autopilot pilot(race);
    pilot.reset();
    std::int64_t now = 5'000'000 + std::int64_t{order.seed} * 1'000;
    for (std::int64_t tick = 0; tick < most_recorded_ticks; ++tick) {
        if (order.stop_after_ticks && tick == *order.stop_after_ticks) {
            recorder.stop(race, fleet);
            break;
        }
        t_helm helm = pilot.steer();
        if (!order.by_the_autopilot) {
            // Each seed's player trims a little otherwise, so that two players sail two races.
            constexpr std::array<std::int32_t, 5> nudges = {1, -1, 2, -2, 3};
            helm.boom = std::clamp(helm.boom + nudges[order.seed % nudges.size()], 5, 70); // the boom's range
        }
        if (order.tap_at_tick == tick)
            ++helm.course;
        race.boat.boom = helm.boom;
        race.boat.jib = helm.jib;
        race.boat.commanded_course = helm.course;
        race.boat.spinnaker = helm.spinnaker;
        recorder.tick(now, race, random);
        events.clear();
        game_tick(race, fleet, now, random, events);
        recorder.tick_done(race, fleet);
        if (!race.racing)
            break;
        if (clock_second_due(race)) {
            race_clock_second(race, events);
            recorder.clock_second(race, fleet);
            if (!race.racing)
                break;
        }
        now += game_tick_ms;
    }
    return recorder.take();
}
