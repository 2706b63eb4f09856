/* shape.cpp: outlined shapes. */
#include "platform/shape.h"

#include <QPainter>

t_shape::t_shape(t_kind kind, const QColor& fill, const QColor& pen, int pen_width, QWidget* parent)
    : QWidget(parent), kind_(kind), fill_(fill), pen_(pen), pen_width_(pen_width)
{
    // Clicks go to whatever lies beneath the shape.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void t_shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(pen_, pen_width_));
    // An invalid colour leaves the outline unfilled.
    painter.setBrush(fill_.isValid() ? QBrush(fill_) : Qt::NoBrush);
    const int inset = pen_width_ / 2;
    // The pen straddles the outline: at width 4 in 100 pixels, the outline runs from 2 to 97 and
    // stays inside.
    const QRect box = rect().adjusted(inset, inset, -inset - 1, -inset - 1);
    if (kind_ == t_kind::circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, 8, 8);
}
