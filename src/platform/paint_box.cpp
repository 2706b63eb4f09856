/* paint_box.cpp: persistent canvas widget. */
#include "platform/paint_box.h"

#include <QPainter>
#include <QTimer>

t_paint_box::t_paint_box(const QColor& colour, QWidget* parent)
    : QWidget(parent), colour_(colour), image_(1, 1, QImage::Format_RGB32),
      canvas_(std::make_unique<t_canvas>(image_, [this](QRect area) {
          // One rectangle round all that changed since the last paint: a region of many small
          // ones costs more to paint than it saves.
          dirty_ = dirty_.united(area);
          update(dirty_);
      }))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(colour_);
}

QSize t_paint_box::pixel_size() const
{
    return (QSizeF(std::max(1, width()), std::max(1, height())) * devicePixelRatioF()).toSize();
}

bool t_paint_box::image_fits() const
{
    return image_.devicePixelRatio() == devicePixelRatioF() && image_.size() == pixel_size();
}

void t_paint_box::wipe()
{
    ++wipes_;
    canvas_->finish();
    // A hidden widget hears of no resize, so the image follows the widget's size here.
    if (!image_fits()) {
        image_ = QImage(pixel_size(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(devicePixelRatioF());
    }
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
    // The image holds the screen's own pixels, so it is copied, never scaled.
    dirty_ = {};
    canvas_->finish();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), image_);
    if (overlay)
        overlay(painter);
}

void t_paint_box::resizeEvent(QResizeEvent*)
{
    if (image_fits())
        return;
    wipe();
    invalidate();
}
