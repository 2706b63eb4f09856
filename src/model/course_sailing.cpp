/* course_sailing.cpp: a race sailed by the autopilot, or by a rival of a skill, to its end. */
#include "model/course_sailing.h"

#include "model/autopilot.h"
#include "model/course.h"
#include "model/game_tick.h"
#include "model/race.h"
#include "model/random.h"
#include "platform/clock.h"

#include <memory>

namespace {

// The arcade race has no countdown in this loop: its cannon fires on tick 20 exactly, while the
// simulation's fires when clock_seconds comes up to 0.
constexpr int arcade_cannon_ticks = 20;

// A mine's message: a hit, or a buoy destroyed by a creeping mine.
bool mine_message(const QString& message)
{
    return message.contains(QLatin1String("mine"), Qt::CaseInsensitive);
}

std::string outcome_of(const QString& message)
{
    // Mines are tested before buoys because a mine's message may speak of a buoy as well. In the
    // other order, a buoy destroyed by a mine would be reported as "buoy hit".
    if (mine_message(message))
        return message.toStdString();
    return message.startsWith(QLatin1String("Out of bounds")) ? "out of bounds"
           : message.contains(QLatin1String("buoy"))         ? "buoy hit"
           : message.startsWith(QLatin1String("Capsized"))   ? "capsized"
                                                             : message.toStdString();
}

} // namespace

t_sailed sail_course(const t_sailing& s)
{
    // Game time is made from the seed and not read from the real clock, so a seed gives the same
    // race again: seed 0 starts at 1,000,000, seed 1 at 8,777,777.
    std::int64_t now = 1'000'000 + s.seed * 7'777'777LL;
    // The hazards are placed before the race reseeds the generator from the clock.
    t_random random(static_cast<std::uint32_t>(s.seed) + 1);
    t_race race;
    race.water = s.water;
    race.game_mode = s.arcade ? arcade_game : racing_simulation;
    race.difficulty = s.difficulty;
    race.current_level = s.level;

    // The race's reset and start, as the window does them.
    t_race_events events;
    new_game_score(race);
    reset_race(race, *s.image, random, events);
    new_conditions(race, random, t_settable_clock(now).time_of_day_ms());
    race.cannon_fired = false;
    // A negative clock is the countdown. If the draw is 15, it starts at -45 and reaches 0, and
    // with it the cannon, after 45 counted seconds.
    race.clock_seconds = race.time_allowed = -(30 + random.random(60));
    race.racing = true;
    t_autopilot pilot(race);
    pilot.reset();
    t_fleet no_rivals;
    std::unique_ptr<t_rival> rival;
    if (s.skill) {
        double x = 0, y = 0;
        get_start_pos(race, x, y);
        // Each seed a rival of another number: the fleet's helmsmen differ a little.
        rival = std::make_unique<t_rival>(s.seed % most_rivals + 1, *s.skill, race, QPointF(x, y));
    }

    t_sailed result;
    // The allowance depends on the wind speed, so it is worked out only once new_conditions has
    // set the wind. It is reported in both modes but ends a race only in the arcade one.
    result.allowed = arcade_time_allowed(get_tot_dist(race), race.wind_speed);
    long long start_tick = -1;
    // The race is passed in because with a rival the boat that sailed is the one in rival->race(),
    // while the one in race has stayed at its start.
    auto ended = [&](const t_race& sailed, std::string outcome) {
        result.outcome = std::move(outcome);
        result.gates_passed = sailed.gates_passed;
        result.leg_count = sailed.leg_count;
        result.cause = sailed.out_cause;
        result.end = QPointF(sailed.boat.x, sailed.boat.y);
        return result;
    };
    for (long long tick = 1;; ++tick) {
        // With hands_off_ticks at 40, ticks 1 to 40 are sailed and the 41st ends the race before
        // anything moves.
        if (s.hands_off_ticks > 0 && tick > s.hands_off_ticks)
            return ended(race, "still racing");
        // With a rival aboard, race supplies just the wind, the clock and the cannon. The rival
        // copies them at each step, so a cannon set at the end of this tick reaches it on the
        // next. The player's half of the loop is skipped.
        if (rival) {
            events.clear();
            step_wind(race, now, random, events);
            rival->step(race, now, tick, race.clock_seconds);
            result.ticks = tick;
            const t_race& sailed = rival->race();
            if (s.each_tick)
                s.each_tick(sailed, tick);
            if (start_tick < 0 && sailed.gates_passed > 0)
                start_tick = tick;
            if (rival->finished()) {
                result.seconds = static_cast<double>(tick - start_tick) / ticks_a_second;
                return ended(sailed, "finished");
            }
            if (rival->out())
                return ended(sailed, out_cause_words(*sailed.out_cause).toStdString());
            if (tick % ticks_a_second == 0 && ++race.clock_seconds > racing_time_limit)
                return ended(sailed, "timed out");
            if (race.clock_seconds == 0)
                race.cannon_fired = true;
            now += game_tick_ms;
            continue;
        }
        if (s.hands_off_ticks == 0) {
            t_helm helm = pilot.steer();
            if (s.alter_helm)
                s.alter_helm(race, helm);
            race.boat.commanded_course = helm.course;
            race.boat.boom = helm.boom;
            race.boat.jib = helm.jib;
            race.boat.spinnaker = helm.spinnaker;
        }
        const std::int32_t score_before = race.score;
        const std::int32_t gates_before = race.gates_passed;
        events.clear();
        game_tick(race, no_rivals, now, random, events);
        // A score change counts as flotsam only on a tick that passes no gate, since otherwise it
        // could not be told from what the gate brought.
        if (race.gates_passed == gates_before)
            result.flotsam_points += race.score - score_before;
        result.ticks = tick;
        if (s.each_tick)
            s.each_tick(race, tick);
        if (start_tick < 0 && race.gates_passed > 0)
            start_tick = tick;
        // Gates run from 0, the start, to leg_count, the finish, so a course of 3 legs has 4 gates
        // and is finished at gates_passed 4. This is tested before racing, so a finish on the tick
        // that stops the race still counts.
        if (race.gates_passed > race.leg_count) {
            result.seconds = static_cast<double>(tick - start_tick) / ticks_a_second;
            return ended(race, "finished");
        }
        if (!race.racing) {
            std::string outcome;
            for (const t_race_event& e : events)
                if (e.kind == t_race_event_kind::out_of_race) {
                    outcome = outcome_of(e.text);
                    result.lost_to_a_mine = mine_message(e.text);
                }
            return ended(race, outcome);
        }
        if (s.arcade) {
            if (tick == arcade_cannon_ticks)
                race.cannon_fired = true;
            if (start_tick >= 0 && (tick - start_tick) / 4 > result.allowed)
                return ended(race, "timed out");
            if (tick > std::int64_t{ticks_a_second} * racing_time_limit)
                return ended(race, "never started");
        } else {
            // The clock moves only on whole seconds, as && skips the increment on other ticks. The
            // countdown does not use up the limit: the race times out when the clock reaches 7201.
            if (tick % ticks_a_second == 0 && ++race.clock_seconds > racing_time_limit)
                return ended(race, "timed out");
            if (race.clock_seconds == 0)
                race.cannon_fired = true;
        }
        now += game_tick_ms;
    }
}
