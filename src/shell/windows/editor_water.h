/* editor_water.h: the editor's water: the course drawn in the game's water proportions, a
   click placing a buoy or choosing one, a drag moving it. */
#pragma once

#include "view/course_drawing.h"

#include <QWidget>
#include <functional>

class t_paint_box;

class t_editor_water : public QWidget {
    Q_OBJECT
public:
    // proportions: the game's water, whose width over height the drawing keeps at any size.
    t_editor_water(QSize proportions, QWidget* parent);

    void show_course(const t_course_draft& draft, int chosen_buoy, t_trial_marks marks);
    QSize water() const; // the drawing's water in pixels
    t_paint_box& box() { return *box_; }

    // A press on empty water, in whole percent.
    std::function<void(t_buoy_place)> on_place;
    // A press on a buoy.
    std::function<void(int buoy)> on_choose;
    // The chosen buoy dragged: first true for the drag's first step.
    std::function<void(int buoy, t_buoy_place, bool first)> on_drag;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF on_water(QPointF at) const;

    QSize proportions_;
    t_paint_box* box_;
    t_course_draft draft_;
    int chosen_ = -1;
    t_trial_marks marks_;
    int dragging_ = -1;
    bool dragged_ = false;
};
