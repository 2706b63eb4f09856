/* autopilot_likeness.cpp: the autopilot asked before each tick of the race sailed again, as the
   demo asks it, and its helm held against the record's. */
#include "model/autopilot_likeness.h"

#include "model/autopilot.h"
#include "model/replay.h"

namespace {
// Of every ten ticks, how many may differ in a race the autopilot sailed: a tap or two of the
// player's own does not make it theirs.
constexpr std::int64_t differing_in_ten = 1;
// The share is weighed from five seconds on: a player differs from the autopilot within them
// (before the gun it holds the boat head to wind), so a player's race costs the server a score
// of the autopilot's steps, not a race of them.
constexpr std::int64_t ticks_before_weighing = 20;
} // namespace

bool sailed_by_autopilot(const t_race_record& record, const t_course_image& shipped)
{
    t_replay replay(record, shipped);
    t_autopilot pilot(replay.race());
    pilot.reset();
    const std::int64_t ticks = replay.ticks();
    // The spinnaker is the player's to set only at Hard; elsewhere the demo leaves it down.
    const bool spinnaker_counts = record.start.difficulty == hard;
    std::int64_t differing = 0;
    std::size_t next_change = 0;
    t_race_events events;
    for (std::int64_t tick = 0; tick < ticks; ++tick) {
        t_helm wanted = pilot.steer();
        const t_boat& boat = replay.race().boat;
        t_helm recorded{boat.boom, boat.jib, boat.commanded_course, boat.spinnaker};
        while (next_change < record.helm.size() && record.helm[next_change].tick <= tick)
            recorded = record.helm[next_change++].helm;
        if (!spinnaker_counts)
            wanted.spinnaker = recorded.spinnaker;
        differing += wanted != recorded;
        if (tick >= ticks_before_weighing && differing * 10 > (tick + 1) * differing_in_ten)
            return false;
        if (!replay.step(events))
            break;
    }
    return ticks > 0 && differing * 10 <= ticks * differing_in_ten;
}
