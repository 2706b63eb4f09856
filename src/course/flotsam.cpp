/* flotsam.cpp: placing, drawing and picking up the flotsam. */
#include "course/flotsam.h"

#include "course/course.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "shell/game.h"
#include "sim/boat.h"
#include "sim/geometry.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"

// Handles the flotsam of a race from placing to picking up, through the shared game.flotsam items
// and game.flotsam_count. A kind's index in this table is also its index in those arrays and its
// case in the drawing switch, so the orders must stay in step. Placing measures from the gates, so
// the course has to be laid out before setup_flotsam runs. An item picked up is marked gone rather
// than removed, and drawing and checking then pass over it.
const std::array<t_flotsam_kind, 7>& flotsam_kinds_table()
{
    static const std::array<t_flotsam_kind, 7> kinds = {{
        {QStringLiteral("A straw. "), 100, 6, "flot1"},
        {QStringLiteral("A bottle. "), 200, 6, "flot2"},
        {QStringLiteral("A carton. "), 500, 6, "flot3"},
        {QStringLiteral("A fuel can. "), 1000, 10, "flot4"},
        {QStringLiteral("A tea chest., "), 2000, 10, "flot5"},
        {QStringLiteral("A tyre. "), 5000, 10, "flot6"},
        {QStringLiteral("A dinghy. "), 10000, 8, "flot7"},
    }};
    return kinds;
}

void setup_flotsam(t_game& game)
{
    // With an outer distance of 40 the test turns down a spot closer than 10 to a buoy's centre.
    const std::int32_t keep_clear = game.course->get_outer_dist() / 4;
    auto too_close = [&](QPoint p) {
        // The loop includes leg_count itself, because the gates run from the start at 0 to the
        // finish at leg_count.
        for (int i = 0; i <= game.leg_count; ++i) {
            const t_gate& g = game.gates[static_cast<std::size_t>(i)];
            if (get_int_dist(p, QPoint(g.x, g.y)) < keep_clear)
                return true;
        }
        return false;
    };
    for (auto& kind : game.flotsam)
        for (t_item& item : kind)
            place_item(game, item, too_close);
    // At level 0 or below the counts stay as they were; set_flotsam_counts would report such a
    // level as invalid.
    if (game.current_level > 0)
        set_flotsam_counts(game);
}

void draw_flotsam_item(t_game& game, std::int32_t x, std::int32_t y, int kind, bool coloured)
{
    if (!game.controls.WaterPaintBox)
        return;
    t_canvas& c = game.controls.WaterPaintBox->canvas();
    // Water colour is the default, and the lambda below replaces it only for a coloured item. Pen
    // widths are set outside the lambda, so that wiping covers exactly the strokes that drawing
    // made.
    c.pen = {colour::aqua, 1};
    c.brush = colour::aqua;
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

void draw_flotsam(t_game& game)
{
    for (int kind = 0; kind < flotsam_kinds; ++kind) {
        const auto& items = game.flotsam[static_cast<std::size_t>(kind)];
        // The count, not the size of the array, limits the loop: items beyond it have been placed
        // but are not in play.
        for (int i = 0; i < game.flotsam_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& item = items[static_cast<std::size_t>(i)];
            if (!item.gone)
                draw_flotsam_item(game, item.x, item.y, kind, true);
        }
    }
}

void flotsam_check(t_game& game)
{
    const t_boat& boat = *game.boat;
    const auto& kinds = flotsam_kinds_table();
    int picked = -1;
    QString text;
    // The search stops after the first kind that yields something, so a straw in reach is taken
    // before a dinghy, which waits for a later call.
    for (int k = 0; k < flotsam_kinds && picked < 0; ++k) {
        const t_flotsam_kind& kind = kinds[static_cast<std::size_t>(k)];
        auto& items = game.flotsam[static_cast<std::size_t>(k)];
        // Every item of the kind within reach counts, not only the first.
        for (int i = 0; i < game.flotsam_count[static_cast<std::size_t>(k)]; ++i) {
            t_item& item = items[static_cast<std::size_t>(i)];
            // The reach itself is already too far: a straw of size 6 has a reach of 6 / 2 + 6 = 9,
            // so it is taken at 8.9 but not at 9.
            if (item.gone || get_dist(boat.x, boat.y, item.x, item.y) >= pick_up_reach(kind))
                continue;
            picked = k;
            item.gone = true;
            // Before the start is crossed the item still disappears, but earns nothing.
            if (game.gates_passed > 0)
                game.score += kind.points;
            draw_flotsam_item(game, item.x, item.y, k, false);
        }
        if (picked >= 0)
            text = kind.name + QString::number(kind.points);
    }
    if (picked < 0)
        return;
    if (game.gates_passed > 0) {
        game.instr_panel->set_message(text + QStringLiteral(" points added."), 2);
    } else {
        game.instr_panel->set_message(QStringLiteral("You haven't crossed the start yet!"), 1);
        game.instr_panel->set_message(text + QStringLiteral(" points *not* added."), 2);
    }
    // One sound is played per call, however many items were taken.
    game.play_sound(game.sound(kinds[static_cast<std::size_t>(picked)].sound_key));
    game.scoring->update_boats();
    game.info_panel->set_score();
}
