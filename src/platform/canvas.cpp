/* canvas.cpp: drawing calls on a QImage. */
#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include "platform/stamps.h"

// Turns the game's drawing calls into pixels on a borrowed QImage. Each shape and text call works
// out its points and bounds and hands them to draw, which lays a remembered stamp or paints
// through a QPainter, then reports the changed area. That painter is opened on first need and
// stays open between calls until finish closes it, which must happen before the image is read,
// filled or replaced. Stamps come into play after remember_calls.
QPainter& t_canvas::painter()
{
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return *painter_;
}

// Destroying the QPainter ends its painting. No state is lost, since draw sets pen and brush for
// each call and painter() sets the hints again on reopening.
void t_canvas::finish() const
{
    painter_ = nullptr;
}

// Defined here because unique_ptr needs the full t_stamps type to delete it, and the header merely
// declares that class.
t_canvas::~t_canvas() = default;

namespace {
// Needs at least one point. Each point counts as a one-pixel rectangle, so a flat line from (2,5)
// to (8,5) still has a height of 1.
QRect spanning(std::span<const QPoint> points)
{
    QRect r(points.front(), points.front());
    for (const QPoint& p : points)
        r = r.united(QRect(p, p));
    return r;
}
}

// The image is held by reference and must outlive the canvas.
t_canvas::t_canvas(QImage& image, std::function<void(QRect)> changed) : image_(image), changed_(std::move(changed)) {}

void t_canvas::remember_calls()
{
    if (!stamps_)
        stamps_ = std::make_unique<t_stamps>();
}

void t_canvas::draw(t_call_kind kind, std::span<const QPoint> points, QRect area, bool filled,
                    const std::function<void(QPainter&)>& call, QStringView text)
{
    // Wide enough for the pen's half on either side, and its square caps.
    const int m = pen.width + 2;
    // A line drawn leftwards or upwards gives a rectangle of negative size, which must be turned
    // round before the margins can widen it.
    area = area.normalized().adjusted(-m, -m, m, m);
    const int width = pen.width;
    const qreal ratio = image_.devicePixelRatio();
    // Colours come in as parameters so that the stamps can run the same drawing with colours of
    // their choosing.
    auto make = [&](QPainter& painter, const QColor& line, const QColor& fill) {
        QPen qpen(line, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        // A cosmetic one-pixel pen, as thin lines are on a plain canvas; on a scaled image a
        // pen one logical pixel wide, so that lines keep their weight at every zoom.
        if (width <= 1)
            qpen.setWidth(ratio == 1 ? 0 : 1);
        painter.setPen(qpen);
        painter.setBrush(filled ? QBrush(fill) : Qt::NoBrush);
        call(painter);
    };
    const QColor& line = kind == t_call_kind::text ? font.colour : pen.colour;
    bool laid = false;
    // Stamps receive plain rgb values, which carry no alpha, so translucent colours are painted
    // directly.
    if (stamps_ && line.alpha() == 255 && (!filled || brush.alpha() == 255)) {
        // The key holds what shapes the pixels; colours are left out and passed to lay separately.
        // The kind is needed because an ellipse and a rectangle can share the same corners.
        std::vector<int> key{static_cast<int>(kind), width, filled};
        for (const QPoint& p : points)
            key.insert(key.end(), {p.x(), p.y()});
        if (kind == t_call_kind::text) {
            // The name's length marks where the name ends and the text begins, so name "Ab" with
            // text "c" differs from name "A" with text "bc".
            key.insert(key.end(), {font.pixel_size, font.bold, font.italic, static_cast<int>(font.name.size())});
            for (const QChar c : font.name)
                key.push_back(c.unicode());
            for (const QChar c : text)
                key.push_back(c.unicode());
        }
        // Rounded outwards to whole device pixels, plus one. At ratio 1.5, x 10 and width 7 span
        // 15 to 25.5, which becomes 14 to 27.
        const QRect device_area = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio)
                                      .toAlignedRect()
                                      .adjusted(-1, -1, 1, 1);
        laid = stamps_->lay(image_, key, device_area, make, line.rgb(), brush.rgb());
    }
    if (!laid)
        make(painter(), line, brush);
    if (changed_)
        changed_(area);
}

void t_canvas::move_to(int x, int y)
{
    pen_pos_ = {x, y};
}

void t_canvas::line_to(int x, int y)
{
    const QPoint ends[] = {pen_pos_, QPoint(x, y)};
    draw(t_call_kind::line, ends, QRect(ends[0], ends[1]), false,
         [&](QPainter& painter) { painter.drawLine(ends[0], ends[1]); });
    // The end becomes the next start, so successive calls draw a connected path.
    pen_pos_ = {x, y};
}

void t_canvas::polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    draw(t_call_kind::polyline, points, spanning(points), false,
         [&](QPainter& painter) { painter.drawPolyline(points.data(), static_cast<int>(points.size())); });
}

void t_canvas::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    draw(t_call_kind::polygon, points, spanning(points), true,
         [&](QPainter& painter) { painter.drawPolygon(points.data(), static_cast<int>(points.size())); });
}

void t_canvas::ellipse(int x1, int y1, int x2, int y2)
{
    const QPoint corners[] = {{x1, y1}, {x2, y2}};
    // QRect includes its second corner, and Qt's one-pixel outline reaches one pixel further. For
    // x1 = 10 and x2 = 20 the rectangle spans 10 to 18 and the outline ends at 19, leaving x2
    // outside.
    draw(t_call_kind::ellipse, corners, QRect(corners[0], corners[1]), true,
         [&](QPainter& painter) { painter.drawEllipse(QRect(corners[0], QPoint(x2 - 2, y2 - 2))); });
}

void t_canvas::rectangle(int x1, int y1, int x2, int y2)
{
    const QPoint corners[] = {{x1, y1}, {x2, y2}};
    draw(t_call_kind::rectangle, corners, QRect(corners[0], corners[1]), true,
         [&](QPainter& painter) { painter.drawRect(QRect(corners[0], QPoint(x2 - 2, y2 - 2))); });
}

void t_canvas::round_rect(int x1, int y1, int x2, int y2, int corner_width, int corner_height)
{
    // The third entry is no point of the shape: it puts the corner size into the stamp key. Qt
    // wants radii, so the full sizes are halved below.
    const QPoint corners[] = {{x1, y1}, {x2, y2}, {corner_width, corner_height}};
    draw(t_call_kind::round_rect, corners, QRect(corners[0], corners[1]), true, [&](QPainter& painter) {
        painter.drawRoundedRect(QRect(corners[0], QPoint(x2 - 2, y2 - 2)), corner_width / 2.0, corner_height / 2.0);
    });
}

QFont t_canvas::qfont() const
{
    QFont f(font.name);
    // Sized in pixels, so the text does not grow with the screen's dots per inch.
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
    const QPoint corner[] = {{x, y}};
    draw(t_call_kind::text, corner, box, true, [&](QPainter& painter) {
        // Ink and paper are read back from the painter, not the canvas, because a stamp may be
        // drawn in other colours. Filling the box first lets new text cover old.
        const QColor ink = painter.pen().color();
        const QBrush paper = painter.brush();
        painter.setFont(f);
        painter.setPen(ink);
        painter.fillRect(box, paper);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
    }, text);
}

int t_canvas::text_width(const QString& text) const
{
    return QFontMetrics(qfont()).horizontalAdvance(text);
}

// The font's line height, whatever the text says; it matches the box that text_out fills.
int t_canvas::text_height(const QString& text) const
{
    (void)text;
    return QFontMetrics(qfont()).height();
}

void t_canvas::fill(const QColor& colour)
{
    // The open painter must let go of the image before its pixels are filled directly.
    finish();
    image_.fill(colour);
    if (changed_)
        changed_(QRect(0, 0, width(), height()));
}
