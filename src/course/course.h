/* course.h: the course of the current level: its gates and buoys on the water. */
#pragma once

#include <QColor>

struct t_game;

class t_course {
public:
    explicit t_course(t_game& game) : game_(game) {}

    // Lays out the course of the current level on the water as it is sized now.
    void init();
    void disp_buoys();
    void disp_title(const QColor& colour);
    // Crossings of the gate lines, leaving the water, hitting a buoy.
    void check_pos();
    void get_start_pos(double& x, double& y) const;
    double get_tot_dist() const;

private:
    t_game& game_;
};
