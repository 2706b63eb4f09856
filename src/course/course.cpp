/* course.cpp: an empty course until the course file arrives. */
#include "course/course.h"

#include "platform/paint_box.h"
#include "shell/game.h"

void t_course::init()
{
    game_.gates_passed = 0;
    game_.leg_count = 0;
}

void t_course::disp_buoys() {}

void t_course::disp_title(const QColor& colour)
{
    (void)colour;
}

void t_course::buoys_hit_test() {}

void t_course::check_pos(double, double, double, double) {}

void t_course::get_start_pos(double& x, double& y) const
{
    const t_paint_box* water = game_.controls.WaterPaintBox;
    x = 20;
    y = water ? water->height() - 5 : 0;
}

double t_course::get_tot_dist() const
{
    return 600;
}
