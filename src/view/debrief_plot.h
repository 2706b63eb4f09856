/* debrief_plot.h: the boat's speed and its speed made good towards the next mark over the
   race, with where each leg began. */
#pragma once

#include "model/race_debrief.h"

#include <QColor>
#include <QRect>

class QPainter;

inline const QColor plot_speed_colour{0x00, 0x00, 0xFF};
inline const QColor plot_vmg_colour{0x00, 0x80, 0x00};

// Time across in seconds from the first sample, knots up; a made good below zero (sailing
// away from the mark) shows below the axis.
void draw_speed_plot(QPainter& painter, QRect area, const t_debrief& debrief);
