/* water.cpp: drawing the race on the water. */
#include "view/water.h"

#include "model/levels.h"
#include "model/mines.h"
#include "model/race.h"
#include "platform/canvas.h"
#include "platform/colours.h"

#include <array>

namespace {
// 14 points at 96 dots per inch come to 14 * 96 / 72 = 18.67 pixels, rounded up. The title and the
// "Start" and "Finish" labels share this size.
constexpr int title_font_pixels = 19; // 14 points
constexpr int mine_pen_width = 2;
constexpr int marker_radius = 6, track_radius = 3;

// One entry for each kind of mine. The table is indexed by the same kind number as race.mines and
// race.mine_count, so its order must match theirs.
struct t_mine_colours {
    QColor pen, brush;
};
// Contact, proximity, smart and super smart-mines.
const std::array<t_mine_colours, 4> mine_colours = {{
    {colour::grey, colour::silver},
    {colour::black, colour::silver},
    {colour::black, colour::black},
    {colour::red, colour::black},
}};

// Drawing and wiping a mine both get their pen here, so both use the same width. A thinner pen for
// the wipe would leave a rim of the old mine on the water.
void set_colours(t_canvas& canvas, const QColor& pen, const QColor& brush)
{
    canvas.pen = {pen, mine_pen_width};
    canvas.brush = brush;
}

void wipe_pen(t_canvas& canvas)
{
    set_colours(canvas, colour::aqua, colour::aqua);
}

// The index runs from 0, the start, to leg_count, the finish. A bent line goes by way of the bend
// point with a thin pen, a straight one directly with a thicker pen, so a wipe must pass the same
// bent value the line was drawn with.
void draw_line(t_canvas& canvas, const t_race& race, int index, const QColor& colour, bool bent)
{
    const t_gate& g = race.gates[static_cast<std::size_t>(index)];
    canvas.pen = {colour, bent ? 1 : 2};
    canvas.move_to(g.near_x, g.near_y);
    if (bent)
        canvas.line_to(g.bend_x, g.bend_y);
    canvas.line_to(g.far_x, g.far_y);
}
} // namespace

// The first test that holds decides, and a line that passes none of them counts as running up. For
// a buoy at (400, 300) whose line ends at far_x 460, the label goes to (325, 288), on the side
// away from the line.
QPoint finish_label_position(const t_gate& finish)
{
    if (finish.x < finish.far_x) // the line runs right
        return {finish.x - 75, finish.y - 12};
    if (finish.x > finish.near_x) // left
        return {finish.x + 15, finish.y - 12};
    if (finish.near_y > finish.y) // down
        return {finish.x - 32, finish.y - 45};
    return {finish.x - 32, finish.y + 15}; // up
}

void disp_buoys(t_canvas& canvas, const t_race& race)
{
    const std::int32_t r = race.buoy_radius;
    // The bound is inclusive because a race of n legs has n + 1 gates, counting the start.
    for (int i = 0; i <= race.leg_count; ++i) {
        const t_gate& g = race.gates[static_cast<std::size_t>(i)];
        canvas.pen = {colour::red, 2};
        canvas.brush = colour::yellow;
        canvas.ellipse(g.x - r, g.y - r, g.x + r, g.y + r);
    }
    draw_gate(canvas, race);
    draw_labels(canvas, race);
}

void disp_title(t_canvas& canvas, const t_race& race, const QString& title, const QColor& colour)
{
    if (title.isEmpty())
        return;
    canvas.brush = colour::aqua;
    canvas.font = {QStringLiteral("Arial"), title_font_pixels, true, true, colour};
    // The font is set before this because the widths are measured with it. On water 1000 wide, a
    // title 200 wide starts at 500 - 100 = 400.
    canvas.text_out(race.water.width() / 2 - canvas.text_width(title) / 2, 32 - canvas.text_height(QStringLiteral("X")),
                    title);
}

void draw_gate(t_canvas& canvas, const t_race& race)
{
    const std::int32_t g = race.gates_passed;
    const std::int32_t n = race.leg_count;
    // The wipe comes first, so that where lines touch, those drawn afterwards stay whole. Only the
    // start and the finish are straight, hence the test for 1 and n + 1.
    if (g > 0)
        draw_line(canvas, race, g - 1, colour::aqua, !(g == 1 || g == n + 1));
    if (g > n)
        return;
    if (g == 0) {
        draw_line(canvas, race, 0, colour::teal, false);
        // In a race of one leg, gate 1 is already the finish, so it is drawn straight and red.
        if (n > 1)
            draw_line(canvas, race, 1, colour::silver, true);
        else
            draw_line(canvas, race, 1, colour::red, false);
        return;
    }
    if (g >= n) {
        // The finish is next: drawn already, but drawn again so that a repaint keeps it.
        draw_line(canvas, race, n, colour::red, false);
        return;
    }
    draw_line(canvas, race, g, colour::navy, true);
    if (g + 1 < n)
        draw_line(canvas, race, g + 1, colour::silver, true);
    else
        draw_line(canvas, race, n, colour::red, false);
}

void draw_labels(t_canvas& canvas, const t_race& race)
{
    canvas.brush = colour::aqua;
    canvas.font = {QStringLiteral("Arial"), title_font_pixels, true, true, colour::teal};
    const QString start = QStringLiteral("Start");
    const t_gate& first = race.gates[0];
    // The text ends 12 pixels left of the buoy's centre: a word 50 wide starts 62 to the left.
    // Half its height centres it on the buoy.
    canvas.text_out(first.x - (canvas.text_width(start) + 12), first.y - canvas.text_height(start) / 2, start);

    const QPoint at = finish_label_position(race.gates[static_cast<std::size_t>(race.leg_count)]);
    canvas.font.colour = colour::red;
    canvas.text_out(at.x(), at.y(), QStringLiteral("Finish"));
}

void draw_flotsam_item(t_canvas& c, std::int32_t x, std::int32_t y, int kind, bool coloured)
{
    c.pen = {colour::aqua, 1};
    c.brush = colour::aqua;
    // Only the colours depend on coloured. Shapes and pen widths are set outside this helper, so a
    // wipe covers the same pixels as the drawing did.
    auto colours = [&](const QColor& pen, const QColor& brush) {
        if (coloured) {
            c.pen.colour = pen;
            c.brush = brush;
        }
    };
    switch (kind) {
    case 0: // straw
    case 1: // bottle
        c.pen.width = kind == 0 ? 2 : 3;
        colours(kind == 0 ? colour::blue : colour::green, colour::aqua);
        c.move_to(x, y - 3);
        c.line_to(x, y + 3);
        break;
    case 2: // carton
        colours(colour::purple, colour::purple);
        c.rectangle(x - 3, y - 3, x + 3, y + 3);
        break;
    case 3: // fuel can
        colours(colour::grey, colour::olive);
        c.rectangle(x - 2, y - 5, x + 2, y + 5);
        break;
    case 4: // tea chest
        colours(colour::grey, colour::yellow);
        c.rectangle(x - 5, y - 5, x + 5, y + 5);
        break;
    case 5: // tyre: the water shows through
        c.pen.width = 3;
        colours(colour::black, colour::aqua);
        c.ellipse(x - 5, y - 5, x + 5, y + 5);
        break;
    case 6: // dinghy
        c.pen.width = 3;
        colours(colour::grey, colour::green);
        c.round_rect(x - 4, y - 8, x + 4, y + 8, 4, 4);
        break;
    default:
        break;
    }
}

void draw_flotsam(t_canvas& canvas, const t_race& race)
{
    for (int kind = 0; kind < flotsam_kinds; ++kind) {
        const auto& items = race.flotsam[static_cast<std::size_t>(kind)];
        for (int i = 0; i < race.flotsam_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& item = items[static_cast<std::size_t>(i)];
            if (!item.gone)
                draw_flotsam_item(canvas, item.x, item.y, kind, true);
        }
    }
}

// The spikes are drawn first and the body over their crossing, so only their ends show. The pen
// and brush are left as they were, which lets draw_mines set them once for each kind.
void draw_mine(t_canvas& c, std::int32_t x, std::int32_t y)
{
    c.move_to(x, y - 6);
    c.line_to(x, y + 5);
    c.move_to(x - 6, y);
    c.line_to(x + 5, y);
    c.ellipse(x - 4, y - 4, x + 4, y + 4);
}

void draw_mines(t_canvas& canvas, const t_race& race)
{
    const auto& kinds = mine_kinds_table();
    for (int kind = 0; kind < mine_kinds; ++kind) {
        if (race.current_level < kinds[static_cast<std::size_t>(kind)].drawn_from_level)
            continue;
        const t_mine_colours& k = mine_colours[static_cast<std::size_t>(kind)];
        set_colours(canvas, k.pen, k.brush);
        for (int i = 0; i < race.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& m = race.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (!m.gone)
                draw_mine(canvas, m.x, m.y);
        }
    }
}

// The order matters when the boat has moved less than a marker's width: wiping after drawing the
// boat would bite into its new marker. The dot comes last because the wipe, radius 6 against 3,
// would cover it.
void draw_marker(t_canvas& canvas, QPoint old_marker, QPoint boat)
{
    const int mx = old_marker.x(), my = old_marker.y();
    canvas.pen = {colour::aqua, 1};
    canvas.brush = colour::aqua;
    canvas.ellipse(mx - marker_radius, my - marker_radius, mx + marker_radius, my + marker_radius);
    canvas.pen.colour = colour::yellow;
    canvas.brush = colour::maroon;
    canvas.ellipse(boat.x() - marker_radius, boat.y() - marker_radius, boat.x() + marker_radius,
                   boat.y() + marker_radius);
    canvas.pen.colour = colour::silver;
    canvas.brush = colour::aqua;
    canvas.ellipse(mx - track_radius, my - track_radius, mx + track_radius, my + track_radius);
}

// The race must already be up to date: for a passed gate, draw_gate works out which line to wipe
// from the new gates_passed.
void draw_race_event(t_canvas& canvas, const t_race& race, const t_race_event& e)
{
    switch (e.kind) {
    case t_race_event_kind::gate_passed:
        draw_gate(canvas, race);
        break;
    case t_race_event_kind::flotsam_gone:
        draw_flotsam_item(canvas, e.a.x(), e.a.y(), e.item_kind, false);
        break;
    case t_race_event_kind::mine_moved: {
        const t_mine_colours& k = mine_colours[static_cast<std::size_t>(e.item_kind)];
        // The old place is wiped before the new one is drawn, since a mine that moves a few pixels
        // overlaps itself.
        wipe_pen(canvas);
        draw_mine(canvas, e.a.x(), e.a.y());
        set_colours(canvas, k.pen, k.brush);
        draw_mine(canvas, e.b.x(), e.b.y());
        break;
    }
    case t_race_event_kind::mines_met:
    case t_race_event_kind::mine_met_buoy:
        wipe_pen(canvas);
        draw_mine(canvas, e.a.x(), e.a.y());
        draw_mine(canvas, e.b.x(), e.b.y());
        break;
    // Here a is the flotsam and b the mine, and item_kind is the flotsam's kind, not the mine's as
    // in mine_moved.
    case t_race_event_kind::mine_met_flotsam:
        wipe_pen(canvas);
        draw_mine(canvas, e.b.x(), e.b.y());
        draw_flotsam_item(canvas, e.a.x(), e.a.y(), e.item_kind, false);
        break;
    case t_race_event_kind::marker:
        draw_marker(canvas, e.a, e.b);
        break;
    default:
        break;
    }
}
