/* replay_ghost.h: a recorded race sailed again beside a new one by the game's own steps, tick
   by tick, kept level with it by the race clock. */
#pragma once

#include "model/replay.h"

#include <QPointF>
#include <QSize>
#include <cstdint>
#include <memory>
#include <vector>

// Where a race stands on its clock: the second shown and the ticks sailed since it came, a
// quarter of a second each (the fourth brings the next second, or ends the race in this one).
double race_clock_time(std::int32_t clock_seconds, std::int64_t ticks_into_second);

class t_replay_ghost {
public:
    // The record must be one replay_fault finds nothing wrong with.
    t_replay_ghost(const t_race_record& record, const t_course_image& shipped);

    // Steps on until the recorded race's clock stands where the new race's does, or its
    // ticks run out; never back.
    void keep_level_with(std::int32_t clock_seconds, std::int64_t ticks_into_second);

    // Where the boat is and its heading (degrees, as the boat's), on the water it was sailed on.
    QPointF position() const;
    std::int32_t heading() const;
    QSize water() const;

    // When it passed each gate of its course, from the start line to the finish, on the clock.
    const std::vector<double>& gate_times() const { return gate_times_; }

private:
    struct t_sailing {
        std::unique_ptr<t_replay> replay;
        std::int64_t ticks_into_second = 0;
    };
    static bool step(t_sailing& sailing);

    t_sailing sailing_;
    std::vector<double> gate_times_;
};
