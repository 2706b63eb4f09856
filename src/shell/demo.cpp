/* demo.cpp: a demo race, sailed by the autopilot on the visible controls, recording nothing. */
#include "shell/main_form.h"

#include "platform/paint_box.h"
#include "sim/autopilot.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"

#include <algorithm>

namespace {
// Racing Simulation leaves lines 3 and 4 of the messages to the demo's banner.
constexpr int banner_line = 3;
const QString banner = QStringLiteral("DEMO - autopilot sailing");
const QString how_to_end = QStringLiteral("Any key or click ends it");
// Shown again well before a message clears itself (60 ticks), so that it never blinks out.
constexpr int banner_ticks = 40;
} // namespace

void TMainForm::WatchDemoItmClick()
{
    start_demo(game_->current_level);
}

bool TMainForm::demo_running() const
{
    return game_->demo;
}

void TMainForm::start_demo(std::int32_t course)
{
    t_game& g = *game_;
    if (racing_ || g.demo)
        return; // only from the docks
    before_demo_ = {g.game_mode, g.current_level, g.race_result, g.score, g.boats_left, g.next_boat_score};
    g.demo = true;
    if (g.game_mode != racing_simulation)
        RacingItmClick();
    g.current_level = std::clamp(course, first_level, last_level);
    g.race_result = 0;
    start_race();
    pilot_ = std::make_unique<t_autopilot>(g);
    pilot_->reset();
    demo_ticks_ = 0;
    show_demo_banner();
}

void TMainForm::demo_tick()
{
    if (pilot_)
        pilot_->steer();
    if (++demo_ticks_ % banner_ticks == 0)
        show_demo_banner();
}

void TMainForm::show_demo_banner()
{
    game_->instr_panel->set_message(banner, banner_line);
    game_->instr_panel->set_message(how_to_end, banner_line + 1);
}

void TMainForm::end_demo(bool closing)
{
    t_game& g = *game_;
    g.demo = false;
    pilot_.reset();
    if (before_demo_.game_mode != racing_simulation)
        ArcadeItmClick();
    g.current_level = before_demo_.current_level;
    if (!closing) {
        // The docks as they were: the water laid out for the game's own level, not the demo's.
        g.race_result = 0;
        reset_race();
        g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
        g.controls.WaterPaintBox->invalidate();
    }
    g.race_result = before_demo_.race_result;
    g.score = before_demo_.score;
    g.boats_left = before_demo_.boats_left;
    g.next_boat_score = before_demo_.next_boat_score;
    g.info_panel->set_score();
    g.controls.BoatsPaintBox->invalidate();
}
