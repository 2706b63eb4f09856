/* main_form_controls.cpp: the control buttons and boxes, the clicks that end a demo, and the paint handlers. */
#include "shell/main_window/main_form.h"

#include "platform/errors.h"
#include "platform/int_text.h"
#include "platform/paint_box.h"
#include "shell/game/guarded.h"
#include "shell/session/session.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/out_of_race_marks.h"
#include "view/water.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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
        if (game_->play.demo)
            event->accept();
        return true;
    }
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (press && game_->play.demo) {
        guarded([this] { session_->stop_game(); }); // a click on the water or the controls ends a demo
        return true;
    }
    const QVariant code = watched->property("code");
    if ((press || release) && code.isValid() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (press)
            session_->press_button(code.toInt());
        else
            session_->release_button();
    }
    return QMainWindow::eventFilter(watched, event); // the button still shows itself pressed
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
        session_->race_waits_for([&] { game_->services.ui.message_box(QString::fromStdString(error.what())); });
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

