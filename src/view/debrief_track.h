/* debrief_track.h: a sailed track on its course, drawn as the race draws the course, each
   step coloured by the boat's speed, with the legend of the colours. */
#pragma once

#include "model/race_debrief.h"

#include <QColor>
#include <vector>

class t_canvas;
struct t_race;

// Slow to fast as blue, green, yellow, red; share is 0 for the slowest, 1 for the fastest.
QColor speed_colour(double share);

struct t_speed_range {
    double slowest = 0, fastest = 0;
};
t_speed_range speed_range(const std::vector<t_race_sample>& samples);

// On a canvas of the course's water: the water, every mark's line and the buoys, the other
// track (when given) thin and dark beneath, then the track and the legend.
void draw_debrief_track(t_canvas& canvas, const t_race& course, const std::vector<t_race_sample>& samples,
                        const std::vector<t_race_sample>& other = {});
