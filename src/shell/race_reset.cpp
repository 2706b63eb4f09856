/* race_reset.cpp: the model's part of a race's reset, and the Arcade allowance. */
#include "shell/race_reset.h"

#include "course/course.h"
#include "course/flotsam.h"
#include "course/mines.h"
#include "records/scoring.h"
#include "shell/game.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"
#include "sim/wind.h"

namespace {
constexpr std::int32_t seconds_per_allowance_unit = 18;
}

std::int32_t arcade_time_allowed(double course_length, double wind_speed)
{
    return round_half_even(course_length / wind_speed) * seconds_per_allowance_unit;
}

void reset_race_model(t_game& g)
{
    if (g.race_result == 0)
        g.scoring->init();
    else if (g.race_result == 1 || g.race_result == 2)
        ++g.current_level;
    g.clock_seconds = 0;
    g.out_cause.reset();
    g.last_gate_seen = 0;
    g.wind->init();
    g.course->init();
    g.boat->init();
    g.info_panel->init();
    g.instr_panel->init();
    // Mines before flotsam: the order in which they draw from the generator is part of the game.
    setup_mines(g);
    setup_flotsam(g);
}
