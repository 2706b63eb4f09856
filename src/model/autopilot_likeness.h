/* autopilot_likeness.h: whether a recorded race was sailed by the game's own autopilot, told
   from its helm alone, whatever the record says of itself. */
#pragma once

#include "model/course_file.h"
#include "model/race_record.h"

// The record's helm is, tick after tick, the one the game's autopilot sets from the race as it
// stands, at nine ticks in ten or more, counted at every tick from the fifth second on. The
// record must be one replay_fault finds nothing in. It stops as soon as the helm has differed
// more often than that, so a player's race costs little.
bool sailed_by_autopilot(const t_race_record& record, const t_course_image& shipped);
