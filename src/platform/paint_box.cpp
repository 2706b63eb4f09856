/* paint_box.cpp: persistent canvas widget. */
#include "platform/paint_box.h"

#include <QPainter>
#include <QTimer>

t_paint_box::t_paint_box(const QColor& colour, QWidget* parent)
    : QWidget(parent), colour_(colour), image_(1, 1, QImage::Format_RGB32),
      canvas_(std::make_unique<t_canvas>(image_, [this] { update(); }))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(colour_);
}

void t_paint_box::wipe()
{
    // A hidden widget hears of no resize, so the image follows the widget's size here.
    const QSize size(std::max(1, width()), std::max(1, height()));
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    image_.fill(colour_);
    if (background)
        background(image_);
}

void t_paint_box::invalidate()
{
    if (repaint_pending_)
        return;
    repaint_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (repaint_pending_)
            repaint_now();
    });
}

void t_paint_box::repaint_now()
{
    repaint_pending_ = false;
    wipe();
    if (on_paint)
        on_paint();
    update();
}

void t_paint_box::paintEvent(QPaintEvent*)
{
    // Drawn at logical size and scaled without smoothing on high-density screens.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(0, 0, width(), height()), image_);
}

void t_paint_box::resizeEvent(QResizeEvent*)
{
    if (image_.size() == size())
        return;
    wipe();
    invalidate();
}
