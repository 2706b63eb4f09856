/* out_of_race_marks.h: the cause of being out of the race, marked on the water. */
#pragma once

#include "model/out_of_race_cause.h"

#include <QSize>

class t_canvas;

// Drawn over everything, never erased: the next race repaints.
void draw_out_cause(t_canvas& canvas, QSize water, const t_out_cause& cause);
