/* race_digest.h: a race's state in one number, to tell whether a race sailed again ended exactly
   where it ended the first time. */
#pragma once

#include <cstdint>

struct t_race;
struct t_fleet;

// Every field that the race's outcome and its next steps depend on: the course as laid out,
// the hazards in play, the wind, the boat, the clock and the score. Not the boat's sail forces
// (what the last step worked out, for the instruments) nor the side its sails were last drawn on.
std::uint64_t race_digest(const t_race& race);
// The race and its rivals: each rival's race, its finish, and the ticks of every gate.
std::uint64_t race_digest(const t_race& race, const t_fleet& fleet);
