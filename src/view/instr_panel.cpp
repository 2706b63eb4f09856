/* instr_panel.cpp: sail diagram, speedometer, control texts and the message lines. */
#include "view/instr_panel.h"

#include "model/geometry.h"
#include "model/race.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "platform/shape.h"
#include "platform/widget_style.h"
#include "view/controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Coordinates stay fractional through scaling and turning. They become whole pixels only in the
// last step, so rounding errors don't add up.
struct t_point {
    double x, y;
};

constexpr int speed_edit_height = 17;
const QString blank = QStringLiteral(" ");

constexpr double diagram_scale = 0.45;
constexpr double diagram_centre = 56;
// Pivot of the boom, in the unscaled units of the shape tables. It equals the first point of
// boom_shape, so that end stays put at whatever angle the boom is set.
constexpr t_point mast = {0, -30};
constexpr double speedo_scale = 0.4;
// Unlike the needle's points this is already in canvas pixels, so it is added after speedo_scale
// has been applied.
constexpr t_point hub = {168, 56};
constexpr double full_scale_knots = 45;

// Negative y is the bow. The point count must match the hull member's arrays, because
// compute_diagram fills them by this table's index; the same holds for the other shapes.
constexpr std::array<t_point, 20> hull_shape = {{{0, -90}, {0, -70}, {-6, -60}, {-14, -40}, {-18, -20},
                                                 {-20, 0}, {-20, 20}, {-18, 40}, {-16, 60}, {-10, 80},
                                                 {10, 80}, {16, 60}, {18, 40}, {20, 20}, {20, 0},
                                                 {18, -20}, {14, -40}, {6, -60}, {0, -70}, {0, -90}}};
constexpr std::array<t_point, 3> boom_shape = {{{0, -30}, {0, 0}, {0, 80}}};
// One row per 5 degrees of jib, from 15 to 64.
constexpr std::array<std::array<t_point, 5>, 10> jib_shapes = {{
    {{{10, -30}, {10, -54}, {8, -66}, {4, -76}, {0, -90}}},
    {{{13, -34}, {12, -58}, {9, -70}, {5, -79}, {0, -90}}},
    {{{15, -40}, {13, -62}, {10, -74}, {6, -82}, {0, -90}}},
    {{{17, -44}, {14, -66}, {11, -78}, {6, -85}, {0, -90}}},
    {{{19, -50}, {16, -70}, {12, -80}, {7, -87}, {0, -90}}},
    {{{21, -54}, {18, -74}, {13, -84}, {7, -89}, {0, -90}}},
    {{{22, -56}, {20, -78}, {14, -87}, {7, -91}, {0, -90}}},
    {{{24, -60}, {21, -82}, {14, -90}, {8, -92}, {0, -90}}},
    {{{26, -64}, {22, -85}, {15, -93}, {8, -94}, {0, -90}}},
    {{{27, -68}, {24, -88}, {16, -95}, {8, -96}, {0, -90}}},
}};
// Has as many points as the stowed shape, so either one fills the same array and the two can be
// compared point by point.
constexpr std::array<t_point, 11> spinnaker_hoisted = {{{0, -30}, {-40, -70}, {-30, -86}, {-20, -94}, {-10, -98},
                                                        {0, -100}, {10, -98}, {20, -94}, {30, -86}, {40, -70},
                                                        {0, -30}}};
// The last points repeat {0, -40} only to pad the outline to the length of the hoisted sail.
constexpr std::array<t_point, 11> spinnaker_stowed = {{{0, -40}, {-4, -44}, {-4, -56}, {0, -60}, {4, -56},
                                                       {4, -44}, {0, -40}, {0, -40}, {0, -40}, {0, -40},
                                                       {0, -40}}};
// Unturned, the needle points along positive y, which is down the canvas.
constexpr std::array<t_point, 6> needle_shape = {{{-4, 0}, {-10, 70}, {0, 100}, {10, 70}, {4, 0}, {-4, 0}}};

// Rows outside the table take the nearest row, so any typed jib draws something sensible.
std::size_t jib_row(std::int32_t jib)
{
    // Integer division groups the angles: 15 to 19 give row 0, and 64 gives 12 - 3 = 9. A jib of 0
    // gives -3, held at 0, and 70 gives 11, held at 9. Clamping comes before the cast, as a
    // negative number would turn into a huge index.
    return static_cast<std::size_t>(std::clamp(jib / 5 - 3, 0, static_cast<int>(jib_shapes.size()) - 1));
}

// Turns the point about the origin first and moves it to the dial's centre afterwards; the other
// way round the shape would swing round the canvas corner.
QPoint diagram_point(t_point p, double course_radians)
{
    rotate_point(p.x, p.y, 0, 0, course_radians);
    return {round_half_even(p.x + diagram_centre), round_half_even(p.y + diagram_centre)};
}

} // namespace

QString t_instr_panel::speed_text(double speed)
{
    QString digits = QString::number(std::fabs(speed), 'f', 2);
    if (digits.indexOf(QLatin1Char('.')) < 2)
        digits.prepend(QLatin1Char('0'));
    // Tests the rounded text, not the number, so that -0.001 shows as "00.00" without a minus
    // sign.
    if (speed < 0 && digits != QLatin1String("00.00"))
        digits.prepend(QLatin1Char('-'));
    // Done last, because the steps above look for a plain point.
    return digits.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

void t_instr_panel::init()
{
    shown_speed_ = 0;
    lay_out_message_area();
    if (controls_.SpeedEdit)
        controls_.SpeedEdit->setFixedHeight(speed_edit_height);
    // Both flags must be down before the redraws below, or a second init would leave the old
    // pictures standing.
    diagram_valid_ = speedo_valid_ = false;
    redraw_diagram();
    redraw_controls();
    redraw_speedo();
    lines_.fill(QString());
    message_age_.fill(0);
    show_messages();
}

void t_instr_panel::speed_changed(double speed)
{
    // Compares whole tenths, not the distance between the speeds: 4.19 to 4.21 goes from 41 to 42
    // and counts, while 4.11 to 4.19 does not. shown_speed_ moves only when the dial is
    // invalidated, so slow drift is measured from the last speed that counted. The painting itself
    // waits for redraw_speedo.
    if (std::fabs(std::trunc(speed * 10) - std::trunc(shown_speed_ * 10)) >= 1) {
        invalidate_speedo();
        shown_speed_ = speed;
    }
}

void t_instr_panel::lay_out_message_area()
{
    const t_controls& c = controls_;
    if (!c.MessagePanel || !c.form_client || !c.ControlsShape)
        return;
    // With a client 800 wide and the controls' shape at x 10 and 300 wide, the panel gets 800 - 10
    // - 300 - 4 = 486 and starts at x 314, a gap of 4 from the shape.
    const int panel_width = c.form_client->width() - c.ControlsShape->x() - c.ControlsShape->width() - 4;
    c.MessagePanel->setGeometry(c.form_client->width() - panel_width, 0, panel_width, c.MessagePanel->height());
    c.MessageShape->setGeometry(0, c.MessageShape->y(), panel_width - 4, c.MessageShape->height());
    c.MessageLabel->move(panel_width / 2 - c.MessageLabel->width() / 2, c.MessageLabel->y());
    // The text keeps 6 pixels free at either side of its frame, hence 12 off the width.
    c.MessageMemo->setGeometry(c.MessageShape->x() + 6, c.MessageMemo->y(), c.MessageShape->width() - 12,
                               c.MessageMemo->height());
}

void t_instr_panel::redraw_diagram()
{
    if (diagram_valid_)
        return;
    // Set before the hook runs: if the hook invalidates the diagram, that request survives for the
    // next call, and a nested redraw returns at once.
    diagram_valid_ = true;
    if (before_diagram)
        before_diagram();
    compute_diagram();
    // Only meaningful after compute_diagram, which has just moved the last points to previous. The
    // difficulty counts too, since it decides which sails are drawn even when no point has moved.
    const bool same = hull.current == hull.previous && boom.current == boom.previous && jib.current == jib.previous
                      && spinnaker.current == spinnaker.previous && race_.difficulty == diagram_difficulty_;
    diagram_difficulty_ = race_.difficulty;
    if (!still_standing(diagram_wipes_, same))
        draw_diagram();
}

void t_instr_panel::compute_diagram()
{
    const t_boat& b = race_.boat;
    const double course = b.commanded_course * deg_to_rad;
    const QCheckBox* box = controls_.SpinnakerCheckBox;
    // The check box takes precedence over the boat's own flag, which is used only when there is no
    // box.
    const bool hoisted = box ? box->isChecked() : b.spinnaker;

    // Each shape is kept before it is overwritten, because draw_diagram erases by the previous
    // points.
    hull.keep();
    for (std::size_t i = 0; i < hull_shape.size(); ++i)
        hull.current[i] = diagram_point({hull_shape[i].x * diagram_scale, hull_shape[i].y * diagram_scale}, course);
    boom.keep();
    for (std::size_t i = 0; i < boom_shape.size(); ++i) {
        t_point p = boom_shape[i];
        // The boom turns about the mast first, then side mirrors x, then the course turns the
        // whole boat. Mirroring after the turn lets one boom angle serve both sides.
        rotate_point(p.x, p.y, mast.x, mast.y, b.boom * deg_to_rad);
        boom.current[i] = diagram_point({b.side * p.x * diagram_scale, p.y * diagram_scale}, course);
    }
    jib.keep();
    // The jib isn't turned by its angle: the angle picks a ready-made curve, and jib_side only
    // mirrors it.
    const auto& row = jib_shapes[jib_row(b.jib)];
    for (std::size_t i = 0; i < row.size(); ++i)
        jib.current[i] = diagram_point({-row[i].x * b.jib_side * diagram_scale, row[i].y * diagram_scale}, course);
    spinnaker.keep();
    const auto& sail = hoisted ? spinnaker_hoisted : spinnaker_stowed;
    for (std::size_t i = 0; i < sail.size(); ++i)
        spinnaker.current[i] = diagram_point({sail[i].x * diagram_scale, sail[i].y * diagram_scale}, course);
}

// Without a box the answer is false, so the callers go on to their draw method, which returns at
// once for want of a canvas.
bool t_instr_panel::still_standing(std::uint64_t& drawn_on, bool same_shapes) const
{
    const t_paint_box* box = controls_.InstrPanelPaintBox;
    return box && box->still_standing(drawn_on, same_shapes);
}

void t_instr_panel::draw_diagram()
{
    if (!controls_.InstrPanelPaintBox)
        return;
    t_canvas& canvas = controls_.InstrPanelPaintBox->canvas();
    // Relies on the difficulties being ordered: medium adds the jib, and hard adds the spinnaker
    // as well.
    const bool with_jib = race_.difficulty >= medium;
    const bool with_spinnaker = race_.difficulty >= hard;

    // Erase exactly what was drawn last time by drawing it again in the dial's colour.
    canvas.pen = {colour::teal, 2};
    canvas.brush = colour::teal;
    canvas.polygon(hull.previous);
    canvas.polyline(boom.previous);
    if (with_jib)
        canvas.polyline(jib.previous);
    if (with_spinnaker)
        canvas.polygon(spinnaker.previous);

    // Drawing starts only after every old shape is wiped. Old and new positions overlap, so a
    // later wipe would cut into the new picture.
    canvas.pen = {colour::yellow, 1};
    canvas.brush = colour::maroon;
    canvas.polygon(hull.current);

    // The sails come after the hull so that they lie over its filled shape.
    canvas.pen = {colour::white, 2};
    canvas.brush = colour::white;
    canvas.polyline(boom.current);
    if (with_jib)
        canvas.polyline(jib.current);
    if (with_spinnaker)
        canvas.polygon(spinnaker.current);
}

void t_instr_panel::redraw_controls()
{
    const t_controls& c = controls_;
    // This one box stands for all three: the jib and tiller boxes must exist whenever it does.
    if (!c.BoomEdit)
        return;
    // Setting the texts runs the boxes' change handlers, which store the values back.
    c.BoomEdit->setText(pad_int(race_.boat.boom, 2));
    c.JibEdit->setText(pad_int(race_.boat.jib, 2));
    c.TillerEdit->setText(pad_int(race_.boat.commanded_course, 3));
}

void t_instr_panel::redraw_speedo()
{
    // The text is refreshed on every call; speedo_valid_ holds back only the needle. The needle's
    // speed is then read back from this text with the same locale that supplied its separator.
    const QString text = speed_text(race_.boat.speed);
    show_text(controls_.SpeedEdit, text);
    if (speedo_valid_)
        return;
    speedo_valid_ = true;

    // The needle shows the speed as the box reads, not the unrounded speed.
    const double knots = QLocale().toDouble(text);
    // The scale covers 270 degrees and starts at 45: 0 knots gives 45 degrees, 22.5 gives 180 and
    // 45 gives 315. Sailing backwards takes the needle below the start, so -5 knots gives 15
    // degrees.
    const double angle = (knots / full_scale_knots * 270 + 45) * deg_to_rad;
    needle.keep();
    for (std::size_t i = 0; i < needle_shape.size(); ++i) {
        t_point p = needle_shape[i];
        rotate_point(p.x, p.y, 0, 0, angle);
        needle.current[i] = {round_half_even(p.x * speedo_scale + hub.x), round_half_even(p.y * speedo_scale + hub.y)};
    }
    if (!still_standing(speedo_wipes_, needle.current == needle.previous))
        draw_speedo();
}

void t_instr_panel::draw_speedo()
{
    if (!controls_.InstrPanelPaintBox)
        return;
    t_canvas& canvas = controls_.InstrPanelPaintBox->canvas();
    canvas.pen = {colour::teal, 1};
    canvas.brush = colour::teal;
    canvas.polygon(needle.previous);
    // The caption is written again each time because the needle can sweep across it, and wiping
    // the old needle would take part of it away.
    canvas.font = {QStringLiteral("Arial"), 11, true, false, colour::white};
    canvas.text_out(156, 31, QStringLiteral("Knts."));
    canvas.pen.colour = colour::grey;
    canvas.brush = colour::silver;
    canvas.polygon(needle.current);
    canvas.brush = colour::grey;
    // The cap is 12 pixels wide and centred on the hub. It comes last to cover the needle's root.
    canvas.ellipse(162, 50, 174, 62);
}

void t_instr_panel::set_message(const QString& text, int line)
{
    // Lines count from 1, so 0 and 5 are ignored.
    if (line < 1 || line > message_lines)
        return;
    lines_[static_cast<std::size_t>(line - 1)] = text;
    // Even an unchanged text starts a full new life when it is set again.
    message_age_[static_cast<std::size_t>(line - 1)] = 0;
    show_messages();
}

void t_instr_panel::wipe_messages()
{
    // The ages are left running, so a wiped line is simply blanked once more when its time is up.
    lines_.fill(blank);
    show_messages();
}

void t_instr_panel::age_messages()
{
    bool changed = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Stops at the largest value, since going past it would overflow a signed integer.
        if (message_age_[i] < INT32_MAX)
            ++message_age_[i];
        // Equality, not "at least", makes a line expire once; after that its age climbs on without
        // refreshing the box at every tick.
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
    // Empty lines are joined in too, so each message keeps its own row whatever the others hold.
    if (controls_.MessageMemo)
        controls_.MessageMemo->setPlainText(QStringList(lines_.begin(), lines_.end()).join(QLatin1Char('\n')));
}

void t_instr_panel::enable_controls(bool enabled, t_difficulty difficulty)
{
    const t_controls& c = controls_;
    if (!c.BoomLabel)
        return;
    // The button array is ordered by control: 0 to 3 boom, 4 to 7 jib, 8 to 11 tiller. Reordering
    // it would enable or hide the wrong buttons.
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

    // Visibility follows the difficulty alone, whatever enabled says: the jib's controls show on
    // medium and hard, the spinnaker's box only on hard.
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
