/* course_generator.h: courses laid out from a seed as the shipped ones are, each offered only
   once the autopilot has sailed it at every difficulty on the two default waters. */
#pragma once

#include "model/course_plan.h"

#include <cstdint>

inline constexpr int least_generated_marks = 3;
inline constexpr int most_generated_marks = 8;
// A seed whose layouts all fail this often gives up rather than sail on for ever.
inline constexpr int most_candidates = 1000;

// The layouts a seed draws, one after another, not yet sailed. Integers only, from a generator
// of our own, so that a seed lays out the same courses on every machine and in every version.
class t_course_candidates {
public:
    explicit t_course_candidates(std::uint64_t seed);

    t_course_plan next();
    int drawn() const { return drawn_; }

private:
    std::uint64_t seed_;
    std::uint64_t state_;
    int drawn_ = 0;
};

struct t_generated_course {
    t_course_plan plan; // empty when no candidate passed
    int candidates = 0; // layouts drawn, the accepted one included
    int sailed = 0;     // of those, the ones sound enough to be sailed
};

// The course a number lays out: layouts are drawn until course_accepted takes one; how many it
// took is counted for the checker and the benchmark.
t_generated_course generate_counted(std::uint64_t seed);
t_course_plan generate_course(std::uint64_t seed);

// Sound as a layout on both default waters, then finished at every difficulty on each.
bool layout_sound(const t_course_plan& plan);
bool course_accepted(const t_course_plan& plan);

// The number a day's race is laid out from, mixed from the count of days since 1970-01-01
// (negative before it, as a 64-bit two's complement). It must never change: every player's course of
// that day, and every replay of it, depends on it.
std::uint64_t daily_seed(int year, int month, int day);
