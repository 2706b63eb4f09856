/* course_verdict.h: whether a course can be sailed: the autopilot sails it at each difficulty on
   several waters, and what it finds wrong with the layout is said in words and places. */
#pragma once

#include "model/course_sailing.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <string>
#include <vector>

struct t_race;

enum class t_fault_kind { near_edge, wrong_way, through_buoy, too_close };

struct t_course_fault {
    t_fault_kind kind;
    int gate;    // counted from 0, the start
    QPoint at;   // on the water, in pixels
    std::string words;
};

// What is wrong with the course laid out in race on its water; empty when nothing is.
std::vector<t_course_fault> course_faults(const t_race& laid_out);
std::vector<t_course_fault> course_faults(const t_course_image& image, int level, QSize water);

struct t_trial {
    t_difficulty difficulty = easy;
    QSize water;
    t_sailed sailed;
    std::vector<QPointF> track; // the boat every second, when kept
};

struct t_course_verdict {
    std::vector<t_trial> trials; // by water, then by difficulty
    // Why the course is not offered: its layout's faults, then where and why the first trial
    // that failed did; empty when every trial finished on a sound layout.
    std::string why;
    std::vector<t_course_fault> faults; // on the first water where there are any
    QSize fault_water;
    int failed_trial = -1;

    bool finished() const { return failed_trial < 0 && faults.empty(); }
};

// The two default waters, and the player's own when it is another.
std::vector<QSize> trial_waters(QSize own);

// One race at each difficulty on each water, sailed side by side, and the layout checked on
// each water: a course whose layout is at fault is not offered even if the autopilot gets round.
t_course_verdict try_course(const t_course_image& image, int level, const std::vector<QSize>& waters,
                            bool keep_tracks = false);

// Finished, on a course long enough for the Arcade Game to allow it some time.
bool trial_passed(const t_trial& trial);

// "the start", "mark 2", "the finish" of a course of leg_count legs.
std::string gate_name(int gate, int leg_count);
// One line a trial: its difficulty, water, and time against the Arcade allowance or how it ended.
std::string trial_words(const t_trial& trial);
