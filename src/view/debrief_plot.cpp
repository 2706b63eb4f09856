/* debrief_plot.cpp: speed and made good against time, on axes with the legs marked. */
#include "view/debrief_plot.h"

#include "platform/colours.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// Draws a debrief's two series, speed and made good, into a rectangle of the painter. The range of
// both series is found first and widened to whole steps; then one mapping from seconds and knots
// to pixels places the grid, the ticks, the leg lines and the curves, so that they agree. Drawing
// order decides what lies on top: grid, legs and frame first, the curves over them. Samples carry
// no time of their own: index times tick_seconds gives it.
constexpr int left_margin = 40, right_margin = 12, top_margin = 22, bottom_margin = 26;
constexpr int tick_length = 4;

// A step of 1, 2 or 5 times a power of ten giving about `wanted` divisions over span.
double nice_step(double span, int wanted)
{
    // The raw division is rounded up to 1, 2, 5 or 10 times its power of ten: a span of 7.5 over 5
    // gives raw 1.5, power 1 and a step of 2. The span must be above zero, as the logarithm of 0
    // is not finite.
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

// Sample k is placed at k times tick_seconds. With no values the path stays empty and nothing is
// drawn.
void plot_series(QPainter& painter, const std::vector<double>& values, const std::function<QPointF(double, double)>& at,
                 const QColor& colour)
{
    QPainterPath path;
    for (std::size_t k = 0; k < values.size(); ++k) {
        const QPointF p = at(static_cast<double>(k) * tick_seconds, values[k]);
        if (k == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    painter.setPen(QPen(colour, 1.5));
    // A brush left on the painter would fill the area between the curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}
}

void draw_speed_plot(QPainter& painter, QRect area, const t_debrief& debrief)
{
    painter.save();
    painter.fillRect(area, colour::white);
    const QRectF plot = QRectF(area).adjusted(left_margin, top_margin, -right_margin, -bottom_margin);
    // At least 1, so that a debrief without samples does not make the mapping divide by zero.
    const double seconds = std::max(1.0, static_cast<double>(debrief.speed.size()) * tick_seconds);
    // Starting from 1 and 0 keeps zero on the axis and the range at least 1 knot high, which
    // nice_step and the mapping rely on.
    double high = 1, low = 0;
    for (double v : debrief.speed)
        high = std::max(high, v);
    for (double v : debrief.vmg) {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    // Both ends move out to whole steps: values from -1.2 to 6.3 give a step of 2 and an axis from
    // -2 to 8.
    const double knot_step = nice_step(high - low, 5);
    high = std::ceil(high / knot_step) * knot_step;
    low = std::floor(low / knot_step) * knot_step;
    // Pixel y grows downwards, so the height is taken off the bottom edge: low lands on the
    // bottom, high on the top.
    const auto at = [&](double t, double knots) {
        return QPointF(plot.left() + plot.width() * t / seconds,
                       plot.bottom() - plot.height() * (knots - low) / (high - low));
    };

    const QFontMetrics metrics(painter.font());
    painter.setPen(QPen(colour::silver, 1));
    // Half a step of slack, since repeated addition can overshoot high by a rounding error and
    // lose the top line.
    for (double k = low; k <= high + knot_step / 2; k += knot_step) {
        const QPointF p = at(0, k);
        painter.drawLine(QPointF(plot.left(), p.y()), QPointF(plot.right(), p.y()));
        painter.setPen(colour::black);
        const QString label = QString::number(k, 'g', 3);
        painter.drawText(QPointF(plot.left() - tick_length - metrics.horizontalAdvance(label) - 2,
                                 p.y() + metrics.ascent() / 2.0),
                         label);
        painter.setPen(QPen(colour::silver, 1));
    }
    // 600 seconds over 8 divisions is raw 75, so the step is 100 and the ticks run from 0 to 600.
    const double time_step = nice_step(seconds, 8);
    painter.setPen(colour::black);
    for (double t = 0; t <= seconds; t += time_step) {
        const QPointF p = at(t, low);
        painter.drawLine(p, p + QPointF(0, tick_length));
        const QString label = QString::number(t, 'g', 5);
        painter.drawText(QPointF(p.x() - metrics.horizontalAdvance(label) / 2.0, p.y() + tick_length + metrics.ascent()),
                         label);
    }
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(QStringLiteral("s")), plot.bottom() - 3),
                     QStringLiteral("s"));
    painter.drawText(QPointF(area.left() + 4, area.top() + metrics.ascent() + 2), QStringLiteral("knots"));

    // The legs: a line where each begins, its number beside it.
    for (std::size_t i = 0; i < debrief.leg_starts.size(); ++i) {
        // A leg start is a sample's index, turned into seconds just as plot_series does.
        const QPointF p = at(static_cast<double>(debrief.leg_starts[i]) * tick_seconds, high);
        painter.setPen(QPen(colour::grey, 1, Qt::DashLine));
        painter.drawLine(p, QPointF(p.x(), plot.bottom()));
        painter.setPen(colour::black);
        painter.drawText(p + QPointF(3, metrics.ascent()), QStringLiteral("Leg %1").arg(i + 1));
    }
    // The zero line lies above the bottom edge of the frame whenever low is below 0.
    painter.setPen(colour::black);
    painter.drawLine(at(0, 0), at(seconds, 0));
    painter.drawRect(plot);

    plot_series(painter, debrief.speed, at, plot_speed_colour);
    plot_series(painter, debrief.vmg, at, plot_vmg_colour);

    // The key, above the plot on the right.
    const QString speed = QStringLiteral("speed"), vmg = QStringLiteral("made good to the mark");
    // The 60 is the two entries' fixed widths, 22 before each text and 16 between them, so the
    // last text ends at the plot's right edge.
    double x = plot.right() - metrics.horizontalAdvance(speed) - metrics.horizontalAdvance(vmg) - 60;
    const double y = area.top() + metrics.ascent() + 2;
    for (const auto& [text, line_colour] : {std::pair{speed, plot_speed_colour}, std::pair{vmg, plot_vmg_colour}}) {
        painter.setPen(QPen(line_colour, 2));
        painter.drawLine(QPointF(x, y - metrics.ascent() / 3.0), QPointF(x + 18, y - metrics.ascent() / 3.0));
        painter.setPen(colour::black);
        painter.drawText(QPointF(x + 22, y), text);
        x += 22 + metrics.horizontalAdvance(text) + 16;
    }
    painter.restore();
}
