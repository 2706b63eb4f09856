/* debrief_track.cpp: the track on the course, coloured by speed. */
#include "view/debrief_track.h"

#include "model/geometry.h"
#include "model/race.h"
#include "platform/canvas.h"
#include "platform/colours.h"
#include "view/water.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {
constexpr int track_width = 3;
constexpr int legend_steps = 20;
// The picture is shown shrunk to fit its window: the legend grows with the water to stay legible.
constexpr double legend_share = 1.0 / 32;

QPoint pixel(const t_race_sample& s)
{
    return {round_half_even(s.x), round_half_even(s.y)};
}

void draw_steps(t_canvas& canvas, const std::vector<t_race_sample>& samples, const std::function<t_canvas::t_pen(const t_race_sample&)>& pen_of)
{
    for (std::size_t k = 1; k < samples.size(); ++k) {
        const QPoint from = pixel(samples[k - 1]), to = pixel(samples[k]);
        canvas.pen = pen_of(samples[k]);
        canvas.move_to(from.x(), from.y());
        canvas.line_to(to.x(), to.y());
    }
}
}

QColor speed_colour(double share)
{
    static const std::array<QColor, 4> stops = {colour::blue, colour::lime, colour::yellow, colour::red};
    const double at = std::clamp(share, 0.0, 1.0) * (stops.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(at), stops.size() - 2);
    const double f = at - static_cast<double>(i);
    const QColor& a = stops[i];
    const QColor& b = stops[i + 1];
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * f),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * f),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * f));
}

t_speed_range speed_range(const std::vector<t_race_sample>& samples)
{
    if (samples.empty())
        return {};
    const auto [slow, fast] = std::minmax_element(samples.begin(), samples.end(),
                                                  [](const auto& a, const auto& b) { return a.speed < b.speed; });
    return {slow->speed, fast->speed};
}

void draw_debrief_track(t_canvas& canvas, const t_race& course, const std::vector<t_race_sample>& samples,
                        const std::vector<t_race_sample>& other)
{
    canvas.fill(colour::aqua);
    // Every mark's line as each shows when it is next, from the last back since each step
    // wipes the line before it; then the buoys and the start and finish as before the start.
    t_race race = course;
    for (int g = race.leg_count - 1; g >= 1; --g) {
        race.gates_passed = g;
        draw_gate(canvas, race);
    }
    race.gates_passed = 0;
    disp_buoys(canvas, race);

    draw_steps(canvas, other, [](const t_race_sample&) { return t_canvas::t_pen{colour::navy, 1}; });
    const t_speed_range range = speed_range(samples);
    const double span = range.fastest - range.slowest;
    draw_steps(canvas, samples, [&](const t_race_sample& s) {
        return t_canvas::t_pen{speed_colour(span > 0 ? (s.speed - range.slowest) / span : 1), track_width};
    });

    // The legend in the bottom left corner: the slowest speed, the colours, the fastest.
    const int legend_height = std::max(12, static_cast<int>(canvas.height() * legend_share));
    const int legend_step_width = legend_height * 2 / 3;
    const int legend_margin = legend_height;
    canvas.font = {QStringLiteral("Arial"), legend_height, true, false, colour::navy};
    canvas.brush = colour::aqua;
    const QString slow = QStringLiteral("%1 kn").arg(range.slowest, 0, 'f', 1);
    const QString fast = QStringLiteral("%1 kn").arg(range.fastest, 0, 'f', 1);
    const int top = canvas.height() - legend_margin - legend_height;
    int x = legend_margin;
    canvas.text_out(x, top, slow);
    x += canvas.text_width(slow) + legend_height / 3;
    canvas.pen = {colour::navy, 1};
    for (int i = 0; i < legend_steps; ++i) {
        canvas.brush = speed_colour((i + 0.5) / legend_steps);
        canvas.pen.colour = canvas.brush;
        canvas.rectangle(x, top, x + legend_step_width, top + legend_height);
        x += legend_step_width;
    }
    canvas.brush = colour::aqua;
    canvas.text_out(x + legend_height / 3, top, fast);
}
