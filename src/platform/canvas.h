/* canvas.h: the handful of drawing calls the game makes, on a persistent image. */
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <span>

class t_stamps;

// Antialiasing is off for shapes and text alike: a shape drawn again in the background
// colour must cover exactly the pixels it covered before.
class t_canvas {
public:
    struct t_pen {
        QColor colour = Qt::black;
        int width = 1;
    };
    struct t_font {
        QString name = QStringLiteral("Arial");
        int pixel_size = 12;
        bool bold = false;
        bool italic = false;
        QColor colour = Qt::black;
    };

    // changed hears of every drawing call, with the area it may have changed (logical pixels).
    t_canvas(QImage& image, std::function<void(QRect)> changed);
    ~t_canvas();
    t_canvas(const t_canvas&) = delete;
    t_canvas& operator=(const t_canvas&) = delete;

    t_pen pen;
    QColor brush = Qt::white;
    t_font font;

    void move_to(int x, int y);
    void line_to(int x, int y);
    void polyline(std::span<const QPoint> points);
    void polygon(std::span<const QPoint> points);
    // Bounding boxes as left, top, right, bottom with right and bottom outside the shape.
    void ellipse(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void round_rect(int x1, int y1, int x2, int y2, int corner_width, int corner_height);
    // Text on the brush colour, top-left at (x, y).
    void text_out(int x, int y, const QString& text);
    int text_width(const QString& text) const;
    int text_height(const QString& text) const;
    void fill(const QColor& colour);

    // In logical pixels; the image may hold more of its own on a scaled screen.
    int width() const { return qRound(image_.deviceIndependentSize().width()); }
    int height() const { return qRound(image_.deviceIndependentSize().height()); }
    QRgb pixel(int x, int y) const
    {
        finish();
        return image_.pixel((QPointF(x, y) * image_.devicePixelRatio()).toPoint());
    }
    // Ends the painting in progress, so that the image may be read, filled or replaced.
    void finish() const;

    // From now on every call is remembered as a stamp of the pixels it covers, and the same
    // call again is laid down from it: for a box that draws a few shapes over and over.
    void remember_calls();

private:
    enum class t_call_kind { line, polyline, polygon, ellipse, rectangle, round_rect, text };
    // One drawing call that changes at most area (logical pixels), with the pen set to its line
    // colour and the brush to the canvas's (when filled). Its kind, points and text name it.
    void draw(t_call_kind kind, std::span<const QPoint> points, QRect area, bool filled,
              const std::function<void(QPainter&)>& call, QStringView text = {});
    QPainter& painter();
    QFont qfont() const;

    QImage& image_;
    std::function<void(QRect)> changed_;
    QPoint pen_pos_;
    mutable std::unique_ptr<QPainter> painter_; // open between drawing calls
    std::unique_ptr<t_stamps> stamps_;
};
