/* race_reset.h: what every race starts from, for the window and for the tools that sail
   races without one. */
#pragma once

#include <cstdint>

struct t_game;

// The Arcade clock's start: the course length in pixels over the wind in knots, to the
// nearest whole number (halves to even), times 18 seconds.
std::int32_t arcade_time_allowed(double course_length, double wind_speed);

// A new game's scoring, or the next level after a race; then the model objects afresh for the
// level, and its mines and flotsam.
void reset_race_model(t_game& game);
