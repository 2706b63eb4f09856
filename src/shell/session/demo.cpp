/* demo.cpp: a demo race, sailed by the autopilot on the visible controls, recording nothing. */
#include "shell/session/session.h"

#include "model/autopilot.h"
#include "model/geometry.h"
#include "platform/int_text.h"
#include "shell/game/courses.h"
#include "shell/game/daily_race.h"
#include "shell/session/demo_narration.h"
#include "shell/game/race_reset.h"
#include "platform/paint_box.h"
#include "platform/widget_style.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>

namespace {
// Racing Simulation leaves lines 3 and 4 of the messages to the demo's banner.
constexpr int banner_line = 3;
// And line 2, free in the Racing Simulation, to what the helm is doing.
constexpr int narration_line = 2;
const QString banner = QStringLiteral("DEMO - autopilot sailing");
const QString how_to_end = QStringLiteral("Any key or click ends it");
// Shown again well before a message clears itself (60 ticks), so that it never blinks out.
constexpr int banner_ticks = 40;
} // namespace

void t_session::start_demo(std::int32_t course)
{
    t_game& g = game_;
    if (racing() || g.play.demo)
        return; // only from the docks
    std::optional<t_offered_course> own;
    if (course > last_level) {
        own = offered_own_course(g, course - last_level);
        if (!own) {
            g.instr_panel->set_message(QStringLiteral("No course %1 of yours to sail.").arg(course), 1);
            return;
        }
    }
    sail_demo(own, std::clamp(course, first_level, last_level));
}

void t_session::start_daily_demo(QDate day)
{
    if (racing() || game_.play.demo)
        return;
    const std::optional<t_offered_course> daily = daily_course(day);
    if (!daily) {
        game_.instr_panel->set_message(no_daily_race(day), 1);
        return;
    }
    sail_demo(daily, first_level);
}

void t_session::sail_demo(const std::optional<t_offered_course>& own, std::int32_t level)
{
    t_game& g = game_;
    demo_.game_mode = g.race.game_mode;
    demo_.current_level = g.race.current_level;
    demo_.own_course = g.own_course;
    demo_.race_result = g.play.race_result;
    demo_.score = g.race.score;
    demo_.boats_left = g.race.boats_left;
    demo_.next_boat_score = g.race.next_boat_score;
    g.play.demo = true;
    if (g.race.game_mode != racing_simulation)
        set_mode(racing_simulation);
    if (own)
        race_own_course(g, *own);
    else
        race_shipped_course(g, level);
    g.play.race_result = t_race_result::none;
    start_race();
    demo_.pilot = std::make_unique<t_autopilot>(g.race);
    demo_.pilot->reset();
    demo_.ticks = 0;
    show_demo_banner();
}

void t_session::demo_tick()
{
    // The countdown goes by at eight times the pace: there is nothing to watch but the wait.
    // Tab held fast-forwards the race as it does the player's own.
    // The rivals' wait after the finish keeps its own quick pace.
    if (phase_ != t_phase::rivals)
        set_pace(!game_.race.cannon_fired ? 8 : tab_held_ ? fast_forward_pace : 1);
    if (demo_.pilot)
        apply_helm(demo_.pilot->steer());
    const QString words = demo_narration(game_.race);
    const bool before_it_clears = ++demo_.ticks % banner_ticks == 0;
    if (before_it_clears)
        show_demo_banner();
    // Said again whenever the line shows anything else: the helm doing something new, or
    // another message written over it.
    if (before_it_clears || game_.instr_panel->message(narration_line) != words)
        game_.instr_panel->set_message(words, narration_line);
}

void t_session::apply_helm(const t_helm& helm)
{
    // Setting a box's text runs its change handler, which stores the value in the boat.
    t_controls& c = game_.controls;
    show_text(c.TillerEdit, pad_int(helm.course, 3));
    show_text(c.BoomEdit, pad_int(helm.boom, 2));
    show_text(c.JibEdit, pad_int(helm.jib, 2));
    if (game_.race.difficulty == hard)
        c.SpinnakerCheckBox->setChecked(helm.spinnaker);
}

void t_session::show_demo_banner()
{
    game_.instr_panel->set_message(banner, banner_line);
    if (game_.fleet.empty()) // else the line tells the fleet's order
        game_.instr_panel->set_message(how_to_end, banner_line + 1);
}

void t_session::end_demo(bool closing)
{
    t_game& g = game_;
    g.play.demo = false;
    demo_.pilot.reset();
    set_pace(1);
    if (demo_.game_mode != racing_simulation)
        set_mode(arcade_game);
    g.race.current_level = demo_.current_level;
    g.own_course = demo_.own_course;
    if (!closing) {
        // The docks as they were: the water laid out for the game's own level, not the demo's.
        g.play.race_result = t_race_result::none;
        reset_race();
        g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
        g.controls.WaterPaintBox->invalidate();
    }
    g.play.race_result = demo_.race_result;
    g.race.score = demo_.score;
    g.race.boats_left = demo_.boats_left;
    g.race.next_boat_score = demo_.next_boat_score;
    g.info_panel->set_score();
    g.controls.BoatsPaintBox->invalidate();
}
