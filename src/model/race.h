/* race.h: a race as a value: the boat, the wind, the course, the hazards and the score, and
   the one step that advances it by a game tick. */
#pragma once

#include "model/boat.h"
#include "model/gate.h"
#include "model/item.h"
#include "model/levels.h"
#include "model/mode_and_difficulty.h"
#include "model/out_of_race_cause.h"
#include "model/race_events.h"
#include "model/wind.h"

#include <QSize>
#include <array>
#include <cstdint>
#include <optional>

class t_random;
struct t_course_image;

inline constexpr std::int32_t points_per_boat = 100000;
inline constexpr std::int32_t most_boats = 6;

struct t_race {
    // The game around the race.
    t_game_mode game_mode = arcade_game;
    t_difficulty difficulty = easy;
    std::int32_t current_level = 1;
    QSize water{800, 400}; // the water's size in pixels, as the course is checked against it

    // The course.
    std::array<t_gate, 24> gates{};
    std::int32_t leg_count = 0;
    std::int32_t buoy_radius = 0;
    std::int64_t last_round_time = 0; // when the last gate was passed; kept across races

    // The hazards: kind by kind; of each kind only the first flotsam_count or mine_count are in play.
    std::array<std::int32_t, flotsam_kinds> flotsam_count{};
    std::array<std::int32_t, mine_kinds> mine_count{};
    std::array<std::array<t_item, flotsam_per_kind>, flotsam_kinds> flotsam{};
    std::array<std::array<t_item, mines_per_kind>, mine_kinds> mines{};

    // Progress and score.
    std::int32_t gates_passed = 0;
    std::int32_t last_gate_seen = 0;
    bool cannon_fired = false;
    std::int32_t clock_seconds = 0;
    std::int32_t time_allowed = 0;
    // Game ticks stepped since the race's start: the race clock counts them, so that no pace,
    // timer or busy machine can gain or lose it a second.
    std::int64_t ticks = 0;
    std::int32_t score = 0;
    std::int32_t boats_left = 0;
    std::int32_t next_boat_score = 0;
    // From the start of the race until it ends (finished, out of the race, or stopped): a
    // step checks nothing against a race that is not on.
    bool racing = false;
    // Why the race ended out of the race.
    std::optional<t_out_cause> out_cause;

    double wind_speed = 0;
    std::int32_t wind_dir = 0;
    t_wind wind;
    t_boat boat;
};

// A new game's score and boats.
void new_game_score(t_race& race);
// Lays out the level's course on the water, places the boat at its start and the hazards
// afresh; the wind's timing is cleared. Mines are placed before flotsam: the order in which
// they draw from the generator is part of the game.
void reset_race(t_race& race, const t_course_image& courses, t_random& random, t_race_events& events);

// The clock at the start: counting down the Arcade allowance, or up from a random -30..-89 s
// to the Racing Simulation's cannon.
void set_race_clock(t_race& race, t_random& random);

// One game tick: the wind (by difficulty), then the boat's drive, turn and move, then the
// hazards, the buoys, the gates and the score, any of which may end the race; every tenth
// step the marker and the capsize check. now is the tick counter in milliseconds.
void step_race(t_race& race, std::int64_t now, t_random& random, t_race_events& events);
// The two halves of the step: the wind, then everything the boat does in it. Boats sailing
// the same race share the one wind: it is stepped once, and each boat in it.
void step_wind(t_race& race, std::int64_t now, t_random& random, t_race_events& events);
void step_boat(t_race& race, std::int64_t now, t_race_events& events);

// The race clock's second comes after every fourth tick of a race that is on.
bool clock_second_due(const t_race& race);
// The race clock's second: the Arcade allowance runs down once the start is crossed, the
// Racing Simulation counts up to its limit and its cannon fires at 0. True when the time ran
// out (the race is then out of the race, if it was on).
bool race_clock_second(t_race& race, t_race_events& events);

// Ends the race out of the race: the boat lost in the Arcade Game, the cause kept. A race
// that is not on is not ended again.
void out_of_race(t_race& race, const QString& message, std::string_view sound, const t_out_cause& cause,
                 t_race_events& events);

// Acts once on each new gate: the level reached, leg points, the finish (which ends the
// race), new boats.
void update_scoring(t_race& race, t_race_events& events);
// The Arcade points for sailing fast: mean speed (whole knots) x 100 x legs.
std::int32_t speed_bonus(const t_race& race);
// Points added to a score, held at the largest score a 32-bit file can keep: a saved game
// edited by hand may start near it.
std::int32_t add_points(std::int32_t score, std::int64_t points);
// A boat for every 100,000 points, up to six.
void update_boats(t_race& race, t_race_events& events);
void set_next_boat_score(t_race& race);

// The Arcade clock's start: the course length in pixels over the wind in knots, to the
// nearest whole number (halves to even), times 18 seconds.
std::int32_t arcade_time_allowed(double course_length, double wind_speed);
