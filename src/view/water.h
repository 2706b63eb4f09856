/* water.h: the race drawn on the water: buoys, gate lines and labels, the title, flotsam and
   mines, the boat's marker, and what each step changed. Shapes are erased by drawing them
   again in the water's colour, so the order of the drawing calls is part of the picture. */
#pragma once

#include "model/gate.h"

#include <QColor>
#include <QPoint>
#include <cstdint>

class t_canvas;
struct t_race_event;
struct t_race;

// Where "Finish" is written: beside the finish buoy, away from its gate line.
QPoint finish_label_position(const t_gate& finish);

// The buoys, then the gate lines and labels.
void disp_buoys(t_canvas& canvas, const t_race& race);
// Wipes the gate just passed and draws the next ones in their colours.
void draw_gate(t_canvas& canvas, const t_race& race);
void draw_labels(t_canvas& canvas, const t_race& race);
void disp_title(t_canvas& canvas, const t_race& race, const QString& title, const QColor& colour);

void draw_flotsam(t_canvas& canvas, const t_race& race);
// Coloured false draws the item in the water's colour, which wipes it out.
void draw_flotsam_item(t_canvas& canvas, std::int32_t x, std::int32_t y, int kind, bool coloured);
void draw_mines(t_canvas& canvas, const t_race& race);
// A round mine with four spikes, in the canvas's current pen and brush.
void draw_mine(t_canvas& canvas, std::int32_t x, std::int32_t y);
// The old marker wiped, the boat's marker drawn where it is, a dot of the track left at the old.
void draw_marker(t_canvas& canvas, QPoint old_marker, QPoint boat);

// What one event of a step changed on the water; other events draw nothing.
void draw_race_event(t_canvas& canvas, const t_race& race, const t_race_event& event);
