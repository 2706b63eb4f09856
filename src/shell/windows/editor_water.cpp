/* editor_water.cpp: the water kept in proportion inside its space, and the mouse on it. */
#include "shell/windows/editor_water.h"

#include "platform/colours.h"
#include "platform/paint_box.h"

#include <QMouseEvent>

// Keeps a paint box of fixed proportions centred in the widget and turns the left mouse button on
// it into calls of on_choose, on_place and on_drag. The mouse leaves the draft here untouched:
// drawing and hit testing both use the copy last given to show_course. A press on a buoy sets
// dragging_, moves report against it, and a release clears it.
t_editor_water::t_editor_water(QSize proportions, QWidget* parent)
    : QWidget(parent), proportions_(proportions), box_(new t_paint_box(colour::aqua, this))
{
    // Mouse events go to this widget, in its own coordinates; on_water takes off the box's
    // position.
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
    box_->on_paint = [this] { draw_course(box_->canvas(), draft_, water(), chosen_, marks_); };
    setMinimumSize(proportions.scaled(240, 240, Qt::KeepAspectRatio));
}

QSize t_editor_water::sizeHint() const
{
    return proportions_.scaled(640, 640, Qt::KeepAspectRatio);
}

QSize t_editor_water::water() const
{
    return box_->size();
}

void t_editor_water::show_course(const t_course_draft& draft, int chosen_buoy, t_trial_marks marks)
{
    draft_ = draft;
    chosen_ = chosen_buoy;
    marks_ = std::move(marks);
    box_->invalidate();
}

void t_editor_water::resizeEvent(QResizeEvent*)
{
    // Square proportions in 800 by 600 give a 600 by 600 box at x 100, y 0.
    const QSize fitted = proportions_.scaled(size(), Qt::KeepAspectRatio);
    box_->setGeometry((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                      fitted.height());
}

QPointF t_editor_water::on_water(QPointF at) const
{
    return at - QPointF(box_->pos());
}

void t_editor_water::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = on_water(event->position());
    if (at.x() < 0 || at.y() < 0 || at.x() > water().width() || at.y() > water().height())
        return;
    const int buoy = buoy_at(draft_, water(), at);
    dragged_ = false;
    if (buoy >= 0) {
        dragging_ = buoy;
        if (on_choose)
            on_choose(buoy);
    } else if (on_place) {
        // A press that places a buoy starts no drag: moves report nothing until a buoy is pressed.
        dragging_ = -1;
        on_place(place_of_pixels(at, water()));
    }
}

void t_editor_water::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ < 0 || !(event->buttons() & Qt::LeftButton) || !on_drag)
        return;
    const t_buoy_place place = place_of_pixels(on_water(event->position()), water());
    // Places are whole percents, so small moves often land on the buoy's present place. They are
    // not reported and do not use up the drag's first step.
    if (static_cast<std::size_t>(dragging_) < draft_.buoys.size() && place == draft_.buoys[static_cast<std::size_t>(dragging_)])
        return;
    on_drag(dragging_, place, !dragged_);
    dragged_ = true;
}

void t_editor_water::mouseReleaseEvent(QMouseEvent*)
{
    dragging_ = -1;
    dragged_ = false;
}
