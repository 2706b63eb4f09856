/* flotsam.cpp: placing and picking up the flotsam. */
#include "model/flotsam.h"

#include "model/course.h"
#include "model/geometry.h"
#include "model/race.h"

// Scatters the flotsam over the water before a race, then takes items out of play as the boat
// reaches them. A kind's position in the table is also its index into the race's items and counts
// and the number sent with the event, so the order of the rows must match all three. Setup has to
// run first, since the check relies on the places, gone flags and counts it leaves in the race.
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

bool setup_flotsam(t_race& race, t_random& random)
{
    const std::int32_t keep_clear = get_outer_dist(race) / 4;
    auto too_close = [&](QPoint p) {
        // Runs to leg_count inclusive, because a course of n legs has n + 1 gates.
        for (int i = 0; i <= race.leg_count; ++i) {
            const t_gate& g = race.gates[static_cast<std::size_t>(i)];
            // Strictly nearer: with an outer distance of 203, keep_clear is 50, so a place 49 from
            // a buoy is drawn again and one at 50 stands.
            if (get_int_dist(p, QPoint(g.x, g.y)) < keep_clear)
                return true;
        }
        return false;
    };
    for (auto& kind : race.flotsam)
        for (t_item& item : kind)
            place_item(race.water, random, item, too_close);
    // At level 0 or below the counts already in the race stay as they are, and setup succeeds.
    return race.current_level <= 0 || set_flotsam_counts(race.flotsam_count, race.current_level);
}

void flotsam_check(t_race& race, t_race_events& events)
{
    const t_boat& boat = race.boat;
    const auto& kinds = flotsam_kinds_table();
    int picked = -1;
    QString text;
    // Stops after the first kind that yields a pick, so a straw and a dinghy both in reach give
    // the straw now and leave the dinghy for a later check.
    for (int k = 0; k < flotsam_kinds && picked < 0; ++k) {
        const t_flotsam_kind& kind = kinds[static_cast<std::size_t>(k)];
        auto& items = race.flotsam[static_cast<std::size_t>(k)];
        // Every item of the kind within reach counts, not only the first.
        for (int i = 0; i < race.flotsam_count[static_cast<std::size_t>(k)]; ++i) {
            t_item& item = items[static_cast<std::size_t>(i)];
            // A fuel can of size 10 has a reach of 10 / 2 + 6 = 11, and at exactly 11 it is still
            // missed.
            if (item.gone || !nearer_than(boat.x, boat.y, item.x, item.y, pick_up_reach(kind)))
                continue;
            picked = k;
            item.gone = true;
            // Before the first gate the item is used up all the same, but scores nothing.
            if (race.gates_passed > 0)
                race.score = add_points(race.score, kind.points);
            events.add(t_race_event_kind::flotsam_gone, QPoint(item.x, item.y), {}, k);
        }
        if (picked >= 0)
            text = kind.name + QString::number(kind.points);
    }
    if (picked < 0)
        return;
    if (race.gates_passed > 0) {
        events.message(text + QStringLiteral(" points added."), 2);
    } else {
        events.message(QStringLiteral("You haven't crossed the start yet!"), 1);
        events.message(text + QStringLiteral(" points *not* added."), 2);
    }
    events.sound(kinds[static_cast<std::size_t>(picked)].sound_key);
    update_boats(race, events);
    events.add(t_race_event_kind::score);
}
