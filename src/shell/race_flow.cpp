/* race_flow.cpp: a race from its reset to its end, the race clock, and a game's start and stop. */
#include "shell/main_form.h"

#include "course/course.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/ghost.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"
#include "sim/wind.h"

#include "platform/window_timer.h"

namespace {
constexpr std::int64_t arcade_cannon_delay_ms = 5000;
constexpr std::int32_t racing_time_limit = 7200;
}

void TMainForm::reset_race()
{
    cannon_due_ms = no_cannon;
    reset_race_model(*game_);
}

void TMainForm::start_race()
{
    t_game& g = *game_;
    g.cannon_fired = false;
    set_menu(MidRaceMainMenu);
    reset_race();
    g.ghost->init();
    g.wind->new_conditions();
    g.controls.WaterPaintBox->repaint_now();
    g.controls.BoatsPaintBox->repaint_now();
    g.controls.SockPaintBox->repaint_now();
    g.course->disp_title(colour::red);
    g.instr_panel->enable_controls(true, g.difficulty);
    if (g.game_mode == racing_simulation) {
        g.instr_panel->set_message(QStringLiteral("Waiting for the cannon..."), 1);
        g.time_allowed = -(30 + g.services.random.random(60));
    } else {
        g.time_allowed = arcade_time_allowed(g.course->get_tot_dist(), g.wind_speed);
        cannon_due_ms = g.services.clock.tick_count() + arcade_cannon_delay_ms;
    }
    g.clock_seconds = g.time_allowed;
    g.info_panel->set_time();
    set_racing(true);
    ++race_serial_;
    MainTimer->set_enabled(true);
    ClockTimer->set_enabled(true);
}

void TMainForm::fire_cannon()
{
    t_game& g = *game_;
    g.course->disp_title(colour::aqua);
    g.cannon_fired = true;
    g.instr_panel->set_message(QStringLiteral("Racing for the start line..."), 1);
    g.play_sound(g.sound("cannon"));
}

void TMainForm::ClockTimerTimer()
{
    t_game& g = *game_;
    if (g.game_mode == arcade_game) {
        if (g.gates_passed > 0)
            --g.clock_seconds;
        if (g.clock_seconds == -1) {
            g.scoring->out_of_race(QStringLiteral("Time limit expired!"), capsize_sound_name,
                                   time_cause(g.time_allowed, true));
            return;
        }
        if (g.services.clock.tick_count() > cannon_due_ms) {
            cannon_due_ms = no_cannon;
            fire_cannon();
        }
    } else {
        ++g.clock_seconds;
        if (g.clock_seconds > racing_time_limit) {
            g.scoring->out_of_race(QStringLiteral("Disqualified - time limit exceeded!"), g.sound("oooh"),
                                   time_cause(racing_time_limit, false));
            return;
        }
        if (g.clock_seconds == 0)
            fire_cannon();
        g.ghost->clock_tick();
    }
    g.info_panel->set_time();
}

void TMainForm::between_races()
{
    // The outcome sinks in for two seconds before the dialog asks what next; a game
    // stopped from the menu meanwhile stays stopped.
    stop_timers();
    const std::uint64_t serial = race_serial_;
    wait_seconds(2);
    if (race_serial_ != serial)
        return;
    if (game_->services.ui.show_between_races(*game_) == 1)
        start_race();
    else
        StopItmClick();
}

void TMainForm::NewGameClick()
{
    game_->services.ui.show_level_chooser(*game_);
    enable_save_items(false);
    game_->race_result = 0;
    start_race();
}

void TMainForm::StopItmClick()
{
    t_game& g = *game_;
    stop_timers();
    set_racing(false);
    ++race_serial_;
    set_menu(MainMenu);
    g.instr_panel->wipe_messages();
    g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
    g.out_cause.reset();
    g.instr_panel->enable_controls(false, g.difficulty);
    g.controls.WaterPaintBox->invalidate();
    g.ghost->hide();
    g.scoring->end_of_game();
    if (g.demo)
        end_demo();
}
