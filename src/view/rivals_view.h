/* rivals_view.h: the rival boats over the water, and the fleet's order in words. */
#pragma once

#include "model/fleet.h"

#include <QColor>
#include <QPointF>
#include <QImage>
#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

class QPainter;
struct t_controls;

// Each rival's own colour, by its number (1 to 5).
QColor rival_colour(std::int32_t number);

// The boats as the water shows them: small hulls in their colours, each with its number,
// painted over the water's image and never into it, never over the player's boat. A rival out
// of the race is crossed out where it stopped.
class t_rivals_view {
public:
    t_rivals_view(const t_fleet& fleet, const t_race& race, const t_controls& controls);
    t_rivals_view(const t_rivals_view&) = delete;
    t_rivals_view& operator=(const t_rivals_view&) = delete;

    // After each game tick and when the fleet changes: what moved is painted again.
    void update();
    // Another fleet shown over the same race (a replay's), until the game's own is given back.
    void set_fleet(const t_fleet& fleet) { fleet_ = &fleet; }
    void draw(QPainter& painter) const;

private:
    struct t_shown {
        QPoint at;
        std::int32_t heading;
        std::int32_t number;
        bool out;
        bool operator==(const t_shown&) const = default;
    };
    static QRect around(QPoint at);
    const QImage& sprite(const t_shown& boat, qreal pixel_ratio) const;

    const t_fleet* fleet_;
    const t_race& race_;
    const t_controls& controls_;
    std::vector<t_shown> shown_;
    mutable std::unordered_map<std::uint64_t, QImage> sprites_;
};

// The player's place and the gaps to the boats either side, for two message lines; both empty
// when no rival sails.
std::array<QString, 2> standings_lines(const std::vector<t_standing>& boats, std::int64_t now_tick);
// The order at the end of a race, a line a boat, the player under the name given.
QString finishing_order(const std::vector<t_standing>& boats, const QString& player_name = QStringLiteral("You"));
