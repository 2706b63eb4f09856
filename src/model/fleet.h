/* fleet.h: rival boats in the Racing Simulation: each a race of its own on the same course and
   in the same wind, sailed by the autopilot at a skill. */
#pragma once

#include "model/autopilot.h"
#include "model/race.h"

#include <QPointF>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

enum class t_skill : std::uint8_t { novice, club, expert };

inline constexpr std::array<std::int32_t, 4> rival_counts = {0, 1, 3, 5};
inline constexpr std::int32_t most_rivals = 5;

// How a helmsman of a skill falls short of the autopilot at its best, as a person would.
struct t_skill_traits {
    int reaction_ticks;  // a shift of the wind is seen this late
    int trim_error;      // boom and jib this far from their best, wandering either way
    double rounding;     // how far out along a gate's line it is crossed, at the nearest
    int tack_ticks;      // after a tack or gybe, the sails are sheeted in again this late
};
t_skill_traits skill_traits(t_skill skill);
// A skill's name ("Novice", "Club", "Expert"), and the skill a name gives in any case; nothing
// for any other name.
std::string_view skill_name(t_skill skill);
std::optional<t_skill> skill_named(std::string_view name);

class t_rival {
public:
    // Waiting at start for the race laid out in race, which must outlive nothing of it: the
    // course is copied.
    t_rival(std::int32_t number, t_skill skill, const t_race& race, QPointF start);
    t_rival(const t_rival&) = delete;
    t_rival& operator=(const t_rival&) = delete;

    // One game tick, after the player's race has stepped its wind: the same wind and cannon,
    // the race clock at clock_seconds, and the rival's own helm and boat. tick counts the
    // race's game ticks.
    void step(const t_race& player, std::int64_t now, std::int64_t tick, std::int32_t clock_seconds);
    // The same tick with the helm given, as the rival's own helmsman would set it.
    void step_with(const t_race& player, std::int64_t now, std::int64_t tick, std::int32_t clock_seconds,
                   const t_helm& helm);

    std::int32_t number() const { return number_; }
    const t_race& race() const { return race_; }
    bool finished() const { return finish_tick_.has_value(); }
    bool out() const { return race_.out_cause.has_value(); }
    std::optional<std::int64_t> finish_tick() const { return finish_tick_; }
    std::int32_t finish_seconds() const { return finish_seconds_; }
    // The tick each gate was passed, in order.
    const std::vector<std::int64_t>& gate_ticks() const { return gate_ticks_; }

private:
    void take_conditions(const t_race& player, std::int32_t clock_seconds);
    void sail(t_helm helm, std::int64_t tick);
    void move(std::int64_t now, std::int64_t tick);

    std::int32_t number_;
    t_skill_traits traits_;
    t_race race_;
    t_race seen_; // the race as the helmsman sees it: the wind as it was when he last looked
    t_autopilot pilot_{seen_};
    std::deque<std::int32_t> winds_; // the wind's direction over the last reaction_ticks
    std::int32_t sails_late_ = 0;    // ticks left before the sails are trimmed after a turn
    std::int32_t tack_ = 0;          // the side of the wind the boat last sailed on
    std::optional<std::int64_t> finish_tick_;
    std::int32_t finish_seconds_ = 0;
    std::vector<std::int64_t> gate_ticks_;
};

// Where a boat sails in the fleet: the player is number 0.
struct t_standing {
    std::int32_t number = 0;
    std::int32_t gates = 0;        // gates passed
    double to_go = 0;              // pixels to the next gate's line
    bool finished = false;
    bool out = false;
    std::int64_t finish_tick = 0;
    std::int32_t finish_seconds = 0;
    std::vector<std::int64_t> gate_ticks;
};

struct t_fleet {
    std::vector<std::unique_ptr<t_rival>> rivals;
    std::int64_t ticks = 0;                         // game ticks since the race began
    std::vector<std::int64_t> player_gate_ticks;    // the tick the player passed each gate
    std::optional<std::int64_t> player_finish_tick;
    std::int32_t player_finish_seconds = 0;

    bool empty() const { return rivals.empty(); }
    // Some rival has neither finished nor gone out of the race.
    bool still_sailing() const;
    void clear();
};

// The rivals of a new race, spread along the bottom of the water beside the player's start,
// clear of each other, the player and the start buoy; as many as there is room for, up to
// count. Gives how many were placed.
std::int32_t place_rivals(t_fleet& fleet, const t_race& race, std::int32_t count, t_skill skill);
// Where the rivals would wait at the start of this race: as many as there is room for.
std::vector<QPointF> rival_starts(const t_race& race, std::int32_t count);

// One game tick of the fleet, after the player's race has stepped: the player's gates are noted
// and each rival sails its tick. Once the player has finished, the player's clock stands, and
// the rivals' runs on from it by the ticks.
void step_fleet(t_fleet& fleet, const t_race& player, std::int64_t now);

// Every boat of the race, the first first: finished boats by when they finished, then those
// still sailing by gates passed and the way to the next, then those out of the race.
std::vector<t_standing> standings(const t_fleet& fleet, const t_race& player);
void sort_standings(std::vector<t_standing>& boats);

// The seconds boat is behind other (below 0: ahead) at the last gate boat has passed: by when
// each passed it, or when other has not reached it yet, at least the time since boat did.
// Nothing before boat has passed a gate.
std::optional<double> gap_seconds(const t_standing& boat, const t_standing& other, std::int64_t now_tick);
