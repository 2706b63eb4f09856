/* mines.cpp: placing and checking the mines, and the smart-mines' creeping. */
#include "model/mines.h"

#include "model/course.h"
#include "model/flotsam.h"
#include "model/geometry.h"
#include "model/race.h"

namespace {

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

// A target level with the mine in either coordinate is passed over, as the mine itself is.
bool skipped(const t_item& mine, const t_item& target)
{
    return target.gone || target.x == mine.x || target.y == mine.y;
}

void mine_hits_mines(t_race& race, t_item& m, const t_mine_check& check, t_race_events& events)
{
    for (int kind = 0; kind < mine_kinds; ++kind)
        for (int i = 0; i < race.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& other = race.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (skipped(m, other) || !nearer_than(m.x, m.y, other.x, other.y, mines_collide_within))
                continue;
            events.add(t_race_event_kind::mines_met, QPoint(other.x, other.y), QPoint(m.x, m.y));
            other.gone = true;
            m.gone = true;
            events.sound(check.sound_key);
        }
}

void mine_hits_flotsam(t_race& race, t_item& m, const t_mine_check& check, t_race_events& events)
{
    const auto& kinds = flotsam_kinds_table();
    for (int kind = 0; kind < flotsam_kinds; ++kind) {
        const std::int32_t reach = kinds[static_cast<std::size_t>(kind)].size / 2 + flotsam_hit_margin;
        for (int i = 0; i < race.flotsam_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& item = race.flotsam[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (skipped(m, item) || !nearer_than(item.x, item.y, m.x, m.y, reach))
                continue;
            events.add(t_race_event_kind::mine_met_flotsam, QPoint(item.x, item.y), QPoint(m.x, m.y), kind);
            item.gone = true;
            m.gone = true;
            events.sound(check.sound_key);
            // The player sees an item vanish; say why, but never as the end of the race.
            events.message(QStringLiteral("Mine ran into flotsam."), 2);
        }
    }
}

void mine_hits_buoys(t_race& race, int kind, t_item& m, t_mine_check& check, t_race_events& events)
{
    for (int i = 0; i < race.leg_count; ++i) {
        const t_gate& g = race.gates[static_cast<std::size_t>(i)];
        if ((g.x == m.x || g.y == m.y) || !nearer_than(g.x, g.y, m.x, m.y, race.buoy_radius + buoy_hit_margin))
            continue;
        events.add(t_race_event_kind::mine_met_buoy, QPoint(g.x, g.y), QPoint(m.x, m.y));
        check.message = QStringLiteral("Mine has destroyed a buoy!");
        check.hit = true;
        check.cause = mine_on_buoy_cause(kind, {g.x, g.y}, race.buoy_radius);
    }
}

void creep(t_race& race, int kind, t_item& m, t_mine_check& check, t_race_events& events)
{
    const t_mine_kind& k = mine_kinds_table()[static_cast<std::size_t>(kind)];
    const t_boat& boat = race.boat;
    const QPoint from(m.x, m.y);
    // Both coordinates move every time: a mine level with the boat passes it by a step.
    m.x += m.x > boat.x ? -k.creep_step : k.creep_step;
    m.y += m.y > boat.y ? -k.creep_step : k.creep_step;
    events.add(t_race_event_kind::mine_moved, from, QPoint(m.x, m.y), kind);
    mine_hits_mines(race, m, check, events);
    mine_hits_flotsam(race, m, check, events);
    mine_hits_buoys(race, kind, m, check, events);
}

} // namespace

const std::array<t_mine_kind, 4>& mine_kinds_table()
{
    static const std::array<t_mine_kind, 4> kinds = {{
        {QStringLiteral("You hit a contact mine!"), 10, "minec", 0, 0, 1},
        {QStringLiteral("Too close to a proximity mine!"), 20, "minep", 0, 0, 20},
        {QStringLiteral("Too close to a smart-mine!"), 20, "mines", 80, 3, 40},
        {QStringLiteral("Too close to a super smart-mine!"), 20, "miness", 120, 4, 60},
    }};
    return kinds;
}

bool setup_mines(t_race& race, t_random& random)
{
    const std::int32_t outer = get_outer_dist(race);
    auto too_close = [&](QPoint p) {
        // Twice as far from the start buoy, where the boats gather before the cannon.
        const t_gate& start = race.gates[0];
        if (get_int_dist(p, QPoint(start.x, start.y)) < 2 * outer)
            return true;
        for (int i = 1; i <= race.leg_count; ++i) {
            const t_gate& g = race.gates[static_cast<std::size_t>(i)];
            if (get_int_dist(p, QPoint(g.x, g.y)) < outer)
                return true;
        }
        return false;
    };
    for (auto& kind : race.mines)
        for (t_item& mine : kind)
            place_item(race.water, random, mine, too_close);
    return race.current_level <= 0 || set_mine_counts(race.mine_count, race.current_level);
}

void mines_check(t_race& race, t_race_events& events)
{
    const t_boat& boat = race.boat;
    const auto& kinds = mine_kinds_table();
    t_mine_check check;
    for (int kind = 0; kind < mine_kinds && !check.hit; ++kind) {
        const t_mine_kind& k = kinds[static_cast<std::size_t>(kind)];
        check.message = k.out_of_race_message;
        // The whole kind is gone through: one step may explode several mines and move the rest.
        for (int i = 0; i < race.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            t_item& m = race.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            if (m.gone || !nearer_than(boat.x, boat.y, m.x, m.y, std::max(k.hit_range, k.creep_range)))
                continue;
            const double d = get_dist(boat.x, boat.y, m.x, m.y);
            if (d < k.hit_range) {
                check.sound_key = k.sound_key;
                if (!check.hit)
                    check.cause = mine_hit_cause(kind, {m.x, m.y});
                check.hit = true;
                m.gone = true;
            } else if (d < k.creep_range && boat.tick_count == 0) {
                creep(race, kind, m, check, events);
            }
        }
    }
    if (check.hit)
        out_of_race(race, check.message, check.sound_key, check.cause, events);
}
