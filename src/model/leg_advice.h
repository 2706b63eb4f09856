/* leg_advice.h: for each leg, the one thing that cost most time and about how much, from what
   the boat did each tick set against the speeds of its own polar. */
#pragma once

#include "model/mode_and_difficulty.h"
#include "model/race_debrief.h"

#include <cstdint>
#include <vector>

struct t_race;

enum class t_fault : std::uint8_t {
    none,       // nothing cost noticeably
    sheets,     // boom or jib set away from the best for the angle
    spinnaker,  // left down where it would have drawn
    beat_angle, // beating higher or lower than the angle of best progress to windward
    run_angle,  // running higher or lower than the angle of best progress downwind
    turns,      // the tacks and gybes, beyond what clean ones cost in the same wind
    rounding,   // the mark's line crossed wide of the buoy
};

// A fault is worth a word when it cost this many seconds and this share of the leg's time.
inline constexpr double noticeable_seconds = 5;
inline constexpr double noticeable_share = 0.04;

struct t_leg_fault {
    t_fault kind = t_fault::none;
    double seconds = 0; // about how many it cost
    // sheets: where it cost most, the angle off the wind, the sails as set there and the best.
    // beat_angle, run_angle: the angle as sailed, and the best.
    std::int32_t angle = 0, best_angle = 0;
    std::int32_t boom = 0, jib = 0, best_boom = 0, best_jib = 0;
    bool jib_counts = false; // the jib draws only from Medium up
    int tacks = 0, gybes = 0;
    // rounding: pixels off the buoy that the mark's line was crossed.
    double off_buoy = 0;
};

struct t_leg_advice {
    int leg = 0;
    bool finished = false;
    double noticeable = noticeable_seconds; // on this leg
    t_leg_fault costliest;           // kind none when nothing cost noticeably
    std::vector<t_leg_fault> faults; // each that cost anything, costliest first
};

// The course is the race as laid out, with its difficulty; the samples run one a tick from the
// gun, with the wind's strength and the sails as set (a best run's track has neither: its legs
// get no advice). The debrief is debrief_race's of the same samples.
std::vector<t_leg_advice> advise_legs(const t_race& course, const std::vector<t_race_sample>& samples,
                                      const t_debrief& debrief);
