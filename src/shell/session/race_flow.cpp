/* race_flow.cpp: a race from its reset to its start, its cannon and its clock. */
#include "shell/session/session.h"

#include "model/game_tick.h"
#include "model/race.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/game/race_board.h"
#include "shell/game/race_events_played.h"
#include "shell/game/race_reset.h"
#include "shell/game/scoring.h"
#include "view/ghost.h"
#include "view/sailing_aids.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/water.h"

#include "platform/window_timer.h"

namespace {
// Milliseconds from the start of an Arcade race to its cannon.
constexpr std::int64_t arcade_cannon_delay_ms = 5000;
}

void t_session::reset_race()
{
    // Drops a cannon still pending from the race before, which would otherwise go off in the new
    // one.
    cannon_due_ms_ = no_cannon;
    buttons_.key_taps.clear();
    reset_race_model(game_);
    game_.aids->update();
}

// Resets the model, chooses the ghost, settles the wind and the rivals, paints the water, and only
// then sets the clock going. Messages and the cannon's time must come after reset_race, which
// clears both.
void t_session::start_race()
{
    t_game& g = game_;
    g.race.cannon_fired = false;
    window_.show_race_menu(true);
    reset_race();
    // A replay being raced is the ghost itself; otherwise it is the best run, which may be null.
    if (g.play.raced_run)
        g.ghost->init(std::make_unique<t_replay_ghost>(*g.play.raced_run, g.courses));
    else
        g.ghost->init(best_run());
    // A race with a wind laid down for it gets that seed; the others take the time of day.
    const std::optional<std::uint32_t> wind = wind_of_next_race(g);
    new_conditions(g.race, g.services.random, wind.value_or(g.services.clock.time_of_day_ms()));
    place_fleet();
    g.race_samples.clear();
    // Painted at once, because the title below is drawn straight onto the canvas and a later
    // repaint would wipe it out.
    g.controls.WaterPaintBox->repaint_now();
    g.controls.BoatsPaintBox->repaint_now();
    g.controls.SockPaintBox->repaint_now();
    disp_title(g.controls.WaterPaintBox->canvas(), g.race, race_course_title(g), colour::red);
    g.instr_panel->enable_controls(true, g.race.difficulty);
    // The simulation's cannon goes by the race clock, reaching zero; only the Arcade one needs a
    // time of its own.
    if (g.race.game_mode == racing_simulation)
        g.instr_panel->set_message(QStringLiteral("Waiting for the cannon..."), 1);
    else
        cannon_due_ms_ = g.services.clock.tick_count() + arcade_cannon_delay_ms;
    // Given once in the life of the session, and not in a demo, whose banner uses the same line.
    if (g.race.current_level == 1 && !g.settings.sailing_aids && !g.play.demo && !aids_tip_given_) {
        aids_tip_given_ = true;
        g.instr_panel->set_message(QStringLiteral("Tip: Mode > Sailing Aids"), 3);
    }
    // Must come before set_time, which shows the clock set here.
    set_race_clock(g.race, g.services.random);
    g.info_panel->set_time();
    set_racing(true);
    g.aids->update();
    window_.keys_to_the_water();
    record_race_start();
    ++race_serial_;
    phase_ = t_phase::racing;
    MainTimer->set_enabled(true);
}

// Draws the title again in aqua over the red one of the wait, and opens the race.
void t_session::fire_cannon()
{
    t_game& g = game_;
    disp_title(g.controls.WaterPaintBox->canvas(), g.race, race_course_title(g), colour::aqua);
    g.race.cannon_fired = true;
    g.instr_panel->set_message(QStringLiteral("Racing for the start line..."), 1);
    g.play_sound(g.sound("cannon"));
}

// Counts one second of the race. The cannon is looked for only here, so the Arcade one sounds at
// the first tick later than its due time, up to about a second after it.
void t_session::ClockTimerTimer()
{
    t_game& g = game_;
    if (!g.race.racing)
        return; // a race that has ended counts no more seconds, whenever its timer's last one comes
    t_race_events events;
    if (race_clock_second(g.race, events)) {
        record_clock_second();
        go_on_after(g, play_race_events(g, events)); // out of time, and the way on
        return;
    }
    if (g.race.game_mode == arcade_game) {
        if (g.services.clock.tick_count() > cannon_due_ms_) {
            // Cleared before firing, so that the next second does not fire it again.
            cannon_due_ms_ = no_cannon;
            fire_cannon();
        }
    } else {
        // Tested after race_clock_second has counted this second, so the cannon sounds on the tick
        // that brings the clock to zero.
        if (g.race.clock_seconds == 0)
            fire_cannon();
        // Called on each of these seconds even if the gap will not be shown; the conditions below
        // decide only about the message.
        const std::optional<double> gap = g.ghost->clock_tick();
        // The demo's line 2 is its helm's; a replay raced is raced for its gaps, aids or none.
        if (gap && !g.play.demo && (g.settings.sailing_aids || g.play.raced_run))
            g.instr_panel->set_message(gap_text(*gap, g.play.raced_run ? QStringLiteral("the run raced") : QStringLiteral("the best run")), 2);
    }
    record_clock_second();
    g.info_panel->set_time();
}

// Null outside the Racing Simulation or with the ghost switched off. Otherwise the run is looked
// up for the difficulty now set.
const t_ghost_track* t_session::best_run() const
{
    const t_race& r = game_.race;
    if (r.game_mode != racing_simulation || !game_.settings.show_ghost)
        return nullptr;
    return race_best_run(game_, r.difficulty);
}

// Keeps the race's flag and the window's hold on the water in step, so change the flag through
// here.
void t_session::set_racing(bool racing)
{
    game_.race.racing = racing;
    window_.hold_water(racing);
}
