/* sailing_aids.cpp: the aids worked out from the race and painted over the pictures. */
#include "view/sailing_aids.h"

#include "model/course.h"
#include "model/geometry.h"
#include "model/leg_advice_words.h"
#include "model/mines.h"
#include "model/race.h"
#include "model/sail_model.h"
#include "platform/paint_box.h"
#include "view/controls.h"
#include "view/instr_panel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr int no_go_radius = 40;      // the wedge around the boat
constexpr int tick_inner = 28, tick_outer = 46;
constexpr int arrow_length = 14, arrow_head = 5;
// Shares of the best steady speed at which the trim counts as good or fair.
constexpr double good_share = 0.95, fair_share = 0.80;
const QColor no_go_fill(255, 0, 0, 60);
const QColor beating_tick(0, 128, 0, 220);
const QColor running_tick(128, 0, 128, 220);
const QColor arrow_colour(0, 0, 128, 200);
const QColor reach_colour(255, 0, 0, 110);
const QColor waking_colour(128, 0, 128, 80);

t_aid_mark aid_mark(t_aid_mark::t_kind kind, QPointF at)
{
    t_aid_mark mark;
    mark.kind = kind;
    mark.at = at;
    return mark;
}

// y is negated because the painter's y grows downwards while compass 0 points up. The result stays
// fractional, which suits smoothed drawing.
QPointF compass_point(QPointF centre, double compass_degrees, double radius)
{
    const double r = compass_degrees * deg_to_rad;
    return centre + QPointF(std::sin(r), -std::cos(r)) * radius;
}

QColor cue_colour(t_trim_cue cue)
{
    switch (cue) {
    case t_trim_cue::good: return {0, 200, 0};
    case t_trim_cue::fair: return {255, 176, 0};
    default: return {230, 0, 0};
    }
}

void draw_no_go(QPainter& painter, const t_aid_mark& m)
{
    QPainterPath wedge(m.at);
    // The arc begins at the wedge's clockwise edge and runs anticlockwise. With the wind at 90 and
    // a no-go angle of 40 it starts at 90 - 130 = -40 and sweeps 80 to +40, centred on three
    // o'clock, which is east.
    const QRectF around(m.at - QPointF(no_go_radius, no_go_radius), QSizeF(2 * no_go_radius, 2 * no_go_radius));
    // Qt counts angles anticlockwise from three o'clock; the compass clockwise from north.
    wedge.arcTo(around, 90.0 - (m.wind_dir + m.no_go), 2.0 * m.no_go);
    wedge.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(no_go_fill);
    painter.drawPath(wedge);
    // Draws a pair of ticks, one for each side of the wind. They run from 28 to 46 pixels out and
    // so cross the wedge's rim at 40.
    auto ticks = [&](std::int32_t off_wind, const QColor& colour) {
        painter.setPen(QPen(colour, 2));
        for (const int side : {-1, 1}) {
            const double compass = m.wind_dir + side * off_wind;
            painter.drawLine(compass_point(m.at, compass, tick_inner), compass_point(m.at, compass, tick_outer));
        }
    };
    // A beating angle of 0 means there is none to show.
    if (m.beating > 0)
        ticks(m.beating, beating_tick);
    ticks(m.running, running_tick);
}

void draw_arrow(QPainter& painter, const t_aid_mark& m)
{
    // way must have length 1 for these sizes to hold. With way (1, 0) at (100, 50) the shaft runs
    // from x 93 to 107, the tip lies at 109 and the barbs at (102, 55) and (102, 45).
    const QPointF tail = m.at - m.way * (arrow_length / 2.0);
    const QPointF head = m.at + m.way * (arrow_length / 2.0);
    const QPointF across(-m.way.y(), m.way.x());
    painter.setPen(QPen(arrow_colour, 2));
    painter.setBrush(arrow_colour);
    painter.drawLine(tail, head);
    painter.drawPolygon(QPolygonF{head + m.way * 2, head - m.way * arrow_head + across * arrow_head,
                                  head - m.way * arrow_head - across * arrow_head});
}

void draw_reach(QPainter& painter, const t_aid_mark& m)
{
    // Solid: a dashed ring painted again in part starts its dashes elsewhere.
    painter.setPen(QPen(m.waking ? waking_colour : reach_colour, 1));
    // Without this the brush left by an earlier mark would fill the ring.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(m.at, m.radius, m.radius);
}
} // namespace

t_trim_cue trim_cue(double speed, double best_speed)
{
    // Written as a negation so that a best speed that is not a number ends here too, along with
    // zero and negative ones.
    if (!(best_speed > 0))
        return t_trim_cue::poor;
    // With a best speed of 10, 9.6 is good, 8.5 is fair and 7.9 is poor.
    if (speed >= good_share * best_speed)
        return t_trim_cue::good;
    return speed >= fair_share * best_speed ? t_trim_cue::fair : t_trim_cue::poor;
}

// Must enclose whatever the matching draw function paints, since repaint_water refreshes only this
// square; a smaller one would leave traces behind. For the wedge the reach is 46 + 3 = 49, a
// square of 99 pixels.
QRect t_aid_mark::bounds() const
{
    int reach = radius;
    switch (kind) {
    case t_kind::no_go: reach = tick_outer; break;
    case t_kind::gate_arrow: reach = arrow_length; break;
    case t_kind::mine_reach: break;
    }
    reach += 3; // the pen and the smoothing
    const QPoint centre = at.toPoint();
    return {centre - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)};
}

t_sailing_aids::t_sailing_aids(const t_race& race, const t_controls& controls, const t_instr_panel& panel)
    : race_(race), controls_(controls), panel_(panel)
{
}

void t_sailing_aids::set_on(bool on)
{
    if (on == on_)
        return;
    on_ = on;
    if (!on_) {
        // Must come before the list is cleared, because the old marks tell which water to repaint.
        repaint_water(shown_);
        shown_.clear();
        repaint_diagram();
        if (controls_.InstrPanelPaintBox)
            controls_.InstrPanelPaintBox->setToolTip({});
        // Forgetting the text makes the next update after switching on set the tool tip again.
        tip_.clear();
        return;
    }
    // shown_ is empty at this point, so every mark counts as new and gets painted.
    update();
}

const std::vector<t_polar_point>& t_sailing_aids::curve() const
{
    // Curves are kept per half step of wind: 7.3 doubles to 14.6, rounds to 15 and shares the
    // curve for 7.5. The curve is computed from the rounded wind as well, so it doesn't depend on
    // which wind asked first.
    const std::pair<int, t_difficulty> key(static_cast<int>(std::lround(race_.wind_speed * 2)), race_.difficulty);
    auto found = curves_.find(key);
    if (found == curves_.end())
        found = curves_.emplace(key, polar_curve(key.first / 2.0, race_.difficulty)).first;
    return found->second;
}

double t_sailing_aids::best_speed() const
{
    const std::int32_t angle = race_.boat.get_wind_angle(race_.wind_dir);
    // Remembers only the last answer, for the exact wind speed. All three inputs must match, or
    // the steady speed is worked out again.
    if (angle != best_.angle || race_.wind_speed != best_.wind || race_.difficulty != best_.difficulty) {
        best_.angle = angle;
        best_.wind = race_.wind_speed;
        best_.difficulty = race_.difficulty;
        best_.speed = steady_point(angle, race_.wind_speed, race_.difficulty).speed;
    }
    return best_.speed;
}

std::vector<t_aid_mark> t_sailing_aids::water_marks() const
{
    std::vector<t_aid_mark> marks;
    // At the docks there is no boat: only the way round the course's first gates is shown.
    const bool at_docks = !race_.racing;
    if (!at_docks) {
        const std::vector<t_polar_point>& c = curve();
        // Rounded to whole pixels, so that movement within a pixel leaves the mark equal and
        // causes no repaint.
        t_aid_mark boat = aid_mark(t_aid_mark::t_kind::no_go, QPointF(race_.boat.x, race_.boat.y).toPoint());
        boat.wind_dir = race_.wind_dir;
        boat.no_go = no_go_angle(c);
        boat.beating = best_beating_angle(c);
        boat.running = best_running_angle(c);
        if (boat.no_go < 180) // no wind, no way to sail and nothing to show
            marks.push_back(boat);
    }

    // The gate lines in sight: the next one and the one after, as the water shows them.
    const std::int32_t next = at_docks ? 0 : race_.gates_passed;
    // The upper limit is inclusive, as the gates run from 0 to leg_count. With 5 legs, 5 gates
    // passed leaves just gate 5, and 6 passed leaves none.
    for (std::int32_t i = next; i <= std::min(next + 1, race_.leg_count); ++i) {
        const t_gate& g = race_.gates[static_cast<std::size_t>(i)];
        // Half the sum of the two ends puts the arrow in the middle of the gate line.
        t_aid_mark arrow = aid_mark(t_aid_mark::t_kind::gate_arrow, QPointF(g.x + g.far_x, g.y + g.far_y) / 2);
        arrow.way = crossing_direction(g);
        marks.push_back(arrow);
    }

    if (at_docks || race_.game_mode != arcade_game)
        return marks; // no boat meets a mine at the docks; in the Racing Simulation they lie hidden
    const auto& kinds = mine_kinds_table();
    for (int kind = 0; kind < mine_kinds; ++kind) {
        const t_mine_kind& k = kinds[static_cast<std::size_t>(kind)];
        // Kinds not yet drawn at this level get no ring, which would give away a mine the water
        // doesn't show.
        if (race_.current_level < k.drawn_from_level)
            continue;
        for (int i = 0; i < race_.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& m = race_.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (m.gone)
                continue;
            t_aid_mark reach = aid_mark(t_aid_mark::t_kind::mine_reach, QPointF(m.x, m.y));
            reach.radius = k.hit_range;
            marks.push_back(reach);
            // A mine with a creep range of 0 never gets the second ring. For the others it goes
            // once the boat is inside that range.
            const bool asleep = k.creep_range > 0 && std::hypot(race_.boat.x - m.x, race_.boat.y - m.y) >= k.creep_range;
            if (asleep) {
                // The list already holds its own copy of the hit ring, so the same mark can be
                // altered for the wider one.
                reach.radius = k.creep_range;
                reach.waking = true;
                marks.push_back(reach);
            }
        }
    }
    return marks;
}

void t_sailing_aids::update()
{
    if (!on_)
        return;
    std::vector<t_aid_mark> marks = water_marks();
    if (marks != shown_) {
        // Only what changed is painted again, where it was and where it is. The marks come in
        // the same order every time, so each is compared with its namesake of the last tick.
        std::vector<t_aid_mark> changed;
        // Runs to the longer list, so marks added or dropped at the end count as well. When a mine
        // goes, those after it move up a place and are repainted even though they stand still.
        for (std::size_t i = 0; i < std::max(marks.size(), shown_.size()); ++i) {
            const bool was = i < shown_.size(), is = i < marks.size();
            if (was && is && shown_[i] == marks[i])
                continue;
            if (was)
                changed.push_back(shown_[i]);
            if (is)
                changed.push_back(marks[i]);
        }
        // draw_on_water paints from shown_, so the new marks are put in place before the repaint
        // is asked for.
        shown_ = std::move(marks);
        repaint_water(changed);
    }

    const t_trim_cue cue = trim_cue(race_.boat.speed, best_speed());
    if (cue != cue_) {
        cue_ = cue;
        repaint_diagram();
    }
    QString tip = best_trim_text();
    // Sets the tool tip only when its words change, not at every tick.
    if (tip != tip_) {
        tip_ = std::move(tip);
        if (controls_.InstrPanelPaintBox)
            controls_.InstrPanelPaintBox->setToolTip(tip_);
    }
}

QString t_sailing_aids::best_trim_text() const
{
    const std::int32_t angle = race_.boat.get_wind_angle(race_.wind_dir);
    // Strictly less: with a no-go angle of 40, 39 degrees brings the warning and 40 the trim
    // advice.
    if (angle < no_go_angle(curve()))
        return QStringLiteral("%1° off the wind: too close to sail. Bear away.").arg(angle);
    return best_trim_words(angle, race_.difficulty);
}

void t_sailing_aids::repaint_water(const std::vector<t_aid_mark>& marks) const
{
    if (t_paint_box* water = controls_.WaterPaintBox)
        for (const t_aid_mark& m : marks)
            water->update(m.bounds());
}

void t_sailing_aids::repaint_diagram() const
{
    if (t_paint_box* panel = controls_.InstrPanelPaintBox)
        panel->update();
}

void t_sailing_aids::draw_on_water(QPainter& painter) const
{
    if (!on_)
        return;
    painter.save();
    // Never drawn into the image, so it may be smooth: nothing is erased by drawing it again.
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Draws the marks stored by the last update instead of working them out anew, so the picture
    // agrees with the areas that were repainted.
    for (const t_aid_mark& m : shown_) {
        switch (m.kind) {
        case t_aid_mark::t_kind::no_go: draw_no_go(painter, m); break;
        case t_aid_mark::t_kind::gate_arrow: draw_arrow(painter, m); break;
        case t_aid_mark::t_kind::mine_reach: draw_reach(painter, m); break;
        }
    }
    painter.restore();
}

void t_sailing_aids::draw_on_diagram(QPainter& painter) const
{
    if (!on_)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(cue_colour(cue_), 2));
    painter.setBrush(Qt::NoBrush);
    // Generic because the boom and the jib are different types, their point counts being part of
    // the type.
    auto line = [&](const auto& points) {
        painter.drawPolyline(points.current.data(), static_cast<int>(points.current.size()));
    };
    // Uses the panel's current points, so the coloured line lies exactly along the sail drawn
    // beneath it.
    line(panel_.boom);
    if (race_.difficulty >= medium)
        line(panel_.jib);
    painter.restore();
}
