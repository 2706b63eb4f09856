/* course.h: the course of a race: its gates laid out on the water, and the checks of the boat
   against them. */
#pragma once

#include "model/course_file.h"
#include "model/gate.h"

#include <QPoint>
#include <cstdint>

class t_race_events;
struct t_race;

// Lays out the course of the race's level on its water; no gate passed yet.
void lay_out_course(t_race& race, const t_course_image& courses);
void load_course(t_race& race, const t_course_image& courses, std::int32_t level);
void set_buoy_data(t_race& race, int index, std::int32_t x_pct, std::int32_t y_pct, std::int32_t angle, bool starboard);

void get_start_pos(const t_race& race, double& x, double& y);
std::int32_t get_outer_dist(const t_race& race);
double get_tot_dist(const t_race& race);

// The step from old_pt to new_pt crosses the gate's line beside the buoy, the right way.
bool crosses_gate(const t_gate& gate, QPoint new_pt, QPoint old_pt);
// The way across the gate's line that counts, one pixel long.
QPoint crossing_direction(const t_gate& gate);
// The step from old_pt to new_pt crosses the next gate's line, beside the buoy and the
// right way, and no gate was passed in the last 2 seconds.
bool rounded(t_race& race, QPoint new_pt, QPoint old_pt, std::int64_t now);
// Leaving the water, then the crossing of the next gate, between the old and new position.
void check_pos(t_race& race, double new_x, double new_y, double old_x, double old_y, std::int64_t now,
               t_race_events& events);
// A buoy hit by the boat ends the race; the finish buoy counts only if it serves earlier.
void buoys_hit_test(t_race& race, t_race_events& events);
