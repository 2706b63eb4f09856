/* fleet_flow.cpp: the rivals' part of a race: their start, their ticks, the standings. */
#include "shell/session/session.h"

#include "model/fleet.h"
#include "view/instr_panel.h"
#include "platform/window_timer.h"
#include "view/info_panel.h"
#include "shell/game/scoring.h"
#include "view/rivals_view.h"

#include <algorithm>

namespace {
constexpr int standings_line = 3;   // and the line below it
constexpr int demo_standings_line = 4; // the demo's banner keeps line 3
constexpr int refresh_ticks = 40;   // shown again well before a message clears itself
constexpr int room_line = 2;
// A Novice takes about a quarter as long again as an expert: the wait after the player's finish
// gives the rivals three fifths more than the first boat home took, at most.
constexpr std::int64_t rivals_wait_percent = 60;

std::int64_t first_home_tick(const t_fleet& fleet)
{
    std::int64_t first = fleet.player_finish_tick.value_or(fleet.ticks);
    for (const auto& rival : fleet.rivals)
        if (rival->finish_tick())
            first = std::min(first, *rival->finish_tick());
    return first;
}
} // namespace

void t_session::choose_fleet(std::optional<std::int32_t> count, std::optional<t_skill> skill)
{
    if (count)
        game_.settings.rival_count = *count;
    if (skill)
        game_.settings.rival_skill = *skill;
}

void t_session::place_fleet()
{
    t_game& g = game_;
    g.fleet.clear();
    fleet_wait_.deadline.reset();
    fleet_wait_.waited = false;
    fleet_wait_.standings_shown = {};
    if (g.race.game_mode == racing_simulation && g.settings.rival_count > 0 && !g.play.raced_run) {
        const std::int32_t placed = place_rivals(g.fleet, g.race, g.settings.rival_count, g.settings.rival_skill);
        if (placed < g.settings.rival_count)
            g.instr_panel->set_message(placed == 0 ? QStringLiteral("No room for rivals")
                                                   : QStringLiteral("Room for only %1 rival%2").arg(placed).arg(placed == 1 ? "" : "s"),
                                       room_line);
    }
    g.rivals_view->update();
}

void t_session::show_fleet()
{
    t_game& g = game_;
    if (g.fleet.empty())
        return;
    // Twice a second is smooth enough for boats a pixel or two a tick away (the player's own
    // marker moves every two and a half seconds), at half the cost of painting them.
    if (g.fleet.ticks % 2 == 0)
        g.rivals_view->update();
    show_standings();
}

void t_session::show_standings()
{
    t_game& g = game_;
    if (!g.race.cannon_fired || (!g.race.racing && !g.fleet.player_finish_tick))
        return; // nothing to tell before the gun, and the lines tell why a race ended out of it
    const std::array<QString, 2> lines = standings_lines(standings(g.fleet, g.race), g.fleet.ticks);
    if (lines == fleet_wait_.standings_shown && ++fleet_wait_.standings_age < refresh_ticks)
        return;
    fleet_wait_.standings_shown = lines;
    fleet_wait_.standings_age = 0;
    if (g.play.demo) {
        g.instr_panel->set_message(lines[0], demo_standings_line);
        return;
    }
    g.instr_panel->set_message(lines[0], standings_line);
    g.instr_panel->set_message(lines[1], standings_line + 1);
}

bool t_session::fleet_finishing()
{
    t_game& g = game_;
    if (fleet_wait_.waited || !g.fleet.still_sailing())
        return false;
    fleet_wait_.waited = true;
    const std::int64_t first_home = first_home_tick(g.fleet);
    fleet_wait_.deadline = first_home + first_home * rivals_wait_percent / 100;
    phase_ = t_phase::rivals;
    set_pace(fast_forward_pace); // quickened, as Tab does: there is only the rivals to watch
    MainTimer->set_enabled(true); // the player's time stands; the rivals' run on by the ticks
    return true;
}

void t_session::end_fleet_wait()
{
    t_game& g = game_;
    if (!fleet_wait_.deadline || (g.fleet.still_sailing() && g.fleet.ticks < *fleet_wait_.deadline))
        return;
    fleet_wait_.deadline.reset();
    set_pace(tab_held_ ? fast_forward_pace : 1);
    g.scoring->way_on_after_finish();
}

void t_session::clear_fleet()
{
    fleet_wait_.deadline.reset();
    game_.fleet.clear();
    game_.rivals_view->update();
}
