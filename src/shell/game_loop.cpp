/* game_loop.cpp: the game tick, the control buttons and boxes, the paint handlers and the wait. */
#include "shell/main_form.h"

#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/gulls.h"
#include "model/race.h"
#include "model/race_debrief.h"
#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/paint_box.h"
#include "shell/race_events_played.h"
#include "view/ghost.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/out_of_race_marks.h"
#include "view/sailing_aids.h"
#include "view/water.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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

void TMainForm::MainTimerTimer()
{
    t_game& g = *game_;
    // Fast-forwarding, a tick is a quarter of a second of the game's time however soon it came.
    if (pace_ > 1)
        game_clock_->jump_to(last_tick_ms_ + game_tick_ms);
    last_tick_ms_ = g.services.clock.tick_count();
    if (g.demo)
        demo_tick(); // the demo's helmsman, on the visible controls

    for (const int code : key_taps)
        step_control(code);
    key_taps.clear();
    ++repeat_count;
    // The second tick after a press is skipped, so that a held button waits before repeating.
    if (repeat_count != 2) {
        step_control(g.pressed_button);
        press_stepped_ = true;
    }
    if (button_released) {
        button_released = false;
        g.pressed_button = 0;
    }

    g.ghost->game_tick();
    const std::int64_t now = g.services.clock.tick_count();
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
    if (pace_ > 1 && ClockTimer->enabled() && --ticks_to_second_ == 0) {
        ticks_to_second_ = ticks_a_second;
        ClockTimerTimer();
    }
}

void TMainForm::step_control(int code)
{
    if (code < 1 || code > 12)
        return;
    t_game& g = *game_;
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

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (type == QEvent::KeyPress && key_down(*static_cast<QKeyEvent*>(event), box))
        return true;
    if (type == QEvent::KeyRelease && key_up(*static_cast<QKeyEvent*>(event)))
        return true;
    if (type == QEvent::ShortcutOverride && box) {
        // The menus' shortcuts before typing: a box would take "P" as a letter. In a demo
        // the key goes on to end it.
        if (game_->demo)
            event->accept();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (press && game_->demo) {
        guarded([this] { StopItmClick(); }); // a click on the water or the controls ends a demo
        return true;
    }
    const QVariant code = watched->property("code");
    if ((press || release) && code.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (press)
            ButtonMouseDown(code.toInt());
        else
            ButtonMouseUp();
    }
    return QMainWindow::eventFilter(watched, event); // the button still shows itself pressed
}

void TMainForm::ButtonMouseDown(int code)
{
    press_stepped_ = false;
    repeat_count = 0;
    game_->pressed_button = static_cast<std::uint8_t>(code);
}

void TMainForm::ButtonMouseUp()
{
    button_released = true;
}

void TMainForm::edit_changed(QLineEdit* edit, std::int32_t& value)
{
    const QString text = edit->text();
    // A box emptied, or a lone minus, on the way to a new number: the value stands meanwhile.
    if (text.isEmpty() || text == QStringLiteral("-"))
        return;
    try {
        value = str_to_int(text);
    } catch (const t_platform_error& error) {
        // Nobody steers while the error is read: the race waits for its OK.
        race_waits_for([&] { game_->services.ui.message_box(QString::fromStdString(error.what())); });
        return;
    }
    game_->instr_panel->invalidate_diagram();
}

void TMainForm::BoomEditChange()
{
    edit_changed(game_->controls.BoomEdit, game_->race.boat.boom);
}

void TMainForm::JibEditChange()
{
    edit_changed(game_->controls.JibEdit, game_->race.boat.jib);
}

void TMainForm::TillerEditChange()
{
    edit_changed(game_->controls.TillerEdit, game_->race.boat.commanded_course);
}

void TMainForm::SpinnakerCheckBoxClick()
{
    game_->race.boat.set_spinnaker(game_->controls.SpinnakerCheckBox->isChecked());
    game_->instr_panel->invalidate_diagram();
}

void TMainForm::WaterPaintBoxPaint()
{
    t_canvas& canvas = game_->controls.WaterPaintBox->canvas();
    const t_race& race = game_->race;
    disp_buoys(canvas, race);
    if (race.game_mode == arcade_game) {
        draw_mines(canvas, race);
        draw_flotsam(canvas, race);
    }
    if (race.out_cause)
        draw_out_cause(canvas, game_->water_size(), *race.out_cause);
}

void TMainForm::InstrPanelPaintBoxPaint()
{
    t_instr_panel& panel = *game_->instr_panel;
    panel.invalidate_diagram();
    panel.redraw_diagram();
    panel.redraw_controls();
    panel.invalidate_speedo();
    panel.redraw_speedo();
}

void TMainForm::BoatsPaintBoxPaint()
{
    game_->info_panel->set_boats();
}

void TMainForm::SockPaintBoxPaint()
{
    game_->info_panel->invalidate_sock();
    game_->info_panel->redraw_sock();
}

void TMainForm::race_waits_for(const std::function<void()>& dialog)
{
    const bool ticking = MainTimer->enabled(), clock_running = ClockTimer->enabled(), waiting = WaitTimer->enabled();
    stop_timers();
    WaitTimer->set_enabled(false);
    dialog();
    MainTimer->set_enabled(ticking);
    ClockTimer->set_enabled(clock_running);
    if (waiting)
        arm_wait(); // the wait ends when it would have: the time the dialog was up counts
}

void TMainForm::stop_timers()
{
    MainTimer->set_enabled(false);
    ClockTimer->set_enabled(false);
}

bool TMainForm::game_tick_enabled() const
{
    return MainTimer->enabled();
}
