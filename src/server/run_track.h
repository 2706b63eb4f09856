/* run_track.h: a stored run sailed again for its page: where the boat went, how fast, and the
   debrief's legs. */
#pragma once

#include "model/course_file.h"
#include "model/race.h"
#include "model/race_debrief.h"

#include <QByteArray>
#include <optional>
#include <vector>

struct t_run_track {
    t_race course; // the race as it ended: its course laid out, its water
    std::vector<t_race_sample> samples; // one a tick from the gun
    t_debrief debrief;
};

// Nothing when the bytes are no replay that can be sailed on these courses.
std::optional<t_run_track> run_track(const QByteArray& replay, const t_course_image& shipped);
