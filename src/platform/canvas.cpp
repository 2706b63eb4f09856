/* canvas.cpp: drawing calls on a QImage. */
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

// A painter set up with the canvas's pen and brush, announcing the change when done.
class t_canvas::t_painter : public QPainter {
public:
    explicit t_painter(t_canvas& canvas, bool filled = true) : QPainter(&canvas.image_), canvas_(canvas)
    {
        setRenderHint(QPainter::Antialiasing, false);
        setRenderHint(QPainter::TextAntialiasing, false);
        QPen qpen(canvas.pen.colour, canvas.pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        // A cosmetic one-pixel pen, as thin lines are on a plain canvas; on a scaled image a
        // pen one logical pixel wide, so that lines keep their weight at every zoom.
        if (canvas.pen.width <= 1)
            qpen.setWidth(canvas.image_.devicePixelRatio() == 1 ? 0 : 1);
        setPen(qpen);
        setBrush(filled ? QBrush(canvas.brush) : Qt::NoBrush);
    }
    ~t_painter()
    {
        end();
        if (canvas_.changed_)
            canvas_.changed_();
    }

private:
    t_canvas& canvas_;
};

t_canvas::t_canvas(QImage& image, std::function<void()> changed) : image_(image), changed_(std::move(changed)) {}

void t_canvas::move_to(int x, int y)
{
    pen_pos_ = {x, y};
}

void t_canvas::line_to(int x, int y)
{
    t_painter painter(*this, false);
    painter.drawLine(pen_pos_, QPoint(x, y));
    pen_pos_ = {x, y};
}

void t_canvas::polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    t_painter painter(*this, false);
    painter.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void t_canvas::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    t_painter painter(*this);
    painter.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void t_canvas::ellipse(int x1, int y1, int x2, int y2)
{
    t_painter painter(*this);
    painter.drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void t_canvas::rectangle(int x1, int y1, int x2, int y2)
{
    t_painter painter(*this);
    painter.drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void t_canvas::round_rect(int x1, int y1, int x2, int y2, int corner_width, int corner_height)
{
    t_painter painter(*this);
    painter.drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)), corner_width / 2.0, corner_height / 2.0);
}

QFont t_canvas::qfont() const
{
    QFont f(font.name);
    f.setPixelSize(font.pixel_size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void t_canvas::text_out(int x, int y, const QString& text)
{
    t_painter painter(*this);
    const QFont f = qfont();
    const QFontMetrics metrics(f);
    painter.setFont(f);
    painter.setPen(font.colour);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, brush);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

int t_canvas::text_width(const QString& text) const
{
    return QFontMetrics(qfont()).horizontalAdvance(text);
}

int t_canvas::text_height(const QString& text) const
{
    (void)text;
    return QFontMetrics(qfont()).height();
}

void t_canvas::fill(const QColor& colour)
{
    image_.fill(colour);
    if (changed_)
        changed_();
}
