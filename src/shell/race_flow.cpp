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
    phase_ = t_phase::racing;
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
    if (!g.race.racing)
        return; // a race that has ended counts no more seconds, whenever its timer's last one comes
    t_race_events events;
    if (race_clock_second(g.race, events)) {
        record_clock_second();
        go_on_after(g, play_race_events(g, events)); // out of time, and the way on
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
    // The outcome sinks in for two seconds before the dialog asks what next.
    stop_timers();
    wait_in(t_phase::between_races, 2);
}

namespace {
// The game's waits count in fifths of a second of the tick counter: the first fifth that
// matters begins a second after the one under way, and the wait ends as its last one begins.
constexpr std::int64_t wait_unit_ms = 200;
std::int64_t wait_end_ms(std::int64_t now, int seconds)
{
    if (seconds <= 0)
        return now;
    return (now / wait_unit_ms + 5LL * seconds + 4) * wait_unit_ms;
}
} // namespace

void TMainForm::wait_in(t_phase phase, int seconds)
{
    phase_ = phase;
    wait_due_ms_ = wait_end_ms(game_->services.clock.tick_count(), seconds);
    arm_wait();
}

void TMainForm::arm_wait()
{
    WaitTimer->set_interval(static_cast<int>(std::max<std::int64_t>(0, wait_due_ms_ - game_->services.clock.tick_count())));
    WaitTimer->set_enabled(true);
}

void TMainForm::WaitTimerTimer()
{
    // What follows a wait may open a dialog: it runs from the event loop, not inside the timer.
    QMetaObject::invokeMethod(this, guard([this] { end_wait(); }), Qt::QueuedConnection);
}

void TMainForm::end_wait()
{
    t_game& g = *game_;
    switch (phase_) {
    case t_phase::after_finish:
        g.scoring->add_speed_points();
        break;
    case t_phase::after_out_of_race:
        g.scoring->way_on_after_out_of_race();
        break;
    case t_phase::game_over:
        StopItmClick();
        break;
    case t_phase::between_races:
        if (g.services.ui.show_between_races(g) == 1)
            start_race();
        else
            StopItmClick();
        break;
    default:
        break; // stopped since the wait ended: nothing follows it
    }
}

t_phase TMainForm::phase() const
{
    if (phase_ == t_phase::racing && !game_->race.cannon_fired)
        return t_phase::countdown;
    return phase_;
}

void TMainForm::NewGameClick()
{
    game_->services.ui.show_level_chooser(*game_);
    enable_save_items(false);
    game_->race_result = t_race_result::none;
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
    race_waits_for([&] { stop = game_->services.ui.ask_yes_no(QStringLiteral("Stop racing? This ends the game.")); });
    if (stop)
        StopItmClick();
}

void TMainForm::StopItmClick()
{
    t_game& g = *game_;
    stop_timers();
    WaitTimer->set_enabled(false);
    phase_ = t_phase::docks;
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
