/* course_drawing.cpp: the course being built, drawn with the race's own drawing calls. */
#include "view/course_drawing.h"

#include "model/course.h"
#include "model/geometry.h"
#include "model/race.h"
#include "platform/canvas.h"
#include "platform/colours.h"
#include "view/water.h"

#include <cmath>

namespace {
// Converts between a buoy's place in percent of the water and pixels, finds the buoy under a
// point, and paints the draft course with the marks of its trial. Places are kept in percent so
// the same draft fits water of any size. draw_course paints from the bottom up: water, trial
// track, the race's lines, numbered buoys, then fault marks, and later layers cover earlier ones.
constexpr int number_font_pixels = 12;
constexpr int pick_slack = 5; // pixels beyond a buoy's rim that still pick it
constexpr double buoy_size = 0.01; // of the water's height, as the race lays a buoy out

int buoy_radius(QSize water)
{
    // Water 600 high gives a radius of 6.
    return round_half_even(water.height() * buoy_size);
}
}

QPoint buoy_pixels(const t_buoy_place& place, QSize water)
{
    // y_pct counts up from the bottom edge while pixels count down: on 800 by 600, a place of 25
    // and 10 lands at 200, 540.
    return {round_half_even(place.x_pct * 0.01 * water.width()),
            water.height() - round_half_even(place.y_pct * 0.01 * water.height())};
}

t_buoy_place place_of_pixels(QPointF at, QSize water)
{
    // The reverse of buoy_pixels, to whole percents, so on water 800 wide a place moves in steps
    // of 8 pixels. At least 1 is used as the size, so empty water does not divide by zero, and a
    // point off the water is clamped to its edge.
    const int x = static_cast<int>(std::lround(at.x() * 100 / std::max(1, water.width())));
    const int y = static_cast<int>(std::lround((water.height() - at.y()) * 100 / std::max(1, water.height())));
    return {std::clamp(x, 0, max_percent), std::clamp(y, 0, max_percent)};
}

int buoy_at(const t_course_draft& draft, QSize water, QPointF at)
{
    int found = -1;
    double nearest = buoy_radius(water) + pick_slack;
    for (std::size_t i = 0; i < draft.buoys.size(); ++i) {
        const QPoint p = buoy_pixels(draft.buoys[i], water);
        const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
        // The limit shrinks to the nearest buoy so far. On a tie the later buoy wins, which is
        // also the one draw_course paints on top. With none in reach the result stays -1.
        if (d <= nearest) {
            nearest = d;
            found = static_cast<int>(i);
        }
    }
    return found;
}

void draw_course(t_canvas& canvas, const t_course_draft& draft, QSize water, int chosen_buoy,
                 const t_trial_marks& marks)
{
    canvas.fill(colour::aqua);
    const int r = buoy_radius(water);
    // The trial's track under everything, scaled from its water to this one.
    if (!marks.track.empty() && marks.water.width() > 0) {
        // A track sailed on water 400 wide is stretched by 2 on water 800 wide; width and height
        // scale apart.
        const double sx = static_cast<double>(water.width()) / marks.water.width();
        const double sy = static_cast<double>(water.height()) / marks.water.height();
        canvas.pen = {colour::navy, 1};
        canvas.brush = colour::navy;
        for (const QPointF& p : marks.track)
            canvas.ellipse(static_cast<int>(p.x() * sx) - 1, static_cast<int>(p.y() * sy) - 1,
                           static_cast<int>(p.x() * sx) + 2, static_cast<int>(p.y() * sy) + 2);
        // The cross for the trial's end is drawn only along with a track, as it uses the same
        // scale.
        if (marks.end) {
            const QPoint e(static_cast<int>(marks.end->x() * sx), static_cast<int>(marks.end->y() * sy));
            canvas.pen = {colour::red, 3};
            canvas.brush = colour::aqua;
            canvas.move_to(e.x() - 8, e.y() - 8);
            canvas.line_to(e.x() + 8, e.y() + 8);
            canvas.move_to(e.x() + 8, e.y() - 8);
            canvas.line_to(e.x() - 8, e.y() + 8);
        }
    }
    if (whole_course_fault(draft).empty()) {
        // A race made just for this drawing; only a draft without faults is laid out, and the
        // buoys further down are drawn either way.
        t_race race;
        race.water = water;
        race.current_level = 1;
        lay_out_course(race, image_of(plan_of(draft)));
        // Every mark's line, as each shows when it is next; from the last back, since each
        // step wipes the line before it. Then the race as it stands before its start.
        for (int g = race.leg_count - 1; g >= 1; --g) {
            race.gates_passed = g;
            draw_gate(canvas, race);
        }
        race.gates_passed = 0;
        disp_buoys(canvas, race);
    }
    for (std::size_t i = 0; i < draft.buoys.size(); ++i) {
        const QPoint p = buoy_pixels(draft.buoys[i], water);
        canvas.pen = {static_cast<int>(i) == chosen_buoy ? colour::navy : colour::red, 2};
        canvas.brush = colour::yellow;
        canvas.ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
        if (static_cast<int>(i) == chosen_buoy) {
            canvas.pen = {colour::navy, 2};
            canvas.brush = colour::yellow;
            // This larger disc is filled and covers the buoy, so the buoy is drawn again inside
            // it, leaving a ring around the chosen one.
            canvas.ellipse(p.x() - r - 4, p.y() - r - 4, p.x() + r + 5, p.y() + r + 5);
            canvas.ellipse(p.x() - r, p.y() - r, p.x() + r, p.y() + r);
        }
        canvas.brush = colour::aqua;
        canvas.font = {QStringLiteral("Arial"), number_font_pixels, true, false, colour::navy};
        // Numbers shown start at 1, while chosen_buoy and buoy_at count from 0.
        canvas.text_out(p.x() + r + 3, p.y() + r, QString::number(i + 1));
    }
    canvas.pen = {colour::red, 2};
    const QSize from = marks.fault_water;
    // Faults carry the size of the water they were found on. Without one the factor is 1 and the
    // points are taken as pixels of this water.
    const double fx = from.width() > 0 ? static_cast<double>(water.width()) / from.width() : 1;
    const double fy = from.height() > 0 ? static_cast<double>(water.height()) / from.height() : 1;
    for (const QPoint& at : marks.faults) {
        const QPoint f(static_cast<int>(at.x() * fx), static_cast<int>(at.y() * fy));
        canvas.brush = colour::aqua;
        // A diamond around the fault, wide enough to leave the buoy visible: with r = 6 its
        // corners lie 16 pixels from the centre.
        canvas.move_to(f.x() - 2 * r - 4, f.y());
        canvas.line_to(f.x(), f.y() - 2 * r - 4);
        canvas.line_to(f.x() + 2 * r + 4, f.y());
        canvas.line_to(f.x(), f.y() + 2 * r + 4);
        canvas.line_to(f.x() - 2 * r - 4, f.y());
    }
}
