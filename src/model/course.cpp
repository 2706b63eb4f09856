/* course.cpp: laying out and checking the course. */
#include "model/course.h"

#include "model/geometry.h"
#include "model/race.h"

#include <cmath>

namespace {
// Both are taken from the height for offsets in x as well as y, so a gate keeps its size whichever
// way it is turned.
constexpr double near_end = 0.015; // of the water's height
constexpr double far_end = 0.14;
constexpr double buoy_size = 0.01;
constexpr int hit_margin = 6;
constexpr std::int64_t round_lock_ms = 2000;
}

// Progress is cleared along with the layout. The radius follows the water: a height of 600 gives
// 6.
void lay_out_course(t_race& race, const t_course_image& courses)
{
    race.last_gate_seen = 0;
    race.gates_passed = 0;
    load_course(race, courses, race.current_level);
    race.buoy_radius = round_half_even(race.water.height() * buoy_size);
}

// A course is a run of bytes: its own length, the number n of buoy definitions, n definitions of
// four bytes, the leg count, then the gate list. With n = 3 the leg count is at p + 14 and the
// list starts at p + 15.
void load_course(t_race& race, const t_course_image& courses, std::int32_t level)
{
    const auto& data = courses.data;
    if (courses.length == 0) {
        race.leg_count = 0; // no course file read: open water
        return;
    }
    std::size_t p = 0;
    // Each course's first byte is the distance to the next one. Level 1, or anything lower, skips
    // nothing and gets the first course.
    for (std::int32_t skip = 1; skip < level && p < courses.length; ++skip)
        p += data[p];
    if (p >= courses.length) {
        race.leg_count = 0; // a level beyond the file's courses
        return;
    }
    const std::size_t n = data[p + 1];
    const std::size_t definitions = p + 2;
    race.leg_count = data[definitions + 4 * n];
    const std::size_t gate_list = p + 3 + 4 * n;
    // The bound is inclusive because legs run between gates: 3 legs need 4 gates, start and finish
    // among them.
    for (int i = 0; i <= race.leg_count; ++i) {
        const std::size_t k = data[gate_list + static_cast<std::size_t>(i)]; // counted from 1
        const std::size_t d = definitions + 4 * (k - 1);
        static constexpr std::int32_t angles[] = {0, 90, 180, 270};
        const std::uint8_t rot_code = data[d + 2];
        set_buoy_data(race, i, data[d], data[d + 1], rot_code < 4 ? angles[rot_code] : 0, data[d + 3] != 0);
    }
}

// The percentages count from the left and from the bottom, while y grows downwards: at a height of
// 600, a y_pct of 25 puts the buoy at 450.
void set_buoy_data(t_race& race, int index, std::int32_t x_pct, std::int32_t y_pct, std::int32_t angle, bool starboard)
{
    const double w = race.water.width();
    const double h = race.water.height();
    t_gate& gate = race.gates[static_cast<std::size_t>(index)];
    gate.x = round_half_even(x_pct * 0.01 * w);
    gate.y = static_cast<std::int32_t>(h) - round_half_even(y_pct * 0.01 * h);
    // Points laid out for a line running up, then turned to the line's direction.
    auto place = [&](double px, double py, std::int32_t& out_x, std::int32_t& out_y) {
        rotate_point(px, py, gate.x, gate.y, angle * deg_to_rad);
        out_x = round_half_even(px);
        out_y = round_half_even(py);
    };
    place(gate.x, gate.y - near_end * h, gate.near_x, gate.near_y);
    place(gate.x, gate.y - far_end * h, gate.far_x, gate.far_y);
    // The bend point lies beyond the line, on the side the boat comes out, halfway between the
    // near and far ends.
    const double side = starboard ? 1 : -1;
    place(gate.x + side * near_end * h, gate.y - (far_end + near_end) * 0.5 * h, gate.bend_x, gate.bend_y);
    gate.angle = angle;
    gate.starboard = starboard;
}

void check_pos(t_race& race, double new_x, double new_y, double old_x, double old_y, std::int64_t now,
               t_race_events& events)
{
    const QSize water = race.water;
    if (new_x < 0 || new_y < 0 || new_x > water.width() || new_y > water.height()) {
        out_of_race(race, QStringLiteral("Out of bounds!"), "oooh", edge_cause(old_x, old_y, new_x, new_y, water),
                    events);
        return;
    }
    const QPoint new_pt(round_half_even(new_x), round_half_even(new_y));
    const QPoint old_pt(round_half_even(old_x), round_half_even(old_y));
    if (!rounded(race, new_pt, old_pt, now))
        return;
    // The crossing has already set last_round_time, so an early boat must wait out the lock too.
    // gates_passed stays at 0, so the start line has to be crossed again.
    if (!race.cannon_fired) {
        events.message(QStringLiteral("Jumped start! Wait for cannon."), 1);
        events.sound("oooh");
        return;
    }
    ++race.gates_passed;
    events.add(t_race_event_kind::gate_passed);
    // The count already includes this gate. With 3 legs, 1 is the start, 2 and 3 complete legs 1
    // and 2, and 4 is the finish.
    if (race.gates_passed == 1) {
        events.message(QStringLiteral("Good start!"), 1);
        events.sound("start");
    } else if (race.gates_passed == race.leg_count + 1) {
        events.message(QStringLiteral("Finish line crossed!"), 1);
        events.sound("finish");
    } else {
        events.message(QStringLiteral("Leg %1 completed.").arg(race.gates_passed - 1), 1);
        events.sound("buoy");
    }
}

void get_start_pos(const t_race& race, double& x, double& y)
{
    // Taken from the first gate's buoy, so the course must be laid out before this is asked.
    x = race.gates[0].x + 20;
    y = race.water.height() - 5;
}

std::int32_t get_outer_dist(const t_race& race)
{
    return round_half_even(race.water.height() * far_end);
}

// Straight lines from buoy to buoy, not the way a boat sails; 0 when there are no legs.
double get_tot_dist(const t_race& race)
{
    double total = 0;
    for (int i = 1; i <= race.leg_count; ++i) {
        const t_gate& a = race.gates[static_cast<std::size_t>(i - 1)];
        const t_gate& b = race.gates[static_cast<std::size_t>(i)];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        total += std::sqrt(dx * dx + dy * dy);
    }
    return total;
}

void buoys_hit_test(t_race& race, t_race_events& events)
{
    const t_boat& boat = race.boat;
    for (int i = 0; i < race.leg_count; ++i) {
        const t_gate& g = race.gates[static_cast<std::size_t>(i)];
        if (nearer_than(boat.x, boat.y, g.x, g.y, race.buoy_radius + hit_margin)) {
            out_of_race(race, QStringLiteral("Your boat has hit a buoy!"), "oooh",
                        buoy_hit_cause({g.x, g.y}, race.buoy_radius), events);
            return;
        }
    }
}

// The old point may lie on the line but the new one must be past it, so a boat that stops exactly
// on it is counted once, on leaving. With starboard at angle 0 and the buoy at x = 300, 299 to 300
// does not count and 300 to 301 does. Only the new point is held against the line's length, ends
// excluded.
bool crosses_gate(const t_gate& g, QPoint new_pt, QPoint old_pt)
{
    const int nx = new_pt.x(), ny = new_pt.y(), ox = old_pt.x(), oy = old_pt.y();
    switch (g.angle) {
    case 0:
        return g.far_y < ny && ny < g.y && (g.starboard ? nx > g.x && ox <= g.x : nx < g.x && ox >= g.x);
    case 90:
        return g.x < nx && nx < g.far_x && (g.starboard ? ny > g.y && oy <= g.y : ny < g.y && oy >= g.y);
    case 180:
        return g.y < ny && ny < g.far_y && (g.starboard ? nx < g.x && ox >= g.x : nx > g.x && ox <= g.x);
    case 270:
        return g.far_x < nx && nx < g.x && (g.starboard ? ny < g.y && oy >= g.y : ny > g.y && oy <= g.y);
    default:
        return false;
    }
}

// Must agree with the signs in crosses_gate. With y downwards, angle 0 runs along (0, -1) and its
// clockwise turn is (1, 0), to the right.
QPoint crossing_direction(const t_gate& g)
{
    // A quarter turn from the line's direction: clockwise keeps the buoy on the right hand.
    QPoint along(-1, 0);
    switch (g.angle) {
    case 0: along = {0, -1}; break;
    case 90: along = {1, 0}; break;
    case 180: along = {0, 1}; break;
    default: break;
    }
    const QPoint clockwise(-along.y(), along.x());
    return g.starboard ? clockwise : -clockwise;
}

bool rounded(t_race& race, QPoint new_pt, QPoint old_pt, std::int64_t now)
{
    // gates_passed is also the index of the gate due next, so after the finish it would point past
    // the course's last gate.
    if (race.gates_passed > race.leg_count)
        return false;
    // After a crossing at 5000 nothing counts before 7000.
    if (now < race.last_round_time + round_lock_ms)
        return false;
    const bool crossed = crosses_gate(race.gates[static_cast<std::size_t>(race.gates_passed)], new_pt, old_pt);
    if (crossed)
        race.last_round_time = now;
    return crossed;
}
