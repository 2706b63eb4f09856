/* race_digest.cpp: FNV-1a over the fields of a race, one by one. */
#include "model/race_digest.h"

#include "model/fleet.h"
#include "model/race.h"

#include <algorithm>
#include <bit>

namespace {

// Feeds a race, field by field, into a running 64-bit FNV-1a hash, and for a fleet goes on with
// each rival's race, finish and gate ticks. The overloads of add pick the number of bytes from a
// value's type, and the add_ functions below fix the order. Both order and width are part of the
// result: t_race_record keeps such digests, so moving, adding or retyping a field makes kept ones
// stop matching.
class t_hasher {
public:
    void add(std::uint64_t value, int bytes = 8)
    {
        // Takes the lowest byte first by shifting, so the machine's own byte order makes no
        // difference.
        for (int i = 0; i < bytes; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ULL;
        }
    }
    void add(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
    void add(std::int32_t value) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)), 4); }
    void add(bool value) { add(std::uint64_t{value}, 1); }
    void add(std::uint8_t value) { add(std::uint64_t{value}, 1); }
    // By its bits: a race sailed again computes every number the same way.
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    void add(QPoint p)
    {
        add(std::int32_t{p.x()});
        add(std::int32_t{p.y()});
    }
    // Each in turn, as add takes it.
    template <class... T> void add_each(const T&... values) { (add(values), ...); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Only the first count of a kind are in play; the rest keep whatever an earlier race left.
template <class Items> void add_in_play(t_hasher& h, const Items& items, std::int32_t count)
{
    // The clamp keeps the loop inside the array if a count is negative or too large.
    const auto n = static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(items.size())));
    for (std::size_t i = 0; i < n; ++i) {
        h.add(items[i].x);
        h.add(items[i].y);
        h.add(items[i].gone);
    }
}

void add_race(t_hasher& h, const t_race& r)
{
    h.add(byte_of(r.game_mode));
    h.add(byte_of(r.difficulty));
    h.add(r.current_level);
    h.add(std::int32_t{r.water.width()});
    h.add(std::int32_t{r.water.height()});
    h.add(r.leg_count);
    // The gates of the course; those past the finish are an earlier course's.
    const auto gates = static_cast<std::size_t>(std::clamp<std::int32_t>(r.leg_count + 1, 0, static_cast<std::int32_t>(r.gates.size())));
    // One more gate than legs, because the start line is gate 0: 3 legs hash gates 0 to 3.
    for (std::size_t i = 0; i < gates; ++i) {
        const t_gate& g = r.gates[i];
        for (const std::int32_t v : {g.x, g.y, g.bend_x, g.bend_y, g.near_x, g.near_y, g.far_x, g.far_y, g.angle})
            h.add(v);
        h.add(g.starboard);
    }
    h.add(r.buoy_radius);
    h.add(r.last_round_time);
    for (std::size_t kind = 0; kind < r.flotsam.size(); ++kind) {
        // The count goes in ahead of the items, so items moved from one kind to the next change
        // the digest.
        h.add(r.flotsam_count[kind]);
        add_in_play(h, r.flotsam[kind], r.flotsam_count[kind]);
    }
    for (std::size_t kind = 0; kind < r.mines.size(); ++kind) {
        h.add(r.mine_count[kind]);
        add_in_play(h, r.mines[kind], r.mine_count[kind]);
    }
    h.add_each(r.gates_passed, r.last_gate_seen, r.cannon_fired, r.clock_seconds, r.time_allowed, r.score, r.boats_left,
               r.next_boat_score, r.racing);
    // Whether there is a cause goes in first, so none at all differs from one whose fields are all
    // zero.
    h.add(r.out_cause.has_value());
    if (const auto& c = r.out_cause) {
        h.add(static_cast<std::uint8_t>(c->kind));
        h.add(c->at);
        for (const std::int32_t v : {c->ring, c->mine_kind, c->reach, c->heading, c->wind_dir, c->wind_angle, c->seconds})
            h.add(v);
        h.add(c->time_allowed);
        // Each character goes in as its two-byte UTF-16 unit.
        for (const QChar ch : c->edge)
            h.add(std::uint64_t{ch.unicode()}, 2);
    }
    h.add_each(r.wind_speed, r.wind_dir);
    const t_wind& w = r.wind;
    h.add_each(w.base_speed, w.shift_dir, w.shift_step, w.last_shift_time, w.last_shift_change_time, w.gust_amplitude,
               w.gust_phase, w.next_gust_time);
    const t_boat& b = r.boat;
    h.add_each(b.x, b.y, b.speed, b.tick_count, b.boom, b.jib, b.spinnaker, b.commanded_course, b.heading, b.speed_total,
               b.speed_samples, b.marker_x, b.marker_y);
}

void add_ticks(t_hasher& h, const std::vector<std::int64_t>& ticks)
{
    // The length goes first, so that lists hashed one after another cannot run together: {1}, {2,
    // 3} differs from {1, 2}, {3}.
    h.add(static_cast<std::uint64_t>(ticks.size()));
    for (const std::int64_t t : ticks)
        h.add(t);
}

} // namespace

std::uint64_t race_digest(const t_race& race)
{
    t_hasher h;
    add_race(h, race);
    return h.value();
}

// Even with no rivals this differs from the digest of the race alone, as the fleet's own fields
// are hashed too; compare only digests made by the same overload.
std::uint64_t race_digest(const t_race& race, const t_fleet& fleet)
{
    t_hasher h;
    add_race(h, race);
    h.add(static_cast<std::uint64_t>(fleet.rivals.size()));
    h.add(fleet.ticks);
    add_ticks(h, fleet.player_gate_ticks);
    // -1 stands for not finished, so a value goes in either way and the fields after it keep their
    // places.
    h.add(fleet.player_finish_tick.value_or(-1));
    h.add(fleet.player_finish_seconds);
    // The rivals are hashed in the fleet's order, so the same rivals in another order give another
    // digest.
    for (const auto& rival : fleet.rivals) {
        h.add(rival->number());
        add_race(h, rival->race());
        h.add(rival->finish_tick().value_or(-1));
        h.add(rival->finish_seconds());
        add_ticks(h, rival->gate_ticks());
    }
    return h.value();
}
