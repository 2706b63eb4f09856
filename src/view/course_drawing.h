/* course_drawing.h: a course being built, drawn on its water as the race draws its course, with
   the buoys not yet used, the one chosen, and what the autopilot's trial found. */
#pragma once

#include "model/course_draft.h"
#include "model/course_verdict.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <vector>

class t_canvas;

// A buoy's place in pixels of a water, as the race lays a buoy out.
QPoint buoy_pixels(const t_buoy_place& place, QSize water);
// The place in whole percent nearest a point of the water, kept on it.
t_buoy_place place_of_pixels(QPointF at, QSize water);
// The buoy within reach of a point, the nearest, or -1.
int buoy_at(const t_course_draft& draft, QSize water, QPointF at);

struct t_trial_marks {
    std::vector<QPointF> track; // in the trial's water's pixels
    QSize water;                // the trial's water
    std::vector<QPoint> faults; // where the layout is at fault, in fault_water
    QSize fault_water;
    std::optional<QPointF> end; // where a failed trial ended, in the trial's water
};

// The whole drawing on a canvas of the water's size: the water, every gate line of the course
// (the next mark's bent line, the start's and the finish's straight ones, and the labels, as
// the race shows them before the start), the buoys and their numbers.
void draw_course(t_canvas& canvas, const t_course_draft& draft, QSize water, int chosen_buoy,
                 const t_trial_marks& marks);
