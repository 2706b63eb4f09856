/* canvas.cpp: drawing calls on a QImage. */
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

// One drawing call: the canvas's painter set up with its pen and brush, announcing the change
// of the area it drew on when done. The painter stays open from call to call, since opening
// one costs more than most of the shapes drawn with it.
class t_canvas::t_painter {
public:
    t_painter(t_canvas& canvas, QRect area, bool filled = true) : canvas_(canvas), painter_(canvas.painter())
    {
        // Wide enough for the pen's half on either side, and its square caps.
        const int m = canvas.pen.width + 2;
        area_ = area.normalized().adjusted(-m, -m, m, m);
        QPen qpen(canvas.pen.colour, canvas.pen.width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        // A cosmetic one-pixel pen, as thin lines are on a plain canvas; on a scaled image a
        // pen one logical pixel wide, so that lines keep their weight at every zoom.
        if (canvas.pen.width <= 1)
            qpen.setWidth(canvas.image_.devicePixelRatio() == 1 ? 0 : 1);
        painter_.setPen(qpen);
        painter_.setBrush(filled ? QBrush(canvas.brush) : Qt::NoBrush);
    }
    ~t_painter()
    {
        if (canvas_.changed_)
            canvas_.changed_(area_);
    }
    QPainter* operator->() { return &painter_; }

private:
    t_canvas& canvas_;
    QPainter& painter_;
    QRect area_;
};

QPainter& t_canvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *painter_;
}

void t_canvas::finish() const
{
    painter_ = nullptr;
}

t_canvas::~t_canvas() = default;

namespace {
QRect spanning(std::span<const QPoint> points)
{
    QRect r(points.front(), points.front());
    for (const QPoint& p : points)
        r = r.united(QRect(p, p));
    return r;
}
}

t_canvas::t_canvas(QImage& image, std::function<void(QRect)> changed) : image_(image), changed_(std::move(changed)) {}

void t_canvas::move_to(int x, int y)
{
    pen_pos_ = {x, y};
}

void t_canvas::line_to(int x, int y)
{
    t_painter painter(*this, QRect(pen_pos_, QPoint(x, y)), false);
    painter->drawLine(pen_pos_, QPoint(x, y));
    pen_pos_ = {x, y};
}

void t_canvas::polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    t_painter painter(*this, spanning(points), false);
    painter->drawPolyline(points.data(), static_cast<int>(points.size()));
}

void t_canvas::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    t_painter painter(*this, spanning(points));
    painter->drawPolygon(points.data(), static_cast<int>(points.size()));
}

void t_canvas::ellipse(int x1, int y1, int x2, int y2)
{
    t_painter painter(*this, QRect(QPoint(x1, y1), QPoint(x2, y2)));
    painter->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void t_canvas::rectangle(int x1, int y1, int x2, int y2)
{
    t_painter painter(*this, QRect(QPoint(x1, y1), QPoint(x2, y2)));
    painter->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)));
}

void t_canvas::round_rect(int x1, int y1, int x2, int y2, int corner_width, int corner_height)
{
    t_painter painter(*this, QRect(QPoint(x1, y1), QPoint(x2, y2)));
    painter->drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)), corner_width / 2.0, corner_height / 2.0);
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
    const QFont f = qfont();
    const QFontMetrics metrics(f);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    t_painter painter(*this, box);
    painter->setFont(f);
    painter->setPen(font.colour);
    painter->fillRect(box, brush);
    painter->drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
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
    finish();
    image_.fill(colour);
    if (changed_)
        changed_(QRect(0, 0, width(), height()));
}
