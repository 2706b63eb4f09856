/* demo_narration.cpp: the demo's helm in words. */
#include "shell/session/demo_narration.h"

#include "model/course.h"
#include "model/geometry.h"
#include "model/race.h"
#include "model/sail_model.h"

#include <cmath>

namespace {
// Angles of 80 to 120 inclusive lie between the two limits and are told as reaching.
constexpr std::int32_t beating_below = 80;  // degrees off the wind
constexpr std::int32_t running_above = 120;
constexpr std::int32_t turning_through = 20; // heading this far from the course: still turning

// +1 when the wind comes over the port side for this heading (port tack), -1 starboard, 0 dead
// head to wind or downwind.
int tack_of(std::int32_t heading, std::int32_t wind_dir)
{
    // The remainder in C++ keeps the sign of a negative difference, hence the added 360. Heading
    // 350 with the wind at 10 gives 340, so -1; heading 10 with the wind at 350 gives -340, then
    // 20, so +1.
    const std::int32_t off = ((heading - wind_dir) % 360 + 360) % 360;
    return off == 0 || off == 180 ? 0 : off < 180 ? 1 : -1;
}

// Zero would come out as starboard, so the caller rules it out first.
QString tack_name(int tack)
{
    return tack > 0 ? QStringLiteral("port") : QStringLiteral("starboard");
}
}

// The first case that fits is told, so the order matters: a turn hides the mark being rounded, and
// a mark hides the point of sailing.
QString demo_narration(const t_race& race)
{
    const t_boat& boat = race.boat;
    if (!race.cannon_fired && race.gates_passed == 0)
        return QStringLiteral("Waiting head to wind for the cannon");
    // Gate 0 is the start and gate leg_count the finish, so with 4 legs the race is over once 5
    // gates are passed.
    if (race.gates_passed > race.leg_count)
        return QStringLiteral("Finished: head to wind, sails free");
    const std::int32_t heading_angle = wind_angle_between(boat.heading, race.wind_dir);
    const std::int32_t course_angle = wind_angle_between(boat.commanded_course, race.wind_dir);
    const int from = tack_of(boat.heading, race.wind_dir), to = tack_of(boat.commanded_course, race.wind_dir);
    // A turn counts only if it changes the side the wind comes over and has more than 20 degrees
    // to go. The two wind angles then add up to the arc through the wind's eye: 45 and 45 make 90,
    // under 180, a tack; 150 and 150 make 300, a gybe.
    if (wind_angle_between(boat.heading, boat.commanded_course) > turning_through && from != 0 && to != 0
        && from != to)
        return (heading_angle + course_angle < 180 ? QStringLiteral("Tacking onto ") : QStringLiteral("Gybing onto "))
               + tack_name(to);
    const std::int32_t next = race.gates_passed;
    // Leaves out the start and the finish, which are not rounded.
    if (next > 0 && next < race.leg_count) {
        const t_gate& mark = race.gates[static_cast<std::size_t>(next)];
        if (get_dist(boat.x, boat.y, mark.x, mark.y) < 1.5 * get_outer_dist(race))
            return QStringLiteral("Rounding mark %1 \u2014 keep it on your %2")
                .arg(next)
                .arg(mark.starboard ? QStringLiteral("right") : QStringLiteral("left"));
    }
    // Only the sails the difficulty gives are spoken of.
    const QString jib = race.difficulty >= medium ? QStringLiteral(", jib %1").arg(boat.jib) : QString();
    if (heading_angle < beating_below)
        return QStringLiteral("Beating: %1\u00b0 off the wind, boom %2").arg(heading_angle).arg(boat.boom) + jib;
    if (heading_angle <= running_above)
        return QStringLiteral("Reaching: %1\u00b0 off the wind, boom %2").arg(heading_angle).arg(boat.boom) + jib;
    // Here the spinnaker is told in place of the jib.
    if (race.difficulty >= hard)
        return QStringLiteral("Running: spinnaker %1, boom %2")
            .arg(boat.spinnaker ? QStringLiteral("up") : QStringLiteral("down"))
            .arg(boat.boom);
    return QStringLiteral("Running: boom %1").arg(boat.boom) + jib;
}
