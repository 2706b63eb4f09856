/* race_ticks.cpp: the game tick, and the control buttons it steps. */
#include "shell/session/session.h"

#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/gulls.h"
#include "model/race.h"
#include "model/race_debrief.h"
#include "platform/int_text.h"
#include "platform/paint_box.h"
#include "shell/game/race_events_played.h"
#include "view/ghost.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/sailing_aids.h"

#include <QLineEdit>
#include "platform/window_timer.h"

namespace {

struct t_button_action {
    void (t_boat::*step)(std::int32_t);
    std::int32_t delta;
};

// By button code - 1: boom, jib, tiller, each "<<", "<", ">", ">>".
constexpr std::array<t_button_action, 12> button_actions = {{
    {&t_boat::inc_boom, -5}, {&t_boat::inc_boom, -1}, {&t_boat::inc_boom, 1}, {&t_boat::inc_boom, 5},
    {&t_boat::inc_jib, -5}, {&t_boat::inc_jib, -1}, {&t_boat::inc_jib, 1}, {&t_boat::inc_jib, 5},
    {&t_boat::inc_course, -15}, {&t_boat::inc_course, -1}, {&t_boat::inc_course, 1}, {&t_boat::inc_course, 15},
}};

constexpr std::array<std::string_view, gull_cries> gull_keys = {"gull1", "gull2", "gull3", "gull4"};

} // namespace

void t_session::MainTimerTimer()
{
    t_game& g = game_;
    // A race's ticks are a quarter of a second of the game's time apart, however soon or late
    // they come: fast-forwarded, the game's time runs on with them.
    const std::int64_t now = g.race.ticks == 0 ? g.services.clock.tick_count() : last_tick_ms_ + game_tick_ms;
    game_clock_.jump_to(now);
    last_tick_ms_ = now;
    if (g.play.demo)
        demo_tick(); // the demo's helmsman, on the visible controls

    for (const int code : buttons_.key_taps)
        step_control(code);
    buttons_.key_taps.clear();
    ++buttons_.repeat_count;
    // The second tick after a press is skipped, so that a held button waits before repeating.
    if (buttons_.repeat_count != 2) {
        step_control(g.play.pressed_button);
        buttons_.press_stepped = true;
    }
    if (buttons_.released) {
        buttons_.released = false;
        g.play.pressed_button = 0;
    }

    g.ghost->game_tick();
    record_tick(now);
    t_race_events events;
    const std::optional<std::size_t> gull = game_tick(g.race, g.fleet, now, g.services.random, events);
    g.instr_panel->speed_changed(g.race.boat.speed);
    if (g.race.cannon_fired)
        g.race_samples.push_back(sample_of(g.race)); // for the debrief
    const t_race_end end = play_race_events(g, events);
    show_fleet();
    g.instr_panel->age_messages();
    g.instr_panel->redraw_diagram();
    g.aids->update();
    g.instr_panel->redraw_speedo();
    g.info_panel->redraw_sock();

    if (gull)
        g.play_sound(g.sound(gull_keys[*gull]));
    record_tick_done();
    // The tick belongs to the race it began in; the way on after its end comes after it.
    go_on_after(g, end);
    end_fleet_wait();
    if (clock_second_due(g.race))
        ClockTimerTimer();
}

void t_session::step_control(int code)
{
    if (code < 1 || code > 12)
        return;
    t_game& g = game_;
    t_controls& c = g.controls;
    const t_button_action& action = button_actions[static_cast<std::size_t>(code - 1)];
    (g.race.boat.*action.step)(action.delta);
    // Setting the text runs the box's change handler, which stores the value back.
    if (code <= 4)
        c.BoomEdit->setText(pad_int(g.race.boat.boom, 2));
    else if (code <= 8)
        c.JibEdit->setText(pad_int(g.race.boat.jib, 2));
    else
        c.TillerEdit->setText(pad_int(g.race.boat.commanded_course, 3));
    g.instr_panel->invalidate_diagram();
}

void t_session::press_button(int code)
{
    buttons_.press_stepped = false;
    buttons_.repeat_count = 0;
    game_.play.pressed_button = static_cast<std::uint8_t>(code);
}

void t_session::press_button_by_key(int code)
{
    // A tap already over but not yet stepped waits for the tick; the new press is held from now on.
    if (game_.play.pressed_button != 0 && buttons_.released && !buttons_.press_stepped)
        buttons_.key_taps.push_back(game_.play.pressed_button);
    buttons_.released = false;
    press_button(code);
}

void t_session::release_button()
{
    buttons_.released = true;
}

