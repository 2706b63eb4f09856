/* keys.cpp: the main window's keyboard: the controls' keys, and any key ending a demo. */
#include "shell/main_window/key_map.h"
#include "shell/main_window/main_form.h"

#include "shell/windows/replay_window.h"

#include "platform/int_text.h"
#include "platform/window_timer.h"
#include "view/instr_panel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool is_modifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

bool usable(const QWidget* control)
{
    return control && control->isEnabled() && !control->isHidden();
}

} // namespace

bool TMainForm::key_down(const QKeyEvent& event, QLineEdit* box)
{
    t_controls& c = game_->controls;
    if (replay_window_) {
        // The replay's own keys also from here: Space pauses it, Escape ends it.
        if (event.key() == Qt::Key_Space && !event.isAutoRepeat())
            replay_window_->set_paused(!replay_window_->paused());
        else if (event.key() == Qt::Key_Escape)
            replay_window_->close();
        return true;
    }
    if (event.key() == Qt::Key_Tab && held_.tab_let_go->enabled()) {
        held_.tab_let_go->set_enabled(false); // the system's repeat of a Tab still held
        return true;
    }
    if (game_->play.demo) {
        // Tab fast-forwards a demo too; any other key ends it.
        if (event.key() == Qt::Key_Tab && event.modifiers() == Qt::NoModifier) {
            if (!event.isAutoRepeat())
                session_->set_fast_forward(true);
        } else if (!event.isAutoRepeat() && !is_modifier(event.key())) {
            guarded([this] { session_->stop_game(); });
        }
        return true;
    }
    const t_focused_box focused = box == c.BoomEdit ? t_focused_box::boom
                                : box == c.JibEdit  ? t_focused_box::jib
                                : box == c.TillerEdit ? t_focused_box::tiller
                                                      : t_focused_box::none;
    const t_key_action action = key_action(event.key(), event.modifiers(), focused);
    switch (action.kind) {
    case t_key_action::t_kind::none:
        return false;
    case t_key_action::t_kind::button:
        // A held key's repeats from the system add nothing: the game tick repeats.
        if (event.isAutoRepeat() || !usable(c.control_buttons[static_cast<std::size_t>(action.code - 1)]))
            return true;
        held_.control_key = event.key();
        if (held_.repeats_release(event.key(), event.timestamp()))
            session_->keep_holding_button();
        else
            session_->press_button_by_key(action.code);
        return true;
    case t_key_action::t_kind::spinnaker:
        if (!event.isAutoRepeat() && usable(c.SpinnakerCheckBox))
            c.SpinnakerCheckBox->toggle();
        return true;
    case t_key_action::t_kind::apply_box:
        // The number typed is applied once more, so a bad one is reported again.
        guarded([&] {
            if (box == c.BoomEdit)
                BoomEditChange();
            else if (box == c.JibEdit)
                JibEditChange();
            else
                TillerEditChange();
        });
        // Left empty, or at a lone minus, the box shows again the value that stands.
        if (box->text().isEmpty() || box->text() == QStringLiteral("-"))
            game_->instr_panel->redraw_controls();
        // A number taken, the keys go back to the water and the arrows trim the sails again;
        // a bad one stays selected for the next try.
        if (parse_int(box->text().toStdString())) {
            box->clearFocus();
        } else {
            box->setFocus(); // the message about it sent the keys to the water
            box->selectAll();
        }
        return true;
    case t_key_action::t_kind::fast_forward:
        if (!event.isAutoRepeat())
            session_->set_fast_forward(true);
        return true;
    case t_key_action::t_kind::swallow:
        return true;
    }
    return false;
}

bool TMainForm::key_up(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Tab) {
        if (!event.isAutoRepeat())
            held_.tab_let_go->set_enabled(true);
        return true;
    }
    if (held_.control_key == 0 || event.key() != held_.control_key)
        return false;
    if (event.isAutoRepeat())
        return true; // the system's repeat: the key is still down
    held_.control_key = 0;
    held_.released_key = event.key();
    held_.released_at = event.timestamp();
    session_->release_button();
    return true;
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (!key_down(*event, nullptr))
        QMainWindow::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event)
{
    if (!key_up(*event))
        QMainWindow::keyReleaseEvent(event);
}

bool TMainForm::event(QEvent* event)
{
    // During a demo a key is only a key that ends it, not a menu's shortcut.
    if (event->type() == QEvent::ShortcutOverride && game_->play.demo) {
        event->accept();
        return true;
    }
    // Another window active, or a dialog over this one: a key let go now is heard there.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::WindowBlocked) {
        held_.tab_let_go->set_enabled(false);
        session_->set_fast_forward(false); // Tab's release will come to another window
        if (held_.control_key != 0) {
            held_.control_key = 0; // its release will come to another window
            session_->release_button();
        }
    }
    // Tab is the fast-forward key, not the way from one box to the next, in a demo too.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress ? key_down(*key, nullptr) : key_up(*key))
            return true;
    }
    return QMainWindow::event(event);
}
