/* course_sailing.h: one race sailed headless by the autopilot from the countdown to its end,
   as the window would sail it: for the course checker and the editor's trial. */
#pragma once

#include "model/autopilot.h"
#include "model/course_file.h"
#include "model/fleet.h"
#include "model/out_of_race_cause.h"

#include <QPointF>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct t_race;

// The two waters a game opens on: its large window's and its small one's.
inline const QSize large_water{1735, 900};
inline const QSize small_water{839, 630};
// The Racing Simulation's longest race, in seconds.
inline constexpr int racing_time_limit = 7200;

struct t_sailing {
    const t_course_image* image = nullptr;
    int level = 1;
    t_difficulty difficulty = easy;
    QSize water = large_water;
    int seed = 0;
    bool arcade = false;
    // > 0: nobody at the helm, the boat left at its start trim and heading for that many ticks.
    long long hands_off_ticks = 0;
    // A rival of this skill sails from the start instead, in the race's wind.
    std::optional<t_skill> skill;
    // Called after every tick with the race (the rival's when one sails).
    std::function<void(const t_race&, long long tick)> each_tick;
    // Given the autopilot's helm before every tick, to change: the race sailed with a fault.
    std::function<void(const t_race&, t_helm&)> alter_helm;
};

struct t_sailed {
    std::string outcome; // finished, out of bounds, buoy hit, capsized, timed out, or a mine's message
    double seconds = 0;  // from the start line to the finish
    std::int32_t allowed = 0; // the Arcade allowance for the course in this wind
    long long ticks = 0;
    std::int32_t flotsam_points = 0;
    bool lost_to_a_mine = false;
    std::int32_t gates_passed = 0;
    std::int32_t leg_count = 0;
    std::optional<t_out_cause> cause;
    QPointF end; // where the boat was when the race ended

    bool finished() const { return outcome == "finished"; }
};

t_sailed sail_course(const t_sailing& sailing);
