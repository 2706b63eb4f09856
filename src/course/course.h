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
    // A buoy hit by the boat ends the race.
    void buoys_hit_test();
    // Crossings of the gate lines and leaving the water, between the old and new position.
    void check_pos(double x, double y, double old_x, double old_y);
    void get_start_pos(double& x, double& y) const;
    double get_tot_dist() const;

private:
    t_game& game_;
};
