/* polar_plot.cpp: the polar diagram painted smooth, in a widget of its own. */
#include "shell/windows/polar_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Draws one wind's three curves, one for each difficulty, as a half circle with the wind at the
// top, and a panel of text beside it. Everything on the diagram goes through place_of, which turns
// an angle and a speed into pixels from origin, radius and full_scale, so painting and hit testing
// agree at any size. Mouse moves look up the nearest point with point_near, keep it in hover_ and
// repaint when it changes; paintEvent then circles that point and writes its trim.
constexpr double margin = 30;
constexpr double side_panel_width = 210;
constexpr double hover_reach = 24; // pixels from a curve that still count as on it
const std::array<QColor, 3> curve_colours = {QColor(0x1f, 0x6f, 0xc0), QColor(0x20, 0x99, 0x40),
                                             QColor(0xd0, 0x30, 0x30)};
constexpr std::array<double, 3> curve_widths = {2, 4, 6};
const std::array<QString, 3> difficulty_names = {QStringLiteral("Easy"), QStringLiteral("Medium"),
                                                 QStringLiteral("Hard")};
const QColor ink(0x30, 0x30, 0x30);
const QColor grid(0xd8, 0xd8, 0xd8);

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

QString degrees(std::int32_t angle)
{
    return QStringLiteral("%1\u00b0").arg(angle);
}

// Rings every 2, 5 or 10 knots, whichever gives a readable number of them.
double ring_step(double full_scale)
{
    // A scale of 10 knots gets five rings, 50 gets ten, and 60 gets six.
    return full_scale <= 10 ? 2 : full_scale <= 50 ? 5 : 10;
}
}

t_polar_plot::t_polar_plot(QWidget* parent) : QWidget(parent)
{
    // Without tracking, move events would come only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    // The diagram scales to the window, which may be small on a zoomed screen.
    setMinimumSize(300, 240);
}

// Keeps the pointer and copies nothing, so the curves must live as long as they are shown here;
// null leaves a blank diagram. The hover is dropped because it holds a point of the earlier
// curves.
void t_polar_plot::set_curves(const t_polar_curves* curves)
{
    curves_ = curves;
    hover_.reset();
    update();
}

double t_polar_plot::radius() const
{
    // At 640 by 600 the height allows 270 and the width 370, so the radius is 270. At the minimum
    // of 300 by 240 the width leaves 30, and the floor of 50 applies; it also keeps the radius
    // above zero, as paintEvent divides by it.
    return std::max(50.0, std::min(height() / 2.0 - margin, width() - 2 * margin - side_panel_width));
}

QPointF t_polar_plot::origin() const
{
    // The centre sits near the left edge because angles from 0 to 180 fill only the right half.
    return {margin + 10, height() / 2.0};
}

// The fastest point of all three curves, rounded up to a whole ring: 7.3 knots gives 8, and 12
// gives 15. Starting from 1 keeps the scale above zero, which place_of divides by; with no curves
// it comes to 2.
double t_polar_plot::full_scale() const
{
    double fastest = 1;
    if (curves_)
        for (const auto& curve : curves_->curves)
            for (const t_polar_point& p : curve)
                fastest = std::max(fastest, p.speed);
    const double step = ring_step(fastest);
    return std::ceil(fastest / step) * step;
}

QPointF t_polar_plot::place_of(std::int32_t angle, double speed) const
{
    // The wind comes from the top of the diagram; angles off it open to the right.
    const double r = speed / full_scale() * radius();
    // Screen y grows downwards, hence the minus: 0 degrees points up, 90 right, 180 down. With a
    // scale of 10 and a radius of 270, 5 knots at 90 degrees lies 135 pixels right of the centre.
    return origin() + QPointF(r * std::sin(radians(angle)), -r * std::cos(radians(angle)));
}

std::optional<t_polar_plot::t_hover> t_polar_plot::point_near(QPoint at) const
{
    if (!curves_)
        return std::nullopt;
    std::optional<t_hover> nearest;
    // The search starts at the reach itself, so a point must be strictly nearer than 24 pixels.
    // The same test settles ties for the lower difficulty: where curves coincide, the hover names
    // Easy before Medium or Hard.
    double best = hover_reach;
    for (int d = 0; d < 3; ++d)
        for (const t_polar_point& p : curves_->curves[static_cast<std::size_t>(d)]) {
            const QPointF offset = place_of(p.angle, p.speed) - QPointF(at);
            const double distance = std::hypot(offset.x(), offset.y());
            if (distance < best) {
                best = distance;
                nearest = t_hover{d, p};
            }
        }
    return nearest;
}

QString t_polar_plot::hover_text(const t_hover& hover)
{
    const t_polar_point& p = hover.point;
    QString text = QStringLiteral("%1, %2 off the wind\n%3 knots\nboom %4")
                       .arg(difficulty_names[static_cast<std::size_t>(hover.difficulty)], degrees(p.angle),
                            QString::number(p.speed, 'f', 2), degrees(p.boom));
    // Only the sails the difficulty hands to the player.
    if (hover.difficulty >= 1)
        text += QStringLiteral(", jib %1").arg(degrees(p.jib));
    if (hover.difficulty >= 2)
        text += p.spinnaker ? QStringLiteral("\nspinnaker up") : QStringLiteral("\nspinnaker down");
    return text;
}

void t_polar_plot::mouseMoveEvent(QMouseEvent* event)
{
    const auto now = point_near(event->position().toPoint());
    // Difficulty and angle identify a point, so moving about near the same one causes no repaint.
    // The right side reads hover_ only when both have a value, since the left side has then found
    // them alike.
    const bool changed = now.has_value() != hover_.has_value()
                         || (now && (now->difficulty != hover_->difficulty || now->point.angle != hover_->point.angle));
    hover_ = now;
    if (changed)
        update();
}

// No moves arrive once the mouse is outside, so the last hover would otherwise stay on show.
void t_polar_plot::leaveEvent(QEvent*)
{
    if (hover_) {
        hover_.reset();
        update();
    }
}

void t_polar_plot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(rect(), Qt::white);
    // Everything below reads curves_ without asking again.
    if (!curves_)
        return;
    const QPointF o = origin();
    const double r = radius();
    const double scale = full_scale();
    // Taken from the rounded scale, yet it is the step full_scale rounded with: 10 and 50 are
    // multiples of the steps used up to them, so rounding up does not cross a limit. The outer
    // ring therefore falls exactly on the scale.
    const double step = ring_step(scale);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.9);

    // Rings of speed, and spokes every 15 degrees labelled every 30.
    painter.setFont(small);
    for (double knots = step; knots <= scale + 1e-9; knots += step) {
        const double rr = knots / scale * r;
        painter.setPen(QPen(grid, 1));
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: this one
        // starts at the top and runs clockwise through the right half to the bottom.
        painter.drawArc(QRectF(o.x() - rr, o.y() - rr, 2 * rr, 2 * rr), 90 * 16, -180 * 16);
        painter.setPen(ink);
        painter.drawText(QRectF(o.x() - 34, o.y() + rr - 8, 30, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(knots));
    }
    for (std::int32_t angle = 0; angle <= 180; angle += 15) {
        painter.setPen(QPen(grid, 1));
        painter.drawLine(o, place_of(angle, scale));
        // Straight up and straight down are left free for the words "wind" and "knots".
        if (angle % 30 != 0 || angle == 0 || angle == 180)
            continue;
        // Speed stretched so that the label's centre falls 16 pixels outside the outer ring: with
        // a radius of 270, at 286.
        const QPointF label = place_of(angle, scale * (1 + 16 / r));
        painter.setPen(ink);
        painter.drawText(QRectF(label.x() - 20, label.y() - 8, 40, 16), Qt::AlignCenter, degrees(angle));
    }
    painter.setPen(ink);
    painter.drawText(QRectF(o.x() - 40, o.y() + r + 2, 80, 16), Qt::AlignCenter, QStringLiteral("knots"));

    // The wind, blowing down onto the boat at the centre.
    const QPointF tail(o.x() - 16, o.y() - r), head(o.x() - 16, o.y() - r + 44);
    painter.setPen(QPen(ink, 1.5));
    painter.drawLine(tail, head);
    painter.setBrush(ink);
    painter.drawPolygon(QPolygonF({head, head + QPointF(-4, -9), head + QPointF(4, -9)}));
    painter.drawText(QRectF(o.x() - 44, o.y() - r - 18, 60, 16), Qt::AlignCenter, QStringLiteral("wind"));

    // The curves, Hard widest and underneath: where the difficulties sail alike, each still
    // shows as an edge of the one above. Then the best angles as spokes to their points.
    for (std::size_t d = 3; d-- > 0;) {
        QPainterPath path;
        // The point at angle 0 opens the path, so each curve has to begin with it.
        for (const t_polar_point& p : curves_->curves[d])
            p.angle == 0 ? path.moveTo(place_of(p.angle, p.speed)) : path.lineTo(place_of(p.angle, p.speed));
        painter.setPen(QPen(curve_colours[d], curve_widths[d], Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    // A pass of its own after all the curves, so that no curve covers a dot.
    for (std::size_t d = 0; d < 3; ++d) {
        const auto& curve = curves_->curves[d];
        for (const std::int32_t angle : {curves_->beating[d], curves_->running[d]}) {
            // The angle serves as the index: a curve must hold one point for each whole degree
            // from 0, and the best angles must lie within it.
            const QPointF at = place_of(angle, curve[static_cast<std::size_t>(angle)].speed);
            painter.setPen(QPen(curve_colours[d], 1, Qt::DashLine));
            painter.drawLine(o, at);
            painter.setPen(QPen(Qt::white, 1.5));
            painter.setBrush(curve_colours[d]);
            painter.drawEllipse(at, 5, 5);
        }
    }

    // Beside the diagram: the wind, the legend with each curve's best angles, the hover.
    const double left = o.x() + r + 40;
    double y = margin;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(ink);
    painter.drawText(QPointF(left, y), QStringLiteral("Wind %1 knots").arg(QString::number(curves_->wind_speed, 'f', 1)));
    y += 28;
    for (std::size_t d = 0; d < 3; ++d) {
        painter.setPen(QPen(curve_colours[d], curve_widths[d], Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(left, y - 4), QPointF(left + 26, y - 4));
        painter.setFont(bold);
        painter.setPen(ink);
        painter.drawText(QPointF(left + 34, y), difficulty_names[d]);
        painter.setFont(small);
        painter.drawText(QPointF(left + 34, y + 17), QStringLiteral("best beating %1, running %2")
                                                          .arg(degrees(curves_->beating[d]), degrees(curves_->running[d])));
        y += 44;
    }
    painter.setFont(small);
    painter.setPen(QColor(0x70, 0x70, 0x70));
    painter.drawText(QRectF(left, y, side_panel_width, 64), Qt::TextWordWrap,
                     QStringLiteral("Dots: the best angles to sail up and down the wind. "
                                    "Where curves run together, the difficulties sail alike."));
    y += 76;

    const QRectF box(left, y, side_panel_width - 10, 84);
    painter.setPen(QPen(grid, 1));
    painter.setBrush(QColor(0xf6, 0xf6, 0xf6));
    painter.drawRoundedRect(box, 6, 6);
    painter.setFont(font());
    painter.setPen(ink);
    if (hover_) {
        painter.drawText(box.adjusted(10, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop, hover_text(*hover_));
        // Worked out afresh from angle and speed, so the circle stays on its curve when the window
        // is resized.
        const QPointF at = place_of(hover_->point.angle, hover_->point.speed);
        painter.setPen(QPen(ink, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 8, 8);
    } else {
        painter.drawText(box.adjusted(10, 8, -8, -8), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         QStringLiteral("Point at a curve to see the speed and the trim that reaches it."));
    }
}
