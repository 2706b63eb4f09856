// Build-time tool: draws the game's icon, a dinghy under sail beside a buoy, as PNGs of the
// hicolor theme's sizes and as a scalable SVG, all from the one set of shapes below.
//   make_icons ICON_NAME THEME_DIR  ->  THEME_DIR/NxN/apps/ICON_NAME.png, THEME_DIR/scalable/apps/ICON_NAME.svg

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

// Turns one ordered table of shapes into pixels and markup. main() calls png() once per size,
// which paints the table through a scaled QPainter, then calls svg() once, which writes the same
// table as text. Both walk shapes() front to back, so table order is stacking order, and both set
// up their clip when they meet the rounded square.
constexpr double kSide = 256; // the shapes' own square

// For a round_square the two points are opposite corners, top left then bottom right. The fill is
// a "#rrggbb" string, which both QColor and SVG accept as it stands.
struct t_shape {
    enum class t_kind { round_square, polygon, circle } kind;
    std::vector<QPointF> points; // polygon corners; for a circle its centre and (radius, 0)
    const char* fill;
};

// The round_square must stay first and be the only one: svg() opens its clip group there and
// closes it once at the end, and png() starts clipping there. Later entries paint over earlier
// ones.
const std::vector<t_shape>& shapes()
{
    static const std::vector<t_shape> all = {
        {t_shape::t_kind::round_square, {{8, 8}, {248, 248}}, "#00ffff"},                  // the water
        {t_shape::t_kind::polygon, {{8, 176}, {248, 176}, {248, 248}, {8, 248}}, "#008080"},  // the swell
        {t_shape::t_kind::polygon, {{118, 28}, {118, 168}, {44, 168}}, "#ffffff"},          // mainsail
        {t_shape::t_kind::polygon, {{128, 48}, {190, 160}, {128, 160}}, "#ffffff"},         // jib
        {t_shape::t_kind::polygon, {{116, 24}, {126, 24}, {126, 172}, {116, 172}}, "#000080"}, // mast
        {t_shape::t_kind::polygon, {{36, 172}, {212, 172}, {188, 204}, {56, 204}}, "#000080"}, // hull
        {t_shape::t_kind::circle, {{216, 112}, {20, 0}}, "#ff0000"},                         // buoy
    };
    return all;
}

QString svg()
{
    // The viewBox has to match kSide, since coordinates are written unscaled.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n");
    for (const t_shape& s : shapes()) {
        switch (s.kind) {
        case t_shape::t_kind::round_square: {
            // Everything after the water is clipped to it, as the PNGs are.
            const QString rect = QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"40\"")
                                     .arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x() - s.points[0].x())
                                     .arg(s.points[1].y() - s.points[0].y());
            // The rect text is left without its closing so it can serve twice: ended at once as
            // the clip outline, then given a fill as the visible water. Its corners 8 and 248 give
            // a width of 240.
            text += QStringLiteral("  <defs><clipPath id=\"water\">%1/></clipPath></defs>\n").arg(rect);
            text += QStringLiteral("  %1 fill=\"%2\"/>\n  <g clip-path=\"url(#water)\">\n").arg(rect, QLatin1String(s.fill));
            break;
        }
        case t_shape::t_kind::polygon: {
            QStringList corners;
            for (const QPointF& p : s.points)
                corners << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
            text += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\"/>\n").arg(corners.join(QLatin1Char(' ')), QLatin1String(s.fill));
            break;
        }
        case t_shape::t_kind::circle:
            // The radius is the second point's x, so the buoy spans x from 196 to 236.
            text += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                        .arg(s.points[0].x()).arg(s.points[0].y()).arg(s.points[1].x()).arg(QLatin1String(s.fill));
            break;
        }
    }
    return text + QStringLiteral("  </g>\n</svg>\n");
}

QImage png(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without this the area outside the water would be
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // kSide is a double, so this does not truncate to zero: size 16 scales by 0.0625, making the
    // 10-unit mast 0.625 pixels wide.
    painter.scale(size / kSide, size / kSide);
    // The swell lies inside the water's rounded square.
    QPainterPath water;
    for (const t_shape& s : shapes()) {
        painter.setBrush(QColor(QLatin1String(s.fill)));
        switch (s.kind) {
        case t_shape::t_kind::round_square:
            water.addRoundedRect(QRectF(s.points[0], s.points[1]), 40, 40);
            painter.drawPath(water);
            painter.setClipPath(water);
            break;
        case t_shape::t_kind::polygon: painter.drawPolygon(QPolygonF(QList<QPointF>(s.points.begin(), s.points.end()))); break;
        case t_shape::t_kind::circle: painter.drawEllipse(s.points[0], s.points[1].x(), s.points[1].x()); break;
        }
    }
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ICON_NAME THEME_DIR\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString theme = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(theme).arg(size);
        // The directory must exist before save(), which takes the PNG format from the suffix. A
        // failure stops the run but leaves the sizes already written.
        if (!QDir().mkpath(dir) || !png(size).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    const QString dir = theme + QStringLiteral("/scalable/apps");
    QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".svg"));
    if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly) || file.write(svg().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write the scalable icon\n");
        return 1;
    }
    return 0;
}
