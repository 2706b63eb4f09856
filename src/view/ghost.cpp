/* ghost.cpp: recording the race and sailing the best run's marker. */
#include "view/ghost.h"

#include "model/geometry.h"
#include "model/race.h"
#include "platform/clock.h"
#include "platform/paint_box.h"
#include "view/controls.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace {
constexpr std::int64_t ms_per_second = 1000;
constexpr std::int64_t game_tick_ms = 250;
// An outline hull, bow up, a little longer than the boat's round marker is wide.
const QPolygonF hull{{0, -8}, {3, -4}, {3.5, 1}, {2.5, 7}, {-2.5, 7}, {-3.5, 1}, {-3, -4}};
constexpr int hull_reach = 9; // the hull's farthest point from its centre, with its pen
// Pale on the water, and see-through: clearly not the boat, yet easy to follow.
const QColor ghost_outline(255, 255, 255);
const QColor ghost_fill(255, 255, 255, 70);
constexpr double ghost_pen_width = 1.5;
}

QPointF ghost_position(const std::vector<QPoint>& points, double seconds)
{
    if (points.empty())
        return {};
    if (!(seconds > 0))
        return points.front();
    const double last = static_cast<double>(points.size() - 1);
    if (seconds >= last)
        return points.back();
    const auto i = static_cast<std::size_t>(seconds);
    const double part = seconds - static_cast<double>(i);
    return QPointF(points[i]) + (QPointF(points[i + 1]) - QPointF(points[i])) * part;
}

t_ghost::t_ghost(const t_race& race, const t_controls& controls, const t_clock& clock)
    : race_(race), controls_(controls), clock_(clock)
{
    if (t_paint_box* water = controls_.WaterPaintBox)
        water->overlay = [this](QPainter& painter) { draw(painter); };
}

t_ghost::~t_ghost()
{
    if (t_paint_box* water = controls_.WaterPaintBox)
        water->overlay = nullptr;
}

void t_ghost::init(const t_ghost_track* best)
{
    hide();
    recorded_.clear();
    race_water_ = race_.water;
    heading_ = 0;
    last_clock_tick_ms_ = clock_.tick_count();
    ticks_since_clock_tick_ = 0;
    if (!best)
        return;
    best_ = *best;
    if (!best_.empty())
        move_to(0);
}

void t_ghost::hide()
{
    const std::optional<QPointF> old = shown_;
    shown_.reset();
    best_ = {};
    repaint_around(old);
}

void t_ghost::clock_tick()
{
    if (!race_.racing)
        return;
    last_clock_tick_ms_ = clock_.tick_count();
    ticks_since_clock_tick_ = 0;
    const std::int32_t second = race_.clock_seconds;
    while (second >= 0 && recorded_.size() <= static_cast<std::size_t>(second)
           && recorded_.size() < static_cast<std::size_t>(most_track_points))
        recorded_.push_back(boat_position());
    if (!best_.empty())
        move_to(second);
}

void t_ghost::game_tick()
{
    if (best_.empty() || !race_.racing)
        return;
    // At most a game tick's way at a time, so that after a pause it goes on from where it stood.
    ++ticks_since_clock_tick_;
    const std::int64_t since = std::min(clock_.tick_count() - last_clock_tick_ms_,
                                        ticks_since_clock_tick_ * game_tick_ms);
    const double part = static_cast<double>(std::clamp<std::int64_t>(since, 0, ms_per_second)) / ms_per_second;
    move_to(race_.clock_seconds + part);
}

t_ghost_track t_ghost::finished_track(std::int32_t time) const
{
    t_ghost_track track{time, race_water_, recorded_};
    if (time >= 0 && track.points.size() > static_cast<std::size_t>(time) + 1)
        track.points.resize(static_cast<std::size_t>(time) + 1);
    track.points.push_back(boat_position()); // where the line was crossed
    return track;
}

QPoint t_ghost::boat_position() const
{
    return {std::clamp(round_half_even(race_.boat.x), 0, race_water_.width()),
            std::clamp(round_half_even(race_.boat.y), 0, race_water_.height())};
}

void t_ghost::move_to(double seconds)
{
    // A best run sailed on water of another size is laid over this one as the course is.
    const QPointF scale(best_.water.width() > 0 ? double(race_water_.width()) / best_.water.width() : 1,
                        best_.water.height() > 0 ? double(race_water_.height()) / best_.water.height() : 1);
    auto at = [&](double s) {
        const QPointF p = ghost_position(best_.points, s);
        return QPointF(p.x() * scale.x(), p.y() * scale.y());
    };
    const QPointF position = at(seconds);
    // Heading along the second it is sailing, or the last it moved in.
    const double from = std::clamp(std::floor(seconds), 0.0, std::max(0.0, double(best_.points.size()) - 2));
    const QPointF way = at(from + 1) - at(from);
    if (way.manhattanLength() > 0)
        heading_ = std::atan2(way.x(), -way.y());
    const std::optional<QPointF> old = shown_;
    shown_ = position;
    repaint_around(old);
    repaint_around(shown_);
}

void t_ghost::repaint_around(const std::optional<QPointF>& position) const
{
    t_paint_box* water = controls_.WaterPaintBox;
    if (!water || !position)
        return;
    const QPoint centre = position->toPoint();
    water->update(QRect(centre - QPoint(hull_reach, hull_reach), QSize(2 * hull_reach + 1, 2 * hull_reach + 1)));
}

void t_ghost::draw(QPainter& painter) const
{
    if (!shown_)
        return;
    painter.save();
    // Never drawn into the image, so it may be smooth: nothing is erased by drawing it again.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(*shown_);
    painter.rotate(heading_ / deg_to_rad);
    painter.setPen(QPen(ghost_outline, ghost_pen_width));
    painter.setBrush(ghost_fill);
    painter.drawPolygon(hull);
    painter.restore();
}
