/* mines.cpp: placing, drawing and checking the mines, and the smart-mines' creeping. */
#include "course/mines.h"

#include "course/course.h"
#include "course/flotsam.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "shell/game.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/instr_panel.h"

namespace {

// Places the mines, draws them and tests them against the boat, moving the creeping kinds on the
// way. mines_check goes through the mines kind by kind; one that is near but not yet hitting goes
// to creep, which moves it and then tests it against other mines, flotsam and buoys. A
// t_mine_check gathers the outcome, so that the race is ended once, after the loops. Drawing
// relies on the canvas's current pen and brush, which is why colours are set before each group of
// draw_mine calls. The gates must be laid out before setup_mines.
constexpr int mine_pen_width = 2;
constexpr double mines_collide_within = 8;
constexpr std::int32_t buoy_hit_margin = 4;
constexpr std::int32_t flotsam_hit_margin = 4;

// What one call of the checks keeps: the message and sound key of the end of the race.
struct t_mine_check {
    QString message;
    std::string_view sound_key = "minec";
    bool hit = false;
    t_out_cause cause; // the first mine to hit the boat, unless a buoy was lost
};

// Null without a water paint box; the drawing helpers then do nothing, while moves and collisions
// go on as usual.
t_canvas* water_canvas(t_game& game)
{
    return game.controls.WaterPaintBox ? &game.controls.WaterPaintBox->canvas() : nullptr;
}

void set_colours(t_game& game, const QColor& pen, const QColor& brush)
{
    if (t_canvas* c = water_canvas(game)) {
        c->pen = {pen, mine_pen_width};
        c->brush = brush;
    }
}

// Same pen width as for drawing, so that repeating draw_mine at the same place covers the old
// picture.
void wipe_pen(t_game& game)
{
    set_colours(game, colour::aqua, colour::aqua);
}

// A target level with the mine in either coordinate is passed over, as the mine itself is.
bool skipped(const t_item& mine, const t_item& target)
{
    // The moved mine is itself in the array that mine_hits_mines walks through; the equal
    // coordinates keep it from colliding with itself.
    return target.gone || target.x == mine.x || target.y == mine.y;
}

// Both mines go, and the loop runs on, so one mine can take several neighbours with it in a single
// step.
void mine_hits_mines(t_game& game, t_item& m, const t_mine_check& check)
{
    wipe_pen(game);
    for (int kind = 0; kind < mine_kinds; ++kind)
        for (int i = 0; i < game.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& other = game.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (skipped(m, other) || get_dist(m.x, m.y, other.x, other.y) >= mines_collide_within)
                continue;
            draw_mine(game, other.x, other.y);
            draw_mine(game, m.x, m.y);
            other.gone = true;
            m.gone = true;
            game.play_sound(game.sound(check.sound_key));
        }
}

void mine_hits_flotsam(t_game& game, t_item& m, const t_mine_check& check)
{
    wipe_pen(game);
    const auto& kinds = flotsam_kinds_table();
    for (int kind = 0; kind < flotsam_kinds; ++kind) {
        // A straw of size 6 is run into closer than 6 / 2 + 4 = 7, a tyre of size 10 closer than
        // 9.
        const std::int32_t reach = kinds[static_cast<std::size_t>(kind)].size / 2 + flotsam_hit_margin;
        for (int i = 0; i < game.flotsam_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& item = game.flotsam[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (skipped(m, item) || get_dist(item.x, item.y, m.x, m.y) >= reach)
                continue;
            // draw_flotsam_item leaves its own pen width behind, so the wiping pen is set again
            // before the next mine is wiped.
            wipe_pen(game);
            draw_mine(game, m.x, m.y);
            draw_flotsam_item(game, item.x, item.y, kind, false);
            item.gone = true;
            m.gone = true;
            game.play_sound(game.sound(check.sound_key));
            // The player sees an item vanish; say why, but never as the end of the race.
            game.instr_panel->set_message(QStringLiteral("Mine ran into flotsam."), 2);
        }
    }
}

void mine_hits_buoys(t_game& game, int kind, t_item& m, t_mine_check& check)
{
    wipe_pen(game);
    // Stops before leg_count, so the finish entry is not tested by itself.
    for (int i = 0; i < game.leg_count; ++i) {
        const t_gate& g = game.gates[static_cast<std::size_t>(i)];
        if ((g.x == m.x || g.y == m.y) || get_dist(g.x, g.y, m.x, m.y) >= game.buoy_radius + buoy_hit_margin)
            continue;
        draw_mine(game, g.x, g.y);
        draw_mine(game, m.x, m.y);
        check.message = QStringLiteral("Mine has destroyed a buoy!");
        check.hit = true;
        // Set even if a mine has already hit the boat in this pass: a lost buoy takes over both
        // message and cause.
        check.cause = mine_on_buoy_cause(kind, {g.x, g.y}, game.buoy_radius);
    }
}

// The old picture is wiped before the move, while its position is still known, and the new one is
// drawn before the collision tests, which may wipe it again.
void creep(t_game& game, int kind, t_item& m, t_mine_check& check)
{
    const t_mine_kind& k = mine_kinds_table()[static_cast<std::size_t>(kind)];
    const t_boat& boat = *game.boat;
    wipe_pen(game);
    draw_mine(game, m.x, m.y);
    // Both coordinates move every time: a mine level with the boat passes it by a step.
    m.x += m.x > boat.x ? -k.creep_step : k.creep_step;
    // With the boat at (100, 100), a smart-mine at (150, 100) steps by 3 to (147, 103).
    m.y += m.y > boat.y ? -k.creep_step : k.creep_step;
    set_colours(game, k.pen, k.brush);
    draw_mine(game, m.x, m.y);
    // The three tests do not look at m.gone, so a mine that has just gone off against another can
    // still take flotsam or a buoy with it.
    mine_hits_mines(game, m, check);
    mine_hits_flotsam(game, m, check);
    mine_hits_buoys(game, kind, m, check);
}

} // namespace

// The row number is the kind used to index game.mines and game.mine_count, so rows and arrays must
// keep the same order.
const std::array<t_mine_kind, 4>& mine_kinds_table()
{
    static const std::array<t_mine_kind, 4> kinds = {{
        {QStringLiteral("You hit a contact mine!"), 10, "minec", 0, 0, colour::grey, colour::silver, 1},
        {QStringLiteral("Too close to a proximity mine!"), 20, "minep", 0, 0, colour::black, colour::silver, 20},
        {QStringLiteral("Too close to a smart-mine!"), 20, "mines", 80, 3, colour::black, colour::black, 40},
        {QStringLiteral("Too close to a super smart-mine!"), 20, "miness", 120, 4, colour::red, colour::black, 60},
    }};
    return kinds;
}

// With an outer distance of 40 the test demands 80 from the start buoy and 40 from the others, the
// finish included.
void setup_mines(t_game& game)
{
    const std::int32_t outer = game.course->get_outer_dist();
    auto too_close = [&](QPoint p) {
        // Twice as far from the start buoy, where the boats gather before the cannon.
        const t_gate& start = game.gates[0];
        if (get_int_dist(p, QPoint(start.x, start.y)) < 2 * outer)
            return true;
        for (int i = 1; i <= game.leg_count; ++i) {
            const t_gate& g = game.gates[static_cast<std::size_t>(i)];
            if (get_int_dist(p, QPoint(g.x, g.y)) < outer)
                return true;
        }
        return false;
    };
    for (auto& kind : game.mines)
        for (t_item& mine : kind)
            place_item(game, mine, too_close);
    if (game.current_level > 0)
        set_mine_counts(game);
}

// Serves for wiping as well as drawing, so the caller must set the colours first. The ellipse
// comes last and covers the crossing of the two lines, leaving their ends as spikes.
void draw_mine(t_game& game, std::int32_t x, std::int32_t y)
{
    t_canvas* c = water_canvas(game);
    if (!c)
        return;
    c->move_to(x, y - 6);
    c->line_to(x, y + 5);
    c->move_to(x - 6, y);
    c->line_to(x + 5, y);
    c->ellipse(x - 4, y - 4, x + 4, y + 4);
}

void draw_mines(t_game& game)
{
    const auto& kinds = mine_kinds_table();
    for (int kind = 0; kind < mine_kinds; ++kind) {
        const t_mine_kind& k = kinds[static_cast<std::size_t>(kind)];
        // Holds back the picture only; mines_check goes by the counts and does not consult this
        // level.
        if (game.current_level < k.drawn_from_level)
            continue;
        set_colours(game, k.pen, k.brush);
        for (int i = 0; i < game.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& m = game.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (!m.gone)
                draw_mine(game, m.x, m.y);
        }
    }
}

// The hit test comes before creeping, and a mine that has crept is not measured again until the
// next call. With the boat at (100, 100), a smart-mine at (115, 115) is 21.2 away, creeps to (112,
// 112), now 17.0 away, and hits on the next call.
void mines_check(t_game& game)
{
    const t_boat& boat = *game.boat;
    const auto& kinds = mine_kinds_table();
    t_mine_check check;
    // Stopping after the kind that scored a hit keeps the next kind's message from replacing the
    // one to be shown.
    for (int kind = 0; kind < mine_kinds && !check.hit; ++kind) {
        const t_mine_kind& k = kinds[static_cast<std::size_t>(kind)];
        check.message = k.out_of_race_message;
        // The whole kind is gone through: one step may explode several mines and move the rest.
        for (int i = 0; i < game.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& m = game.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            // Also passes over mines blown up earlier in this same pass by one that crept into
            // them.
            if (m.gone)
                continue;
            const double d = get_dist(boat.x, boat.y, m.x, m.y);
            if (d < k.hit_range) {
                check.sound_key = k.sound_key;
                // Keeps the cause of the first hit, or of a buoy lost before it, when further
                // mines go off in the same pass.
                if (!check.hit)
                    check.cause = mine_hit_cause(kind, {m.x, m.y});
                check.hit = true;
                m.gone = true;
            } else if (d < k.creep_range && boat.tick_count == 0) {
                creep(game, kind, m, check);
            }
        }
    }
    if (check.hit)
        game.scoring->out_of_race(check.message, game.sound(check.sound_key), check.cause);
}
