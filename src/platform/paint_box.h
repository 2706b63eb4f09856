/* paint_box.h: a widget that shows a canvas and asks its owner to paint it when needed. */
#pragma once

#include "platform/canvas.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

// The drawing lives in an image that persists between paints, in the screen's own pixels:
// on a scaled screen the canvas draws with a scaled painter, so that lines and text are drawn
// at the screen's resolution, sharp at any zoom, instead of being blown up from small pixels. "Invalidate" wipes it to
// the box's colour and runs the paint handler at the next handling of window messages;
// "repaint" does the same at once. The widget itself only copies the image to the screen.
class t_paint_box : public QWidget {
    Q_OBJECT
public:
    t_paint_box(const QColor& colour, QWidget* parent);

    t_canvas& canvas() { return *canvas_; }
    const QImage& image() const
    {
        canvas_->finish();
        return image_;
    }

    std::function<void()> on_paint;
    // What lies behind the drawing (shapes of the panel), drawn when the image is wiped.
    std::function<void(QImage&)> background;
    // Drawn over the image on the screen only, never into it: a mark that moves across the
    // drawing without disturbing it. The owner asks for the repaint of where it was and is.
    std::function<void(QPainter&)> overlay;

    void invalidate();
    void repaint_now();
    // Erasing and drawing paint opaque shapes, so the same shapes drawn again on an image not
    // wiped since would change no pixel: true when a drawing made on wipe drawn_on and
    // unchanged (same_shapes) still stands. Notes the image now drawn on.
    bool still_standing(std::uint64_t& drawn_on, bool same_shapes) const
    {
        const bool standing = same_shapes && drawn_on == wipes_;
        drawn_on = wipes_;
        return standing;
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize pixel_size() const; // the widget's size in the screen's pixels
    bool image_fits() const;
    void wipe();

    QColor colour_;
    QImage image_;
    std::unique_ptr<t_canvas> canvas_;
    bool repaint_pending_ = false;
    QRect dirty_; // drawn on since the last paint
    std::uint64_t wipes_ = 0;
};
