/* race_flow.cpp: a race from its reset to its end, the race clock, and a game's start and stop. */
#include "shell/main_form.h"

#include "model/game_tick.h"
#include "model/race.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/race_events_played.h"
#include "shell/replay_window.h"
#include "shell/scoring.h"
#include "view/ghost.h"
#include "view/sailing_aids.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/water.h"

#include "platform/window_timer.h"

namespace {
constexpr std::int64_t arcade_cannon_delay_ms = 5000;
}

void TMainForm::reset_race()
{
    cannon_due_ms = no_cannon;
    key_taps.clear();
    reset_race_model(*game_);
    game_->aids->update();
}

void TMainForm::start_race()
{
    t_game& g = *game_;
    g.race.cannon_fired = false;
    set_menu(MidRaceMainMenu);
    reset_race();
    g.ghost->init(best_run());
    new_conditions(g.race, g.services.random, g.services.clock.time_of_day_ms());
    place_fleet();
    g.race_samples.clear();
    g.controls.WaterPaintBox->repaint_now();
    g.controls.BoatsPaintBox->repaint_now();
    g.controls.SockPaintBox->repaint_now();
    disp_title(g.controls.WaterPaintBox->canvas(), g.race, race_course_title(g), colour::red);
    g.instr_panel->enable_controls(true, g.race.difficulty);
    if (g.race.game_mode == racing_simulation)
        g.instr_panel->set_message(QStringLiteral("Waiting for the cannon..."), 1);
    else
        cannon_due_ms = g.services.clock.tick_count() + arcade_cannon_delay_ms;
    if (g.race.current_level == 1 && !g.sailing_aids && !g.demo && !aids_tip_given_) {
        aids_tip_given_ = true;
        g.instr_panel->set_message(QStringLiteral("Tip: Mode > Sailing Aids"), 3);
    }
    set_race_clock(g.race, g.services.random);
    g.info_panel->set_time();
    set_racing(true);
    record_race_start();
    ++race_serial_;
    MainTimer->set_enabled(true);
    ClockTimer->set_enabled(true);
}

void TMainForm::fire_cannon()
{
    t_game& g = *game_;
    disp_title(g.controls.WaterPaintBox->canvas(), g.race, race_course_title(g), colour::aqua);
    g.race.cannon_fired = true;
    g.instr_panel->set_message(QStringLiteral("Racing for the start line..."), 1);
    g.play_sound(g.sound("cannon"));
}

namespace {
QString gap_to_best_run_text(double gap)
{
    const QString seconds = QString::number(std::fabs(gap), 'f', 1);
    if (seconds == QStringLiteral("0.0"))
        return QStringLiteral("Level with the best run");
    return QStringLiteral("%1 s %2 the best run").arg(seconds, gap > 0 ? QStringLiteral("behind") : QStringLiteral("ahead of"));
}
} // namespace

void TMainForm::ClockTimerTimer()
{
    t_game& g = *game_;
    t_race_events events;
    if (race_clock_second(g.race, events)) {
        record_clock_second();
        const t_race_end end = play_race_events(g, events); // out of time
        // A second handled inside a game tick leaves the way on to the tick, which plays it out
        // once it is over, as it does an end of its own step.
        if (in_game_tick)
            clock_ended_race_ = end;
        else
            go_on_after(g, end, race_serial_);
        return;
    }
    if (g.race.game_mode == arcade_game) {
        if (g.services.clock.tick_count() > cannon_due_ms) {
            cannon_due_ms = no_cannon;
            fire_cannon();
        }
    } else {
        if (g.race.clock_seconds == 0)
            fire_cannon();
        const std::optional<double> gap = g.ghost->clock_tick();
        if (gap && g.sailing_aids)
            g.instr_panel->set_message(gap_to_best_run_text(*gap), 2);
    }
    record_clock_second();
    g.info_panel->set_time();
}

const t_ghost_track* TMainForm::best_run() const
{
    const t_race& r = game_->race;
    if (r.game_mode != racing_simulation || !game_->show_ghost)
        return nullptr;
    return race_best_run(*game_, r.difficulty);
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

void TMainForm::set_pace(int pace)
{
    if (pace == pace_)
        return;
    if (pace_ == 1)
        ticks_to_second_ = ticks_a_second;
    pace_ = pace;
    MainTimer->set_interval(static_cast<int>(game_tick_ms) / pace);
    ClockTimer->set_interval(1000 / pace);
}

void TMainForm::EscapeKeyPress()
{
    if (replay_window_) {
        replay_window_->close(); // the replay's end, as its own window's Escape is
        return;
    }
    if (menu() != MidRaceMainMenu)
        return; // at the docks there is no race to stop
    bool stop = false;
    if (race_waits_for([&] { stop = game_->services.ui.ask_yes_no(QStringLiteral("Stop racing? This ends the game.")); })
        && stop)
        StopItmClick();
}

void TMainForm::StopItmClick()
{
    t_game& g = *game_;
    stop_timers();
    end_recording();
    set_racing(false);
    ++race_serial_;
    set_menu(MainMenu);
    g.instr_panel->wipe_messages();
    g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
    g.race.out_cause.reset();
    g.instr_panel->enable_controls(false, g.race.difficulty);
    g.controls.WaterPaintBox->invalidate();
    g.ghost->hide();
    clear_fleet();
    g.scoring->end_of_game();
    if (g.demo)
        end_demo();
}
