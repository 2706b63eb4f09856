/* fleet.cpp: the rivals' start, their helms and boats, and the order of the fleet. */
#include "model/fleet.h"

#include "model/course.h"
#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/portable_math.h"
#include "model/sail_model.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
constexpr double start_spacing = 18; // between the centres of two boats side by side: hulls never touch
constexpr double edge_margin = 10;
constexpr std::int32_t boom_max = 70, boom_min = 5, jib_max = 60, jib_min = 15;
// Degrees past spinnaker_angle that the true wind angle must reach before a rival's spinnaker is
// set, even when the helm asks for it.
constexpr std::int32_t spinnaker_margin = 8;
constexpr double rounding_spread = 0.04, max_rounding = 0.75;
constexpr int reaction_spread = 2;

// The side of the wind (or of dead downwind) the boat's head lies on.
std::int32_t wind_side(std::int32_t heading, std::int32_t wind_dir)
{
    // The remainder of a negative number is negative in C++, hence the added 360. Heading 10 in
    // wind 350 gives -340, then 20, so side 1; heading 350 in wind 10 gives 340, so side -1.
    // Exactly 0 counts as 1 and exactly 180 as -1.
    return ((heading - wind_dir) % 360 + 360) % 360 < 180 ? 1 : -1;
}

// Projects p on the line and clamps the foot to the segment. For a segment from (0,0) to (10,0), p
// (5,3) gives t 0.5 and distance 3, while p (14,3) gives t 1 and distance 5. A segment of no
// length is measured from a.
double distance_to_segment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF d = p - (a + ab * t);
    return std::sqrt(QPointF::dotProduct(d, d));
}
} // namespace

// Expert leaves the switch and shares the last return with any value outside the enum, so every
// input gets traits.
t_skill_traits skill_traits(t_skill skill)
{
    switch (skill) {
    case t_skill::novice:
        return {32, 26, 0.7, 22};
    case t_skill::club:
        return {12, 14, 0.5, 10};
    case t_skill::expert:
        break;
    }
    return {0, 0, 0.4, 0};
}

namespace {
// Indexed by the number of the t_skill value, both ways, so the order here must stay that of the
// enum.
constexpr std::array<std::string_view, 3> skill_names = {"Novice", "Club", "Expert"};
}

std::string_view skill_name(t_skill skill)
{
    return skill_names[std::min<std::size_t>(static_cast<std::size_t>(skill), skill_names.size() - 1)];
}

std::optional<t_skill> skill_named(std::string_view name)
{
    // The whole name must match, letter case aside: "CLUB" is found, "Clu" is not. The casts to
    // unsigned char are needed because tolower is undefined for negative values.
    for (std::size_t i = 0; i < skill_names.size(); ++i)
        if (std::ranges::equal(name, skill_names[i], [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
            return static_cast<t_skill>(i);
    return std::nullopt;
}

// race_ is the rival's own copy, so sailing it leaves the player's race alone. Its boat, gates and
// out cause are set afresh because the copied race may carry the player's.
t_rival::t_rival(std::int32_t number, t_skill skill, const t_race& race, QPointF start)
    : number_(number), traits_(skill_traits(skill)), race_(race)
{
    // No two helmsmen alike, so that the fleet spreads out: each rounds a little wider and
    // sees a shift a little later than the one numbered before.
    traits_.rounding = std::min(max_rounding, traits_.rounding + rounding_spread * (number - 1));
    // Numbers count from 1, which keeps the skill's own traits. Number 4 gets 0.12 more rounding,
    // held to 0.75 at most, and 6 more ticks of reaction.
    traits_.reaction_ticks += reaction_spread * (number - 1);
    race_.boat.init(start.x(), start.y());
    race_.gates_passed = 0;
    race_.last_gate_seen = 0;
    race_.out_cause.reset();
    race_.racing = true;
    seen_ = race_;
    pilot_.reset();
    pilot_.set_rounding(traits_.rounding);
}

void t_rival::take_conditions(const t_race& player, std::int32_t clock_seconds)
{
    race_.wind_speed = player.wind_speed;
    race_.wind_dir = player.wind_dir;
    race_.wind = player.wind;
    race_.cannon_fired = player.cannon_fired;
    race_.clock_seconds = clock_seconds;
    // The queue holds the last reaction_ticks + 1 wind directions, so its front is the wind that
    // many ticks ago. With 2 ticks, a shift pushed now comes to the front two steps later; with 0,
    // the front is the current wind. Until the queue fills, the front is the first wind taken.
    winds_.push_back(player.wind_dir);
    while (winds_.size() > static_cast<std::size_t>(traits_.reaction_ticks) + 1)
        winds_.pop_front();
}

void t_rival::step(const t_race& player, std::int64_t now, std::int64_t tick, std::int32_t clock_seconds)
{
    if (out())
        return; // stopped where it went out
    take_conditions(player, clock_seconds);
    // Only the direction in seen_ is old; the boat, wind speed and cannon are current. The pilot
    // steers by seen_ while move sails the boat in race_, which has the true wind, and that is
    // what makes a slow helmsman lose by a shift.
    seen_ = race_;
    seen_.wind_dir = winds_.front();
    sail(pilot_.steer(), tick);
    move(now, tick);
}

void t_rival::step_with(const t_race& player, std::int64_t now, std::int64_t tick, std::int32_t clock_seconds,
                        const t_helm& helm)
{
    if (out())
        return;
    // The caller's helm replaces the pilot's, but sail still adds the skill's late sheets and trim
    // error. The wind history is kept up too, so a later step finds no gap in it.
    take_conditions(player, clock_seconds);
    sail(helm, tick);
    move(now, tick);
}

void t_rival::move(std::int64_t now, std::int64_t tick)
{
    const std::int32_t gates = race_.gates_passed;
    t_race_events ignored; // a rival's sounds and messages are its own
    step_boat(race_, now, ignored);
    if (race_.gates_passed > gates)
        gate_ticks_.push_back(tick);
    // A rival that has finished is still stepped, so the first finish is kept and later ticks do
    // not overwrite it.
    if (!finish_tick_ && race_.gates_passed > race_.leg_count) {
        finish_tick_ = tick;
        finish_seconds_ = race_.clock_seconds;
    }
    // Later steps return at once for a boat that is out, so its last speed would otherwise stay on
    // it.
    if (out())
        race_.boat.speed = 0;
}

void t_rival::sail(t_helm helm, std::int64_t tick)
{
    t_boat& boat = race_.boat;
    const std::int32_t side = wind_side(boat.heading, race_.wind_dir);
    // A tack_ of 0 means no side is known yet, so the first call is not taken for a tack. Passing
    // through dead downwind changes the side as well, so a gybe costs the same delay.
    if (tack_ != 0 && side != tack_)
        sails_late_ = traits_.tack_ticks;
    tack_ = side;
    boat.commanded_course = helm.course;
    // Late to see a shift, but never late to feel the spinnaker heel the boat over.
    boat.spinnaker = helm.spinnaker && boat.get_wind_angle(race_.wind_dir) >= spinnaker_angle + spinnaker_margin;
    // With tack_ticks at 3, the sheets are out on the tick of the turn and the two after it. A
    // further change of side starts the count again.
    if (sails_late_ > 0) {
        --sails_late_; // the sheets let fly through the turn, and taken in again late
        boat.boom = boom_max;
        boat.jib = jib_max;
        return;
    }
    // The trim wanders either side of the best, each boat in its own time.
    const double wander = portable_sin(static_cast<double>(tick + 37 * number_) / 11.0);
    // One error goes to both sails. A trim_error of 10 at a wander of 0.5 gives 5: a boom of 68
    // becomes 73 and is held to 70, a jib of 40 becomes 45.
    const auto error = static_cast<std::int32_t>(std::lround(traits_.trim_error * wander));
    boat.boom = std::clamp(helm.boom + error, boom_min, boom_max);
    boat.jib = std::clamp(helm.jib + error, jib_min, jib_max);
}

// Gate and finish ticks are counted on this fleet's ticks, so they must be cleared together with
// it.
void t_fleet::clear()
{
    rivals.clear();
    ticks = 0;
    player_gate_ticks.clear();
    player_finish_tick.reset();
    player_finish_seconds = 0;
}

std::vector<QPointF> rival_starts(const t_race& race, std::int32_t count)
{
    double x = 0, y = 0;
    get_start_pos(race, x, y);
    const t_gate& start = race.gates[0];
    const QPointF buoy(start.x, start.y);
    const double along = start.far_x >= start.x ? 1 : -1; // the start line's way from its buoy
    // A place must keep off both side edges and stay a boat's spacing clear of the start buoy.
    auto free = [&](QPointF p) {
        const QPointF d = p - buoy;
        return p.x() >= edge_margin && p.x() <= race.water.width() - edge_margin
               && std::sqrt(QPointF::dotProduct(d, d)) >= race.buoy_radius + start_spacing;
    };
    std::vector<QPointF> starts;
    // Along the line first, then on the player's other side.
    for (const double way : {along, -along})
        for (int k = 1; static_cast<std::int32_t>(starts.size()) < count; ++k) {
            const QPointF p(x + way * k * start_spacing, y);
            if (p.x() < 0 || p.x() > race.water.width())
                break;
            if (free(p))
                starts.push_back(p);
        }
    return starts;
}

// Rivals are numbered from 1 in the order of their places. The return value is how many found
// room, which can be less than was asked for.
std::int32_t place_rivals(t_fleet& fleet, const t_race& race, std::int32_t count, t_skill skill)
{
    fleet.clear();
    const std::vector<QPointF> starts = rival_starts(race, std::clamp(count, 0, most_rivals));
    for (std::size_t i = 0; i < starts.size(); ++i)
        fleet.rivals.push_back(std::make_unique<t_rival>(static_cast<std::int32_t>(i + 1), skill, race, starts[i]));
    return static_cast<std::int32_t>(starts.size());
}

void step_fleet(t_fleet& fleet, const t_race& player, std::int64_t now)
{
    ++fleet.ticks;
    // Should the player pass several gates in one tick, each gets an entry with that tick, so the
    // list stays as long as gates_passed.
    while (static_cast<std::int32_t>(fleet.player_gate_ticks.size()) < player.gates_passed)
        fleet.player_gate_ticks.push_back(fleet.ticks);
    if (!fleet.player_finish_tick && player.leg_count > 0 && player.gates_passed > player.leg_count) {
        fleet.player_finish_tick = fleet.ticks;
        fleet.player_finish_seconds = player.clock_seconds;
    }
    // Once the player has finished, the rivals' clock runs on from the finish time by the fleet's
    // ticks. A finish at 300 seconds on tick 1000 gives 302 on tick 1010.
    const std::int32_t clock = fleet.player_finish_tick ? fleet.player_finish_seconds
                                                              + static_cast<std::int32_t>((fleet.ticks - *fleet.player_finish_tick) / 4)
                                                        : player.clock_seconds;
    for (const std::unique_ptr<t_rival>& rival : fleet.rivals)
        rival->step(player, now, fleet.ticks, clock);
}

bool t_fleet::still_sailing() const
{
    return std::ranges::any_of(rivals, [](const std::unique_ptr<t_rival>& r) { return !r->finished() && !r->out(); });
}

namespace {
double way_to_go(const t_race& race)
{
    // After the finish, gates_passed is past the last gate's index, so this must return before the
    // lookup.
    if (race.gates_passed > race.leg_count)
        return 0;
    const t_gate& g = race.gates[static_cast<std::size_t>(race.gates_passed)];
    return distance_to_segment(QPointF(race.boat.x, race.boat.y), QPointF(g.x, g.y), QPointF(g.far_x, g.far_y));
}
} // namespace

// The player's finish and gate ticks come from what step_fleet recorded, so it must have run for
// the current tick. The player is put in first and the sort is stable, so the player stays ahead
// in a tie.
std::vector<t_standing> standings(const t_fleet& fleet, const t_race& player)
{
    std::vector<t_standing> boats;
    t_standing me;
    me.gates = player.gates_passed;
    me.to_go = way_to_go(player);
    me.finished = fleet.player_finish_tick.has_value();
    me.out = player.out_cause.has_value();
    me.finish_tick = fleet.player_finish_tick.value_or(0);
    me.finish_seconds = fleet.player_finish_seconds;
    me.gate_ticks = fleet.player_gate_ticks;
    boats.push_back(me);
    for (const std::unique_ptr<t_rival>& rival : fleet.rivals) {
        t_standing s;
        s.number = rival->number();
        s.gates = rival->race().gates_passed;
        s.to_go = way_to_go(rival->race());
        s.finished = rival->finished();
        s.out = rival->out();
        s.finish_tick = rival->finish_tick().value_or(0);
        s.finish_seconds = rival->finish_seconds();
        s.gate_ticks = rival->gate_ticks();
        boats.push_back(s);
    }
    sort_standings(boats);
    return boats;
}

void sort_standings(std::vector<t_standing>& boats)
{
    // Finished boats come first, then those sailing, then those out; a boat both finished and out
    // counts as finished. Within the last two groups gates outweigh distance: 3 gates with 200 to
    // go beats 2 gates with 10.
    auto rank = [](const t_standing& s) { return s.finished ? 0 : s.out ? 2 : 1; };
    std::stable_sort(boats.begin(), boats.end(), [&](const t_standing& a, const t_standing& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        if (a.finished)
            return a.finish_tick < b.finish_tick;
        if (a.gates != b.gates)
            return a.gates > b.gates;
        return a.to_go < b.to_go;
    });
}

// Compares the two at the last gate boat has a time for; with none passed there is no gap. Passing
// at tick 120 against the other's 100 gives 20 ticks, positive for being behind. If the other has
// not got there by tick 130, the gap is -10 ticks and widens until it does.
std::optional<double> gap_seconds(const t_standing& boat, const t_standing& other, std::int64_t now_tick)
{
    const std::size_t gate = std::min<std::size_t>(boat.gate_ticks.size(), static_cast<std::size_t>(std::max(boat.gates, 0)));
    if (gate == 0)
        return std::nullopt;
    const std::int64_t passed = boat.gate_ticks[gate - 1];
    const std::int64_t other_passed = other.gate_ticks.size() >= gate ? other.gate_ticks[gate - 1] : now_tick;
    return static_cast<double>(passed - other_passed) / ticks_a_second;
}
