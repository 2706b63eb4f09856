/* replay_ghost.cpp: the recorded race stepped as the replay steps it, its clock counted. */
#include "model/replay_ghost.h"

#include "model/game_tick.h"

#include <algorithm>
#include <tuple>

double race_clock_time(std::int32_t clock_seconds, std::int64_t ticks_into_second)
{
    return clock_seconds + static_cast<double>(ticks_into_second) / ticks_a_second;
}

t_replay_ghost::t_replay_ghost(const t_race_record& record, const t_course_image& shipped)
    : sailing_{std::make_unique<t_replay>(record, shipped)}
{
    // The whole race sailed once beforehand: the gaps at the gates are known as the new race
    // reaches them, whichever boat is ahead.
    t_sailing ahead{std::make_unique<t_replay>(record, shipped)};
    std::int32_t passed = ahead.replay->race().gates_passed;
    while (step(ahead)) {
        const t_race& race = ahead.replay->race();
        for (; passed < race.gates_passed; ++passed)
            gate_times_.push_back(race_clock_time(race.clock_seconds, ahead.ticks_into_second));
    }
}

bool t_replay_ghost::step(t_sailing& sailing)
{
    t_race_events events;
    const std::int32_t second = sailing.replay->race().clock_seconds;
    if (!sailing.replay->step(events))
        return false;
    // The clock's second comes at the end of its fourth tick: none of the new second gone yet.
    sailing.ticks_into_second = sailing.replay->race().clock_seconds == second ? sailing.ticks_into_second + 1 : 0;
    return true;
}

void t_replay_ghost::keep_level_with(std::int32_t clock_seconds, std::int64_t ticks_into_second)
{
    auto behind = [&] {
        return std::tuple(sailing_.replay->race().clock_seconds, sailing_.ticks_into_second)
               < std::tuple(clock_seconds, ticks_into_second);
    };
    while (behind() && step(sailing_)) {
    }
}

QPointF t_replay_ghost::position() const
{
    const t_boat& boat = sailing_.replay->race().boat;
    return {boat.x, boat.y};
}

std::int32_t t_replay_ghost::heading() const
{
    return sailing_.replay->race().boat.heading;
}

QSize t_replay_ghost::water() const
{
    return sailing_.replay->race().water;
}
