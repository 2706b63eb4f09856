/* ghost.cpp: recording the race and sailing the best run's marker. */
#include "view/ghost.h"

#include "model/course.h"
#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/race.h"
#include "platform/clock.h"
#include "platform/paint_box.h"
#include "view/controls.h"
#include "view/hull.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Records the boat's position once a second and moves a marker beside it, from one of two sources:
// the points of a best run, or a replay stepped along with the race. An init must come before the
// ticks of a race. clock_tick() records, places the marker on the second and hands out the gap at
// a gate; game_tick() moves the marker between seconds. Both routes end in shown_ and heading_,
// which draw() reads, and each move asks for a repaint of the old place and the new.
constexpr std::int64_t ms_per_second = 1000;
constexpr int hull_reach = small_hull_reach;
// Pale on the water, and see-through: clearly not the boat, yet easy to follow.
const QColor ghost_outline(255, 255, 255);
const QColor ghost_fill(255, 255, 255, 70);
constexpr double ghost_pen_width = 1.5;
}

QString gap_text(double gap, const QString& run)
{
    // Rounded to text before it is compared, so that a gap of 0.04 reads as level and not as 0.0 s
    // behind.
    const QString seconds = QString::number(std::fabs(gap), 'f', 1);
    if (seconds == QStringLiteral("0.0"))
        return QStringLiteral("Level with ") + run;
    return QStringLiteral("%1 s %2 %3").arg(seconds, gap > 0 ? QStringLiteral("behind") : QStringLiteral("ahead of"), run);
}

QPointF ghost_position(const std::vector<QPoint>& points, double seconds)
{
    if (points.empty())
        return {};
    if (!(seconds > 0))
        return points.front();
    const double last = static_cast<double>(points.size() - 1);
    // Past this test the second has a point after it, so i + 1 stays within the track. A track of
    // one point ends here too.
    if (seconds >= last)
        return points.back();
    // At 2.25 seconds i is 2 and part 0.25: a quarter of the way from the third point to the
    // fourth.
    const auto i = static_cast<std::size_t>(seconds);
    const double part = seconds - static_cast<double>(i);
    return QPointF(points[i]) + (QPointF(points[i + 1]) - QPointF(points[i])) * part;
}

// The race, the controls and the clock are held by reference and must outlive the ghost.
t_ghost::t_ghost(const t_race& race, const t_controls& controls, const t_clock& clock)
    : race_(race), controls_(controls), clock_(clock)
{
}

void t_ghost::init(const t_ghost_track* best)
{
    // Clears the marker and both sources first, so nothing of the last race is left to follow when
    // best is null.
    hide();
    raced_.reset();
    recorded_.clear();
    recorded_gate_seconds_.clear();
    race_water_ = race_.water;
    heading_ = 0;
    last_clock_tick_ms_ = clock_.tick_count();
    ticks_since_clock_tick_ = 0;
    if (!best)
        return;
    best_ = *best;
    // Needs race_water_ and best_ already set: best_point() scales the run to this race's water,
    // where the gates lie.
    best_gate_seconds_ = gate_seconds(race_, best_.points.size(), [this](std::size_t i) { return best_point(double(i)); });
    if (!best_.empty())
        move_to(0);
}

void t_ghost::init(std::unique_ptr<t_replay_ghost> raced)
{
    // This must come before raced_ is set, because it drops any replay held. The replay given must
    // not be null, as follow_raced() uses it at once.
    init(nullptr);
    raced_ = std::move(raced);
    // Gates already passed count as seen and give no gap.
    gates_seen_ = race_.gates_passed;
    gap_to_say_.reset();
    follow_raced();
}

std::vector<double> gate_seconds(const t_race& race, std::size_t points, const std::function<QPointF(std::size_t)>& at)
{
    std::vector<double> seconds;
    // The number of times found is also the index of the gate looked for next, so gates count only
    // in their order. They run from 0 to leg_count, leg_count being the finish. Writing i + 1 <
    // points keeps an empty track from wrapping below zero.
    for (std::size_t i = 0; i + 1 < points && seconds.size() <= static_cast<std::size_t>(race.leg_count); ++i) {
        const t_gate& g = race.gates[seconds.size()];
        const QPointF from = at(i), to = at(i + 1);
        if (!crosses_gate(g, to.toPoint(), from.toPoint()))
            continue;
        // Between the two points, as far along as the line lies.
        const bool across_x = g.angle == 0 || g.angle == 180;
        // Only the axis across the line matters: from y 100 to y 110 with the gate at 104 the part
        // is 0.4, so a crossing after point 12 is timed 12.4. The clamp keeps the time within its
        // own second.
        const double run = across_x ? to.x() - from.x() : to.y() - from.y();
        const double part = run != 0 ? ((across_x ? g.x - from.x() : g.y - from.y()) / run) : 0;
        seconds.push_back(double(i) + std::clamp(part, 0.0, 1.0));
    }
    return seconds;
}

// Lets go of the best run and the replay too, so later ticks leave the marker off. The recorded
// points stay, and finished_track() still works, but gap_at_finish() has nothing to compare with
// afterwards.
void t_ghost::hide()
{
    const std::optional<QPointF> old = shown_;
    shown_.reset();
    best_ = {};
    raced_.reset();
    repaint_around(old);
}

std::optional<double> t_ghost::clock_tick()
{
    if (!race_.racing)
        return std::nullopt;
    last_clock_tick_ms_ = clock_.tick_count();
    ticks_since_clock_tick_ = 0;
    const std::int32_t second = race_.clock_seconds;
    // Keeps the index of a point equal to its second: should the clock go from 3 to 5, the present
    // position is stored twice. The test for a negative second comes first, as the cast would turn
    // it into a huge number.
    while (second >= 0 && recorded_.size() <= static_cast<std::size_t>(second)
           && recorded_.size() < static_cast<std::size_t>(most_track_points))
        recorded_.push_back(boat_position());
    // Handed out once, then emptied, so the same gap is not told again next second.
    if (raced_)
        return std::exchange(gap_to_say_, std::nullopt);
    if (best_.empty())
        return std::nullopt;
    move_to(second);
    // Both tracks timed alike, so that the same race sailed again is level at every gate.
    const std::size_t passed = recorded_gate_seconds_.size();
    recorded_gate_seconds_ = gate_seconds(race_, recorded_.size(), [this](std::size_t i) { return QPointF(recorded_[i]); });
    const std::size_t gate = recorded_gate_seconds_.size();
    // No new gate this second, or one the best run did not reach. Otherwise the latest gate
    // counts: 41.4 here against 39.9 gives 1.5 seconds behind.
    if (gate == passed || gate > best_gate_seconds_.size())
        return std::nullopt;
    return recorded_gate_seconds_[gate - 1] - best_gate_seconds_[gate - 1];
}

void t_ghost::game_tick()
{
    if (raced_ && race_.racing) {
        // Read before last_tick_time_ moves on, since a gate found now was passed at the previous
        // tick's time. The gap then waits for clock_tick().
        if (const std::optional<double> gap = gap_to_raced())
            gap_to_say_ = gap;
        ++ticks_since_clock_tick_;
        last_tick_time_ = race_clock_time(race_.clock_seconds, ticks_since_clock_tick_);
        raced_->keep_level_with(race_.clock_seconds, ticks_since_clock_tick_);
        follow_raced();
        return;
    }
    if (best_.empty() || !race_.racing)
        return;
    // At most a game tick's way at a time, so that after a pause it goes on from where it stood.
    ++ticks_since_clock_tick_;
    const std::int64_t since = std::min(clock_.tick_count() - last_clock_tick_ms_,
                                        ticks_since_clock_tick_ * game_tick_ms);
    // With 250 ms gone at clock 12 the marker stands at 12.25. The part stops at 1, so the marker
    // waits at the next second until the clock reaches it.
    const double part = static_cast<double>(std::clamp<std::int64_t>(since, 0, ms_per_second)) / ms_per_second;
    move_to(race_.clock_seconds + part);
}

std::optional<double> t_ghost::gap_to_raced()
{
    // The gates passed since the last tick were passed in it: the model steps after the ghost.
    std::optional<double> gap;
    // Each gate is marked as seen even when the replay has no time for it. Of several passed at
    // once, the last with a time gives the gap.
    for (; gates_seen_ < race_.gates_passed; ++gates_seen_) {
        const auto gate = static_cast<std::size_t>(gates_seen_);
        if (gate < raced_->gate_times().size())
            gap = last_tick_time_ - raced_->gate_times()[gate];
    }
    return gap;
}

std::optional<double> t_ghost::gap_at_finish() const
{
    // Passing the finish makes gates_passed leg_count + 1. The gap is worked out here because
    // gap_to_raced() would notice the finish only on a further tick.
    const auto finish = static_cast<std::size_t>(race_.leg_count);
    if (!raced_ || race_.gates_passed <= race_.leg_count || raced_->gate_times().size() <= finish)
        return std::nullopt;
    // The finishing tick was this race's last.
    return race_clock_time(race_.clock_seconds, ticks_since_clock_tick_) - raced_->gate_times()[finish];
}

QPointF t_ghost::on_this_water(QPointF p, QSize sailed_on) const
{
    // A run sailed on water of another size is laid over this one as the course is.
    return {sailed_on.width() > 0 ? p.x() * (double(race_water_.width()) / sailed_on.width()) : p.x(),
            sailed_on.height() > 0 ? p.y() * (double(race_water_.height()) / sailed_on.height()) : p.y()};
}

void t_ghost::follow_raced()
{
    heading_ = raced_->heading() * deg_to_rad;
    const std::optional<QPointF> old = shown_;
    shown_ = on_this_water(raced_->position(), raced_->water());
    repaint_around(old);
    repaint_around(shown_);
}

t_ghost_track t_ghost::finished_track(std::int32_t time) const
{
    // For a time of 60 the points of seconds 0 to 60 are kept, 61 in all, and the boat's present
    // place is added as the last. Call it while the boat is still where it finished.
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

QPointF t_ghost::best_point(double seconds) const
{
    return on_this_water(ghost_position(best_.points, seconds), best_.water);
}

// Callers first check that best_ has points; with none the marker would go to the top left corner.
void t_ghost::move_to(double seconds)
{
    auto at = [&](double s) { return best_point(s); };
    const QPointF position = at(seconds);
    // Heading along the second it is sailing, or the last it moved in.
    const double from = std::clamp(std::floor(seconds), 0.0, std::max(0.0, double(best_.points.size()) - 2));
    const QPointF way = at(from + 1) - at(from);
    // Pixel y grows downwards, hence the minus: a way straight up gives 0, one to the right a
    // quarter turn. Standing still leaves the heading alone.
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
    // A square of 19 pixels about the centre, enough for the hull at any heading.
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
    // QPainter turns in degrees, clockwise on the screen. The hull is drawn bow up, so heading 0
    // needs no turn.
    painter.rotate(heading_ / deg_to_rad);
    painter.setPen(QPen(ghost_outline, ghost_pen_width));
    painter.setBrush(ghost_fill);
    painter.drawPolygon(small_hull);
    painter.restore();
}
