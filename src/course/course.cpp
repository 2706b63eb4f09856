/* course.cpp: laying out, drawing and checking the course. */
#include "course/course.h"

#include "course/levels.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "shell/game.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/instr_panel.h"

#include <QFile>
#include <cmath>

namespace {
constexpr double near_end = 0.015;   // of the water's height
constexpr double far_end = 0.14;
constexpr double buoy_size = 0.01;
// Pixels added to the buoy's radius in buoys_hit_test().
constexpr int hit_margin = 6;
// After one gate is crossed, rounded() reports no other crossing for this long.
constexpr std::int64_t round_lock_ms = 2000;
constexpr int title_font_pixels = 19; // 14 points
}

// ---- t_course ----

t_course::t_course(t_game& game) : game_(game), buoys_(std::make_unique<t_buoy>(game)) {}

// The unique_ptr can only be destroyed where t_buoy is a complete type, as it is here.
t_course::~t_course() = default;

// Has to run before load_course() can find any course. On failure it shows a message and leaves by
// throwing t_game_ends, with 1 when the file cannot be opened and 0 when its content is refused.
void t_course::read_courses()
{
    const QString path = game_.data_path(course_file_name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        game_.services.ui.message_box(QStringLiteral("Unable to read the course file %1  Game unplayable.").arg(path));
        throw t_game_ends(1);
    }
    const QByteArray text = file.readAll();
    course_data_ = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    // A well-formed file is not enough: the sum must match too, so a file with other courses in it
    // is refused.
    if (!course_data_.fault.empty() || course_data_.sum() != course_checksum) {
        game_.services.ui.message_box(QStringLiteral("Corrupt file: courses.dat  Game unplayable."));
        throw t_game_ends(0);
    }
}

// Works out the gates and the buoy radius in pixels from the water's size at this moment; water
// 600 high gives a radius of 6. The race's progress starts again from the first gate.
void t_course::init()
{
    game_.last_gate_seen = 0;
    game_.gates_passed = 0;
    load_course(game_.current_level);
    game_.buoy_radius = round_half_even(game_.water_size().height() * buoy_size);
}

void t_course::load_course(std::int32_t level)
{
    const auto& data = course_data_.data;
    if (course_data_.length == 0) {
        game_.leg_count = 0; // no course file read: open water
        return;
    }
    // Levels count from 1, and each step adds a record's length byte to reach the next record.
    // Level 3 skips two records, while level 1 or lower skips none and takes the first.
    std::size_t p = 0;
    for (std::int32_t skip = 1; skip < level && p < course_data_.length; ++skip)
        p += data[p];
    if (p >= course_data_.length) {
        game_.leg_count = 0; // a level beyond the file's courses
        return;
    }
    // A record is its length, the number of definitions n, n definitions of four bytes, the leg
    // count, and the list of gates. With p at 0 and n at 3, the definitions start at 2, the leg
    // count is at 14 and the list starts at 15.
    const std::size_t n = data[p + 1];
    const std::size_t definitions = p + 2;
    game_.leg_count = data[definitions + 4 * n];
    const std::size_t gate_list = p + 3 + 4 * n;
    // The loop includes leg_count because a course has one gate more than it has legs: gate 0 is
    // the start and gate leg_count the finish. The list refers to definitions by number, so number
    // 2 is found 4 bytes after the first.
    for (int i = 0; i <= game_.leg_count; ++i) {
        const std::size_t k = data[gate_list + static_cast<std::size_t>(i)]; // counted from 1
        const std::size_t d = definitions + 4 * (k - 1);
        static constexpr std::int32_t angles[] = {0, 90, 180, 270};
        const std::uint8_t rot_code = data[d + 2];
        // Codes 0 to 3 are quarter turns; a higher one is taken as 0 and never indexes past the
        // table.
        set_buoy_data(i, data[d], data[d + 1], rot_code < 4 ? angles[rot_code] : 0, data[d + 3] != 0);
    }
}

void t_course::set_buoy_data(int index, std::int32_t x_pct, std::int32_t y_pct, std::int32_t angle, bool starboard)
{
    const QSize water = game_.water_size();
    const double w = water.width();
    const double h = water.height();
    t_gate& gate = game_.gates[static_cast<std::size_t>(index)];
    gate.x = round_half_even(x_pct * 0.01 * w);
    // The percentage counts from the bottom while canvas y grows downwards, hence the subtraction:
    // 25 percent of a height of 600 gives y = 450.
    gate.y = static_cast<std::int32_t>(h) - round_half_even(y_pct * 0.01 * h);
    // Points laid out for a line running up, then turned to the line's direction.
    auto place = [&](double px, double py, std::int32_t& out_x, std::int32_t& out_y) {
        rotate_point(px, py, gate.x, gate.y, angle * deg_to_rad);
        out_x = round_half_even(px);
        out_y = round_half_even(py);
    };
    // On water 600 high the line begins 9 pixels from the buoy and ends 84 pixels from it.
    place(gate.x, gate.y - near_end * h, gate.near_x, gate.near_y);
    place(gate.x, gate.y - far_end * h, gate.far_x, gate.far_y);
    const double side = starboard ? 1 : -1;
    // The bend lies halfway along the line, moved to the side the boat must cross towards, so the
    // drawn line points the way that rounded() tests.
    place(gate.x + side * near_end * h, gate.y - (far_end + near_end) * 0.5 * h, gate.bend_x, gate.bend_y);
    gate.angle = angle;
    gate.starboard = starboard;
}

void t_course::disp_buoys()
{
    if (!game_.controls.WaterPaintBox)
        return;
    t_canvas& canvas = game_.controls.WaterPaintBox->canvas();
    const std::int32_t r = game_.buoy_radius;
    for (int i = 0; i <= game_.leg_count; ++i) {
        const t_gate& g = game_.gates[static_cast<std::size_t>(i)];
        canvas.pen = {colour::red, 2};
        canvas.brush = colour::yellow;
        canvas.ellipse(g.x - r, g.y - r, g.x + r, g.y + r);
    }
    buoys_->draw_gate();
    buoys_->draw_labels();
}

void t_course::disp_title(const QColor& colour)
{
    if (game_.current_level == 0 || !game_.controls.WaterPaintBox)
        return;
    t_canvas& canvas = game_.controls.WaterPaintBox->canvas();
    canvas.brush = colour::aqua;
    canvas.font = {QStringLiteral("Arial"), title_font_pixels, true, true, colour};
    const QString title = level_title(game_.current_level);
    // Centres the title: on water 800 wide a title of 200 starts at x = 300.
    canvas.text_out(game_.water_size().width() / 2 - canvas.text_width(title) / 2,
                    32 - canvas.text_height(QStringLiteral("X")), title);
}

// Takes one move of the boat, from the old position to the new. Leaving the water ends the race
// before any gate is looked at; otherwise only a crossing of the next gate has an effect.
void t_course::check_pos(double new_x, double new_y, double old_x, double old_y)
{
    const QSize water = game_.water_size();
    if (new_x < 0 || new_y < 0 || new_x > water.width() || new_y > water.height()) {
        game_.scoring->out_of_race(QStringLiteral("Out of bounds!"), game_.sound("oooh"),
                                   edge_cause(old_x, old_y, new_x, new_y, water));
        return;
    }
    const QPoint new_pt(round_half_even(new_x), round_half_even(new_y));
    const QPoint old_pt(round_half_even(old_x), round_half_even(old_y));
    if (!buoys_->rounded(new_pt, old_pt))
        return;
    // An early crossing is not counted, so the start gate is still the next one. The lock in
    // rounded() has begun all the same, and a new crossing registers only after it has run out.
    if (!game_.cannon_fired) {
        game_.instr_panel->set_message(QStringLiteral("Jumped start! Wait for cannon."), 1);
        game_.play_sound(game_.sound("oooh"));
        return;
    }
    // Counted before drawing, because draw_gate() paints over gate gates_passed - 1 and marks the
    // ones after it.
    ++game_.gates_passed;
    buoys_->draw_gate();
    if (game_.gates_passed == 1) {
        game_.instr_panel->set_message(QStringLiteral("Good start!"), 1);
        game_.play_sound(game_.sound("start"));
    } else if (game_.gates_passed == game_.leg_count + 1) {
        // With three legs, crossing 1 is the start, crossings 2 and 3 complete legs 1 and 2, and
        // crossing 4 is the finish.
        game_.instr_panel->set_message(QStringLiteral("Finish line crossed!"), 1);
        game_.play_sound(game_.sound("finish"));
    } else {
        game_.instr_panel->set_message(QStringLiteral("Leg %1 completed.").arg(game_.gates_passed - 1), 1);
        game_.play_sound(game_.sound("buoy"));
    }
}

void t_course::get_start_pos(double& x, double& y) const
{
    x = game_.gates[0].x + 20;
    y = game_.water_size().height() - 5;
}

std::int32_t t_course::get_outer_dist() const
{
    return round_half_even(game_.water_size().height() * far_end);
}

// Adds up the straight distances between successive buoys, in pixels, so the course must be loaded
// first. With no legs it is 0.
double t_course::get_tot_dist() const
{
    double total = 0;
    for (int i = 1; i <= game_.leg_count; ++i) {
        const t_gate& a = game_.gates[static_cast<std::size_t>(i - 1)];
        const t_gate& b = game_.gates[static_cast<std::size_t>(i)];
        const double dx = static_cast<double>(b.x) - a.x;
        const double dy = static_cast<double>(b.y) - a.y;
        total += std::sqrt(dx * dx + dy * dy);
    }
    return total;
}

void t_course::buoys_hit_test()
{
    const t_boat& boat = *game_.boat;
    for (int i = 0; i < game_.leg_count; ++i) {
        const t_gate& g = game_.gates[static_cast<std::size_t>(i)];
        // A radius of 6 makes anything nearer than 12 pixels a hit. The return after it reports a
        // single hit even if two buoys are that close.
        if (get_dist(boat.x, boat.y, g.x, g.y) < game_.buoy_radius + hit_margin) {
            game_.scoring->out_of_race(QStringLiteral("Your boat has hit a buoy!"), game_.sound("oooh"),
                                       buoy_hit_cause({g.x, g.y}, game_.buoy_radius));
            return;
        }
    }
}

// ---- t_buoy ----

QPoint finish_label_position(const t_gate& finish)
{
    // Puts the label on the side away from the line. Sideways lines are tested first; in an
    // upright one the near and far ends share the buoy's x, so both tests fail and y decides.
    if (finish.x < finish.far_x) // the line runs right
        return {finish.x - 75, finish.y - 12};
    if (finish.x > finish.near_x) // left
        return {finish.x + 15, finish.y - 12};
    if (finish.near_y > finish.y) // down
        return {finish.x - 32, finish.y - 45};
    return {finish.x - 32, finish.y + 15}; // up
}

// The caller must have checked that the paint box exists. To paint a line over, it must be drawn
// with the same bent as before, since that sets both its path and its width.
void t_buoy::draw_line(int index, const QColor& colour, bool bent)
{
    t_canvas& canvas = game_.controls.WaterPaintBox->canvas();
    const t_gate& g = game_.gates[static_cast<std::size_t>(index)];
    canvas.pen = {colour, bent ? 1 : 2};
    canvas.move_to(g.near_x, g.near_y);
    if (bent)
        canvas.line_to(g.bend_x, g.bend_y);
    canvas.line_to(g.far_x, g.far_y);
}

void t_buoy::draw_gate()
{
    if (!game_.controls.WaterPaintBox)
        return;
    const std::int32_t g = game_.gates_passed;
    const std::int32_t n = game_.leg_count;
    // Paints over the line just passed in aqua. The start and the finish were drawn straight, the
    // gates between them bent.
    if (g > 0)
        draw_line(g - 1, colour::aqua, !(g == 1 || g == n + 1));
    if (g > n)
        return;
    if (g == 0) {
        draw_line(0, colour::teal, false);
        if (n > 1)
            draw_line(1, colour::silver, true);
        else
            draw_line(1, colour::red, false);
        return;
    }
    if (g >= n) {
        // The finish is next: drawn already, but drawn again so that a repaint keeps it.
        draw_line(n, colour::red, false);
        return;
    }
    // The next gate is navy and the one after it silver, with the finish in red instead. With
    // three legs and one gate passed, gate 1 is navy and gate 2 silver; with two passed, gate 2 is
    // navy and gate 3 red.
    draw_line(g, colour::navy, true);
    if (g + 1 < n)
        draw_line(g + 1, colour::silver, true);
    else
        draw_line(n, colour::red, false);
}

void t_buoy::draw_labels()
{
    if (!game_.controls.WaterPaintBox)
        return;
    t_canvas& canvas = game_.controls.WaterPaintBox->canvas();
    canvas.brush = colour::aqua;
    canvas.font = {QStringLiteral("Arial"), title_font_pixels, true, true, colour::teal};
    const QString start = QStringLiteral("Start");
    const t_gate& first = game_.gates[0];
    canvas.text_out(first.x - (canvas.text_width(start) + 12), first.y - canvas.text_height(start) / 2, start);

    const QPoint at = finish_label_position(game_.gates[static_cast<std::size_t>(game_.leg_count)]);
    canvas.font.colour = colour::red;
    canvas.text_out(at.x(), at.y(), QStringLiteral("Finish"));
}

bool t_buoy::rounded(QPoint new_pt, QPoint old_pt)
{
    // After the finish there is no next gate, and gates_passed would index past the course's last
    // one.
    if (game_.gates_passed > game_.leg_count)
        return false;
    const std::int64_t now = game_.services.clock.tick_count();
    if (now < last_round_time + round_lock_ms)
        return false;
    const t_gate& g = game_.gates[static_cast<std::size_t>(game_.gates_passed)];
    const int nx = new_pt.x(), ny = new_pt.y(), ox = old_pt.x(), oy = old_pt.y();
    bool crossed = false;
    // The new position must lie between the buoy and the far end of the line, and the move must go
    // from one side to the other. For angle 0, starboard, a buoy at (100, 450) and far_y 366, a
    // move from (98, 400) to (103, 400) crosses. Stopping at x = 100 does not count yet, but going
    // on from there does, so one passage is not counted twice.
    switch (g.angle) {
    case 0:
        crossed = g.far_y < ny && ny < g.y && (g.starboard ? nx > g.x && ox <= g.x : nx < g.x && ox >= g.x);
        break;
    case 90:
        crossed = g.x < nx && nx < g.far_x && (g.starboard ? ny > g.y && oy <= g.y : ny < g.y && oy >= g.y);
        break;
    case 180:
        crossed = g.y < ny && ny < g.far_y && (g.starboard ? nx < g.x && ox >= g.x : nx > g.x && ox <= g.x);
        break;
    case 270:
        crossed = g.far_x < nx && nx < g.x && (g.starboard ? ny < g.y && oy >= g.y : ny > g.y && oy <= g.y);
        break;
    default:
        break;
    }
    // Only a crossing starts the lock; a move that misses the gate leaves it alone.
    if (crossed)
        last_round_time = now;
    return crossed;
}
