/* rivals_view.cpp: drawing the rivals, and their order in words. */
#include "view/rivals_view.h"

#include "platform/paint_box.h"
#include "view/controls.h"
#include "view/hull.h"
#include "view/info_panel.h"

#include <QPainter>
#include <QImage>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {
// Clear on the water and from each other, and none of them the ghost's white.
constexpr std::array<QColor, most_rivals> colours = {QColor(255, 80, 0), QColor(210, 0, 210), QColor(0, 140, 0),
                                                     QColor(0, 0, 190), QColor(160, 100, 0)};
constexpr int label_reach = 17;        // the hull with its number beside it, from its centre
constexpr int player_clearance = 8;    // the player's round marker, with its pen
constexpr int number_pixels = 9;
constexpr std::int32_t heading_step = 3;
constexpr int bounding_rect_waste = 3; // how much larger than the changes one rectangle may be

QString boat_name(std::int32_t number)
{
    return number == 0 ? QStringLiteral("You") : QStringLiteral("#%1").arg(number);
}

QString ordinal(std::size_t place)
{
    const std::size_t tens = place % 100 / 10, units = place % 10;
    const char* suffix = tens == 1 ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return QStringLiteral("%1%2").arg(place).arg(QLatin1String(suffix));
}

QString whole_seconds(double seconds)
{
    return QString::number(std::lround(std::max(0.0, seconds)));
}
} // namespace

QColor rival_colour(std::int32_t number)
{
    return colours[static_cast<std::size_t>(std::clamp(number, 1, most_rivals) - 1)];
}

t_rivals_view::t_rivals_view(const t_fleet& fleet, const t_race& race, const t_controls& controls)
    : fleet_(&fleet), race_(race), controls_(controls)
{
}

void t_rivals_view::update()
{
    std::vector<t_shown> now;
    for (const std::unique_ptr<t_rival>& rival : fleet_->rivals) {
        const t_boat& boat = rival->race().boat;
        // Headings to the nearest few degrees: no eye tells them apart at this size, and each is
        // drawn once.
        const std::int32_t heading = (boat.heading + heading_step / 2) / heading_step * heading_step % 360;
        now.push_back({QPoint(static_cast<int>(std::lround(boat.x)), static_cast<int>(std::lround(boat.y))), heading,
                       rival->number(), rival->out()});
    }
    if (now == shown_)
        return;
    QRegion changed;
    for (std::size_t i = 0; i < std::max(now.size(), shown_.size()); ++i) {
        if (i < now.size() && i < shown_.size() && now[i] == shown_[i])
            continue;
        if (i < shown_.size())
            changed += around(shown_[i].at);
        if (i < now.size())
            changed += around(now[i].at);
    }
    shown_ = std::move(now);
    t_paint_box* water = controls_.WaterPaintBox;
    if (!water)
        return;
    // A fleet sailing close together is painted in one rectangle round it: many small ones
    // cost more to paint than the little water between them. Spread out, each on its own.
    const QRect bounds = changed.boundingRect();
    std::int64_t area = 0;
    for (const QRect& r : changed)
        area += std::int64_t{r.width()} * r.height();
    if (std::int64_t{bounds.width()} * bounds.height() <= bounding_rect_waste * area)
        water->update(bounds);
    else
        water->update(changed);
}

QRect t_rivals_view::around(QPoint at)
{
    return {at - QPoint(label_reach, label_reach), QSize(2 * label_reach + 1, 2 * label_reach + 1)};
}

const QImage& t_rivals_view::sprite(const t_shown& boat, qreal pixel_ratio) const
{
    // Drawn once for each boat, heading and state, at the screen's own pixels: a hull's
    // smooth outline costs far more than copying it.
    const std::uint64_t key = (static_cast<std::uint64_t>(boat.number) << 48) | (std::uint64_t{boat.out} << 40)
                              | (static_cast<std::uint64_t>(std::lround(pixel_ratio * 100)) << 16)
                              | static_cast<std::uint16_t>(boat.heading);
    auto [at, added] = sprites_.try_emplace(key);
    if (!added)
        return at->second;
    const int side = 2 * label_reach + 1;
    QImage& image = at->second;
    image = QImage(QSize(side, side) * pixel_ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixel_ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.translate(label_reach + 0.5, label_reach + 0.5);
    const QColor colour = rival_colour(boat.number);
    QFont font = painter.font();
    font.setPixelSize(number_pixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(7, -16, 9, 10), Qt::AlignCenter, QString::number(boat.number));
    painter.rotate(boat.heading);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(colour);
    painter.drawPolygon(small_hull);
    if (boat.out) { // crossed out where it stopped
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(-5, -5), QPointF(5, 5));
        painter.drawLine(QPointF(-5, 5), QPointF(5, -5));
    }
    return image;
}

void t_rivals_view::draw(QPainter& painter) const
{
    if (shown_.empty())
        return;
    const qreal pixel_ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPoint player(race_.boat.marker_x, race_.boat.marker_y);
    for (const t_shown& boat : shown_) {
        // A rival sailing over the player's boat passes beneath it; only one near it is clipped.
        const bool near = (boat.at - player).manhattanLength() < 2 * (label_reach + player_clearance);
        if (near) {
            const QRect marker(player - QPoint(player_clearance, player_clearance),
                               QSize(2 * player_clearance + 1, 2 * player_clearance + 1));
            painter.save();
            painter.setClipRegion(QRegion(around(boat.at)).subtracted(QRegion(marker, QRegion::Ellipse)), Qt::IntersectClip);
        }
        painter.drawImage(boat.at - QPoint(label_reach, label_reach), sprite(boat, pixel_ratio));
        if (near)
            painter.restore();
    }
}

std::array<QString, 2> standings_lines(const std::vector<t_standing>& boats, std::int64_t now_tick)
{
    if (boats.size() < 2)
        return {};
    const auto me = std::ranges::find(boats, 0, &t_standing::number);
    if (me == boats.end())
        return {};
    const std::size_t place = static_cast<std::size_t>(me - boats.begin()) + 1;
    const QString of = QStringLiteral("%1 of %2").arg(ordinal(place)).arg(boats.size());
    if (me->finished)
        return {QStringLiteral("Finished ") + of, QString()};
    std::array<QString, 2> lines{of, QString()};
    if (me != boats.begin())
        if (const std::optional<double> gap = gap_seconds(*me, *(me - 1), now_tick))
            lines[0] += QStringLiteral(": %1 s behind %2").arg(whole_seconds(*gap), boat_name((me - 1)->number));
    if (me + 1 != boats.end() && !(me + 1)->out)
        if (const std::optional<double> gap = gap_seconds(*me, *(me + 1), now_tick))
            lines[1] = QStringLiteral("%1 s ahead of %2").arg(whole_seconds(-*gap), boat_name((me + 1)->number));
    return lines;
}

QString finishing_order(const std::vector<t_standing>& boats, const QString& player_name)
{
    QStringList lines;
    std::size_t place = 0;
    for (const t_standing& boat : boats) {
        const QString name = boat.number == 0 ? player_name : boat_name(boat.number);
        if (boat.out)
            lines << QStringLiteral("%1  out of the race").arg(name);
        else // a boat still on the course when the wait ended keeps its place in the order
            lines << QStringLiteral("%1. %2  %3")
                         .arg(++place)
                         .arg(name, boat.finished ? clock_text(boat.finish_seconds) : QStringLiteral("still sailing"));
    }
    return lines.join(QLatin1Char('\n'));
}
