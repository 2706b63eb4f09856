/* race_debrief.h: where the time went in a race, worked out from what the boat did each tick,
   leg by leg, and set against another boat's track of the same course. */
#pragma once

#include <QPoint>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

struct t_race;
struct t_sailing;

inline constexpr double tick_seconds = 0.25;
// A mark's zone, as a share of the water's height: near enough that the rounding has begun.
inline constexpr double mark_zone_size = 0.08;

// The boat as one tick left it.
struct t_race_sample {
    double x = 0, y = 0;             // pixels of the water, y down
    double speed = 0;                // knots, as the boat keeps it
    std::int32_t heading = 0;        // 0 up, 90 right
    std::int32_t wind_dir = 0;       // where the wind comes from, on the heading's scale
    std::int32_t gates_passed = 0;
    double clock_seconds = 0;        // the race clock, for labels only: ticks are what count
    // The wind's strength and the sails as set; none of these is known of a best run's track.
    double wind_speed = 0;           // knots
    std::int32_t boom = 0, jib = 0;
    bool spinnaker = false;
};

t_race_sample sample_of(const t_race& race);

// A stretch sailed on one side of the wind, between two tacks or gybes (or a leg's ends).
struct t_board {
    std::size_t first_tick = 0, end_tick = 0; // samples [first, end)
    double seconds = 0;
    double made_good = 0; // pixels closer to the leg's end buoy
};

// A tack or a gybe, at the sample where the new side first shows.
struct t_turn {
    std::size_t tick = 0;
    bool tack = false;
};

struct t_leg_debrief {
    int leg = 0;                // 1 from the start line to the first mark, and so on
    bool finished = false;      // the leg's end gate was passed
    std::size_t first_tick = 0, end_tick = 0;
    double seconds = 0;
    double sailed = 0;          // pixels along the track
    double straight = 0;        // pixels from the last gate's buoy to this one's
    double mean_speed = 0;      // knots
    int tacks = 0;
    int gybes = 0;
    // In the end buoy's zone, from first coming in until leaving it rounded (samples
    // [zone_first, zone_end), the next leg's among them); the last leg's ends at the finish.
    double zone_seconds = 0;
    std::size_t zone_first = 0, zone_end = 0;
    std::vector<t_board> boards;
    std::vector<t_turn> turns;

    double distance_ratio() const { return straight > 0 ? sailed / straight : 0; }
    double further_percent() const { return straight > 0 ? (sailed / straight - 1) * 100 : 0; }
};

struct t_debrief {
    std::vector<t_leg_debrief> legs;
    // One of each per sample: knots, and knots made good towards the next gate's buoy.
    std::vector<double> speed;
    std::vector<double> vmg;
    // The sample at which each leg begins, leg 1 first; legs never begun are left out.
    std::vector<std::size_t> leg_starts;
};

// The samples up to the one that crossed the finish line: the boat sails on while the race
// winds down, but that is no part of the race.
std::vector<t_race_sample> samples_to_finish(const t_race& course, std::vector<t_race_sample> samples);

// The course is a race after lay_out_course; samples run one per tick from the gun. The speed
// and made good run to the finish.
t_debrief debrief_race(const t_race& course, const std::vector<t_race_sample>& samples);

struct t_leg_comparison {
    int leg = 0;
    bool compared = false;      // both tracks finished the leg
    double seconds_behind = 0;  // negative when ahead
    double further = 0;         // pixels sailed beyond the other's
    int costliest_board = -1;   // behind: where most time went; ahead: where most was gained
    QString sentence;
};

// other_name reads in a sentence: "the autopilot", "your best run".
std::vector<t_leg_comparison> compare_legs(const t_debrief& mine, const t_debrief& other,
                                           const QString& other_name);

// A track known only by where the boat was at each second from the gun (a best run's), as
// samples a tick apart: the places between the seconds on the straight, the gates counted where
// the track crosses their lines in turn. The course is a race after lay_out_course.
std::vector<t_race_sample> samples_of_track(const t_race& course, const std::vector<QPoint>& each_second);

// The autopilot's race on the sailing's course, difficulty, water and seed, from the gun to
// its end; each_tick is taken for the recording.
std::vector<t_race_sample> autopilot_samples(const t_sailing& sailing);
