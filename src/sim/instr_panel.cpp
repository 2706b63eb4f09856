/* instr_panel.cpp: the panel's controls and messages; the dials come with the boat model. */
#include "sim/instr_panel.h"

#include "platform/shape.h"
#include "shell/game.h"
#include "sim/boat.h"
#include "sim/geometry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <span>

namespace {
// Keeps the instrument panel's boxes, buttons and message lines in step with the boat and the
// game. init lays the panel out, clears the valid flags so that the redraws do their work, and
// empties the messages. Afterwards a message goes in through set_message, grows older with each
// age_messages call and is blanked at the end of its life. Controls may be missing, so the methods
// test for them before writing.
constexpr int speed_edit_height = 17;
const QString blank = QStringLiteral(" ");
}

void t_instr_panel::init()
{
    game_.pressed_button = 0;
    lay_out_message_area();
    if (game_.controls.SpeedEdit)
        game_.controls.SpeedEdit->setFixedHeight(speed_edit_height);
    // Cleared before the redraws below, which would otherwise return early on a second init.
    diagram_valid_ = speedo_valid_ = false;
    redraw_diagram();
    redraw_controls();
    redraw_speedo();
    lines_.fill(QString());
    message_age_.fill(0);
    show_messages();
}

void t_instr_panel::lay_out_message_area()
{
    const t_controls& c = game_.controls;
    if (!c.MessagePanel || !c.form_client || !c.ControlsShape)
        return;
    // The panel takes what is left to the right of the controls, less a gap of 4: with a client
    // 800 wide and the shape at 10, 390 wide, it is 396 wide and starts at 404.
    const int panel_width = c.form_client->width() - c.ControlsShape->x() - c.ControlsShape->width() - 4;
    c.MessagePanel->setGeometry(c.form_client->width() - panel_width, 0, panel_width, c.MessagePanel->height());
    c.MessageShape->setGeometry(0, c.MessageShape->y(), panel_width - 4, c.MessageShape->height());
    c.MessageLabel->move(panel_width / 2 - c.MessageLabel->width() / 2, c.MessageLabel->y());
    c.MessageMemo->setGeometry(c.MessageShape->x() + 6, c.MessageMemo->y(), c.MessageShape->width() - 12,
                               c.MessageMemo->height());
}

void t_instr_panel::redraw_diagram()
{
    if (diagram_valid_)
        return;
    // Set even when the game's tick is off, so the sides are then left alone until the diagram is
    // invalidated again.
    diagram_valid_ = true;
    if (game_.shell && game_.shell->game_tick_enabled())
        game_.boat->set_side();
}

void t_instr_panel::redraw_controls()
{
    const t_controls& c = game_.controls;
    // This one box stands for all three: the others are used below without a test.
    if (!c.BoomEdit)
        return;
    // Setting the texts runs the boxes' change handlers, which store the values back.
    c.BoomEdit->setText(pad_int(game_.boat->boom, 2));
    c.JibEdit->setText(pad_int(game_.boat->jib, 2));
    c.TillerEdit->setText(pad_int(game_.boat->commanded_course, 3));
}

void t_instr_panel::redraw_speedo()
{
    if (game_.controls.SpeedEdit)
        game_.controls.SpeedEdit->setText(QString::asprintf("%05.2f", game_.boat->speed));
    if (speedo_valid_)
        return;
    speedo_valid_ = true;
}

void t_instr_panel::set_message(const QString& text, int line)
{
    // Lines count from 1; a number outside the range is ignored.
    if (line < 1 || line > message_lines)
        return;
    lines_[static_cast<std::size_t>(line - 1)] = text;
    message_age_[static_cast<std::size_t>(line - 1)] = 0;
    show_messages();
}

void t_instr_panel::wipe_messages()
{
    lines_.fill(blank);
    show_messages();
}

void t_instr_panel::age_messages()
{
    bool changed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Stops at the top instead of overflowing. The age must go on past the limit, so that the
        // equality below blanks a line once and not again until set_message resets its age.
        if (message_age_[i] < INT32_MAX)
            ++message_age_[i];
        if (message_age_[i] == message_life_ticks) {
            lines_[i] = blank;
            changed = true;
        }
    }
    if (changed)
        show_messages();
}

void t_instr_panel::show_messages()
{
    if (game_.controls.MessageMemo)
        game_.controls.MessageMemo->setPlainText(QStringList(lines_.begin(), lines_.end()).join(QLatin1Char('\n')));
}

void t_instr_panel::enable_controls(bool enabled, std::uint8_t difficulty)
{
    const t_controls& c = game_.controls;
    if (!c.BoomLabel)
        return;
    // The order of control_buttons matters here: 0 to 3 are the boom's, 4 to 7 the jib's, 8 to 11
    // the tiller's.
    const auto boom_buttons = std::span(c.control_buttons).subspan(0, 4);
    const auto jib_buttons = std::span(c.control_buttons).subspan(4, 4);
    const auto tiller_buttons = std::span(c.control_buttons).subspan(8, 4);

    c.BoomLabel->setEnabled(enabled);
    for (QPushButton* b : boom_buttons)
        b->setEnabled(enabled);
    c.BoomEdit->setEnabled(enabled);
    c.JibLabel->setEnabled(enabled);
    for (QPushButton* b : jib_buttons)
        b->setEnabled(enabled);
    c.JibEdit->setEnabled(enabled);
    c.SpinnakerCheckBox->setEnabled(enabled);

    // What is shown depends on the difficulty alone, not on enabled: Easy has no jib controls, and
    // only Hard has the spinnaker.
    const bool jib_shown = difficulty != easy;
    c.JibLabel->setVisible(jib_shown);
    for (QPushButton* b : jib_buttons)
        b->setVisible(jib_shown);
    c.JibEdit->setVisible(jib_shown);
    c.SpinnakerCheckBox->setVisible(difficulty == hard);

    c.TillerLabel->setEnabled(enabled);
    for (QPushButton* b : tiller_buttons)
        b->setEnabled(enabled);
    c.TillerEdit->setEnabled(enabled);
}
