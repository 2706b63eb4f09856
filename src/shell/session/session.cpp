/* session.cpp: the session's life, the player's commands, and the phases a race ends through. */
#include "shell/session/session.h"

#include "model/autopilot.h"
#include "model/replay.h"
#include "platform/paint_box.h"
#include "platform/window_timer.h"
#include "shell/game/courses.h"
#include "shell/game/guarded.h"
#include "shell/game/scoring.h"
#include "shell/game/daily_race.h"
#include "shell/game/settings.h"
#include "view/ghost.h"
#include "view/instr_panel.h"
#include "view/sailing_aids.h"

#include <type_traits>

t_session::t_session(t_game& game, t_game_clock& game_clock, t_session_window& window)
    : game_(game), game_clock_(game_clock), window_(window)
{
    t_ui& ui = game_.services.ui;
    const bool by_hand = game_.services.timers_by_hand;
    MainTimer = new t_window_timer(250, by_hand, guard(ui, [this] { MainTimerTimer(); }), this);
    WaitTimer = new t_window_timer(0, by_hand, guard(ui, [this] { WaitTimerTimer(); }), this);
    WaitTimer->set_single_shot(true);
    game_.shell = this;
}

t_session::~t_session()
{
    stop_timers();
    WaitTimer->set_enabled(false);
    game_.shell = nullptr;
}

void t_session::new_game()
{
    game_.services.ui.show_level_chooser(game_);
    first_race();
}

void t_session::first_race()
{
    enable_save_items(false);
    game_.play.race_result = t_race_result::none;
    start_race();
}

void t_session::race_daily(QDate day)
{
    t_game& g = game_;
    if (racing() || g.play.demo)
        return; // only from the docks
    const std::optional<t_offered_course> daily = daily_course(day);
    if (!daily) {
        g.instr_panel->set_message(no_daily_race(day), 1);
        return;
    }
    if (g.race.game_mode != racing_simulation)
        set_mode(racing_simulation);
    race_own_course(g, *daily);
    first_race();
}

QString t_session::race_against(const t_race_record& record)
{
    t_game& g = game_;
    if (phase_ != t_phase::docks || racing() || g.play.demo)
        return QStringLiteral("A replay can be raced only from the docks.");
    const t_race_start& start = record.start;
    if (start.game_mode != racing_simulation)
        return QStringLiteral("Only a Racing Simulation race can be raced against.");
    if (const std::string fault = replay_fault(record, g.courses); !fault.empty())
        return QStringLiteral("This replay cannot be raced: ") + QString::fromStdString(fault) + QLatin1Char('.');
    std::optional<t_offered_course> own;
    if (!start.course.own_record.empty() && !(own = course_of_replay(g, start.course)))
        return QStringLiteral("This replay cannot be raced: its course cannot be laid out.");
    if (g.race.game_mode != racing_simulation)
        set_mode(racing_simulation);
    if (g.race.difficulty != start.difficulty)
        set_difficulty(start.difficulty);
    if (own)
        race_own_course(g, *own);
    else
        race_shipped_course(g, std::clamp(start.level, first_level, last_level));
    g.play.raced_run = record;
    first_race();
    return {};
}

void t_session::stop_game()
{
    t_game& g = game_;
    stop_timers();
    WaitTimer->set_enabled(false);
    phase_ = t_phase::docks;
    end_recording();
    set_racing(false);
    g.aids->update(); // the docks: nothing of the race's aids stays on the water
    ++race_serial_;
    window_.show_race_menu(false);
    g.instr_panel->wipe_messages();
    g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
    g.race.out_cause.reset();
    g.instr_panel->enable_controls(false, g.race.difficulty);
    g.controls.WaterPaintBox->invalidate();
    g.ghost->hide();
    clear_fleet();
    set_pace(tab_held_ ? fast_forward_pace : 1); // the rivals' wait may have quickened it
    g.scoring->end_of_game();
    g.play.raced_run.reset();
    if (g.play.demo)
        end_demo();
}

void t_session::ask_to_stop()
{
    bool stop = false;
    race_waits_for([&] { stop = game_.services.ui.ask_yes_no(QStringLiteral("Stop racing? This ends the game.")); });
    if (stop)
        stop_game();
}

void t_session::close()
{
    stop_timers();
    WaitTimer->set_enabled(false);
    phase_ = t_phase::docks;
    end_recording();
    if (game_.play.demo)
        end_demo(true); // the settings are written as they were before it
    set_racing(false);
    ++race_serial_;
}

void t_session::pause()
{
    // Once a race has ended, its waits still show the menu; pausing then must not wake it.
    if (!racing())
        return;
    MainTimer->set_enabled(!MainTimer->enabled());
    if (MainTimer->enabled())
        recorder_.resume();
    else
        recorder_.pause();
    game_.instr_panel->set_message(MainTimer->enabled() ? QStringLiteral("RESUMED") : QStringLiteral("PAUSED"), 1);
}

namespace {
// A choice is written as soon as it changes, so that a crash loses nothing.
template <class T> void choose(t_game& game, T& setting, std::type_identity_t<T> value)
{
    if (setting == value)
        return;
    setting = value;
    write_settings(game);
}
} // namespace

void t_session::set_mode(t_game_mode mode)
{
    // The player's own courses are raced in the Racing Simulation only.
    if (mode == arcade_game && game_.own_course)
        race_shipped_course(game_, shipped_level(game_));
    choose(game_, game_.race.game_mode, mode);
    window_.show_mode();
}

void t_session::set_difficulty(t_difficulty difficulty)
{
    choose(game_, game_.race.difficulty, difficulty);
    window_.show_difficulty();
}

void t_session::set_sound_effects(bool on)
{
    choose(game_, game_.settings.sound_effects_on, on);
    window_.show_sound_effects();
    if (!on)
        game_.stop_sound();
}

void t_session::set_pace(int pace)
{
    if (pace == pace_)
        return;
    pace_ = pace;
    MainTimer->set_interval(static_cast<int>(game_tick_ms) / pace);
}

void t_session::enable_save_items(bool enabled)
{
    window_.enable_save_items(enabled);
}

void t_session::set_caption(const QString& caption)
{
    window_.set_caption(caption);
}

// ---- Phases ----

void t_session::between_races()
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

void t_session::wait_in(t_phase phase, int seconds)
{
    phase_ = phase;
    wait_due_ms_ = wait_end_ms(game_.services.clock.tick_count(), seconds);
    arm_wait();
}

void t_session::arm_wait()
{
    WaitTimer->set_interval(static_cast<int>(std::max<std::int64_t>(0, wait_due_ms_ - game_.services.clock.tick_count())));
    WaitTimer->set_enabled(true);
}

void t_session::WaitTimerTimer()
{
    // What follows a wait may open a dialog: it runs from the event loop, not inside the timer.
    QMetaObject::invokeMethod(this, guard(game_.services.ui, [this] { end_wait(); }), Qt::QueuedConnection);
}

void t_session::end_wait()
{
    t_game& g = game_;
    switch (phase_) {
    case t_phase::after_finish:
        g.scoring->add_speed_points();
        break;
    case t_phase::after_out_of_race:
        g.scoring->way_on_after_out_of_race();
        break;
    case t_phase::game_over:
        stop_game();
        break;
    case t_phase::between_races:
        if (g.services.ui.show_between_races(g) == 1)
            start_race();
        else
            stop_game();
        break;
    default:
        break; // stopped since the wait ended: nothing follows it
    }
}

t_phase t_session::phase() const
{
    if (phase_ == t_phase::racing && !game_.race.cannon_fired)
        return t_phase::countdown;
    return phase_;
}

void t_session::race_waits_for(const std::function<void()>& dialog)
{
    const bool ticking = MainTimer->enabled(), waiting = WaitTimer->enabled();
    stop_timers();
    WaitTimer->set_enabled(false);
    dialog();
    if (phase_ != t_phase::docks)
        window_.keys_to_the_water();
    MainTimer->set_enabled(ticking);
    if (waiting)
        arm_wait(); // the wait ends when it would have: the time the dialog was up counts
}

void t_session::stop_timers()
{
    MainTimer->set_enabled(false);
}

bool t_session::game_tick_enabled() const
{
    return MainTimer->enabled();
}
