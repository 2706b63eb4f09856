/* out_of_race_marks.cpp: the cause of being out of the race, marked on the water. */
#include "view/out_of_race_marks.h"

#include "model/geometry.h"
#include "platform/canvas.h"
#include "platform/colours.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int mark_pen_width = 2;
constexpr int cross_arm = 8;
constexpr int heading_length = 26;
// Distances from the boat along the wind's bearing: the shaft runs from 44 pixels out to 10,
// leaving the boat itself clear.
constexpr int arrow_from = 44, arrow_to = 10, arrow_head = 6;
const QChar degree(0x00B0);

// North is up, so y shrinks with the cosine: from (100, 100), compass 90 and distance 26 give
// (126, 100).
QPoint towards(QPoint from, std::int32_t compass, double distance)
{
    const double a = compass * deg_to_rad;
    return {round_half_even(from.x() + std::sin(a) * distance), round_half_even(from.y() - std::cos(a) * distance)};
}

void ring(t_canvas& canvas, QPoint at, std::int32_t r)
{
    canvas.ellipse(at.x() - r, at.y() - r, at.x() + r, at.y() + r);
}

void line(t_canvas& canvas, QPoint a, QPoint b)
{
    canvas.move_to(a.x(), a.y());
    canvas.line_to(b.x(), b.y());
}

void capsize_mark(t_canvas& canvas, const t_out_cause& cause)
{
    canvas.pen = {colour::navy, mark_pen_width};
    line(canvas, cause.at, towards(cause.at, cause.heading, heading_length));
    // The wind's arrow comes in from where it blows from and points at the boat.
    canvas.pen.colour = colour::fuchsia;
    const QPoint head = towards(cause.at, cause.wind_dir, arrow_to);
    line(canvas, towards(cause.at, cause.wind_dir, arrow_from), head);
    // The barbs end 16 pixels from the boat, behind the tip at 10 and 20 degrees to either side.
    // Bearings below 0 or above 360 do no harm, as sine and cosine repeat.
    const double back = arrow_to + arrow_head;
    line(canvas, head, towards(cause.at, cause.wind_dir + 20, back));
    line(canvas, head, towards(cause.at, cause.wind_dir - 20, back));
    const QString angle = QString::number(cause.wind_angle) + degree;
    canvas.font = {QStringLiteral("Arial"), 12, true, false, colour::navy};
    canvas.brush = colour::aqua;
    // The label's middle lies 56 pixels out, beyond the arrow's tail; half the text's size is
    // taken off because text is placed by its corner.
    const QPoint label = towards(cause.at, cause.wind_dir, arrow_from + 12);
    canvas.text_out(label.x() - canvas.text_width(angle) / 2, label.y() - canvas.text_height(angle) / 2, angle);
}
}

void draw_out_cause(t_canvas& canvas, QSize water, const t_out_cause& cause)
{
    canvas.pen = {colour::fuchsia, mark_pen_width};
    // Leaves the water inside a ring visible.
    canvas.brush = Qt::transparent;
    switch (cause.kind) {
    case t_out_kind::buoy:
    case t_out_kind::mine:
    case t_out_kind::mine_on_buoy:
        ring(canvas, cause.at, cause.ring);
        break;
    case t_out_kind::edge: {
        // Held inside the water, so that the whole cross shows.
        const int x = std::clamp(cause.at.x(), cross_arm + 1, std::max(cross_arm + 1, water.width() - cross_arm - 2));
        // On water 100 high, y is held between 9 and 90. The inner max keeps the upper limit from
        // falling below the lower on tiny water, which std::clamp doesn't allow.
        const int y = std::clamp(cause.at.y(), cross_arm + 1, std::max(cross_arm + 1, water.height() - cross_arm - 2));
        canvas.pen.width = 3;
        line(canvas, {x - cross_arm, y - cross_arm}, {x + cross_arm, y + cross_arm});
        line(canvas, {x - cross_arm, y + cross_arm}, {x + cross_arm, y - cross_arm});
        break;
    }
    case t_out_kind::capsize:
        capsize_mark(canvas, cause);
        break;
    case t_out_kind::time:
        break; // a clock, not a place
    }
}
