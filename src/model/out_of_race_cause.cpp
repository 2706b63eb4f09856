/* out_of_race_cause.cpp: the causes of being out of the race, and their words. */
#include "model/out_of_race_cause.h"

#include "model/geometry.h"
#include "model/levels.h"
#include "model/mines.h"
#include "model/sail_model.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The ring stands this many pixels outside the buoy: a buoy of radius 5 gets a ring of radius 12.
constexpr std::int32_t buoy_ring_gap = 7;
constexpr std::int32_t mine_ring = 12;
// Indexed by the same mine kind that picks the row of mine_kinds_table in mine_hit_cause, so the
// names must stay in that table's order.
const std::array<QString, 4> mine_names = {QStringLiteral("contact mine"), QStringLiteral("proximity mine"),
                                           QStringLiteral("smart-mine"), QStringLiteral("super smart-mine")};
const QChar degree(0x00B0);

// The boat's marker on the water is 12 pixels across: a reach said in its lengths.
constexpr double boat_length_pixels = 12;

QString boat_lengths(std::int32_t pixels)
{
    // To the nearest length, halves upwards: 17 pixels is 1.42 and says one length, 18 is 1.5 and
    // says two. The floor of 1 keeps a very short reach from reading as 0 boat lengths.
    const long lengths = std::max(1L, std::lround(pixels / boat_length_pixels));
    return lengths == 1 ? QStringLiteral("a boat length") : QStringLiteral("%1 boat lengths").arg(lengths);
}

QString mine_name(int kind)
{
    // Clamped before the cast, since a negative kind would turn into a huge index: -1 is named as
    // the first kind, 9 as the last.
    return mine_names[static_cast<std::size_t>(std::clamp(kind, 0, static_cast<int>(mine_names.size()) - 1))];
}

}

t_out_cause buoy_hit_cause(QPoint buoy, std::int32_t buoy_radius)
{
    t_out_cause c;
    c.kind = t_out_kind::buoy;
    c.at = buoy;
    c.ring = buoy_radius + buoy_ring_gap;
    return c;
}

t_out_cause mine_hit_cause(int mine_kind, QPoint mine)
{
    t_out_cause c;
    c.kind = t_out_kind::mine;
    c.at = mine;
    c.ring = mine_ring;
    c.mine_kind = mine_kind;
    // The kind is clamped for this lookup only; the cause keeps it as given, and mine_name clamps
    // it again when the words are made.
    c.reach = mine_kinds_table()[static_cast<std::size_t>(std::clamp(mine_kind, 0, mine_kinds - 1))].hit_range;
    return c;
}

t_out_cause mine_on_buoy_cause(int mine_kind, QPoint buoy, std::int32_t buoy_radius)
{
    // Borrows the buoy's place and ring, so the kind has to be overwritten afterwards. The reach
    // stays 0, as the words for this cause do not use it.
    t_out_cause c = buoy_hit_cause(buoy, buoy_radius);
    c.kind = t_out_kind::mine_on_buoy;
    c.mine_kind = mine_kind;
    return c;
}

t_out_cause edge_cause(double old_x, double old_y, double new_x, double new_y, QSize water)
{
    t_out_cause c;
    c.kind = t_out_kind::edge;
    const double w = water.width(), h = water.height();
    // The first edge the step meets, and the fraction of the step taken when it met it.
    double t = 1;
    auto meet = [&](bool past, double from, double to, double edge, const char* name) {
        // A boat already past an edge and moving along it has from equal to to, which would divide
        // by zero below.
        if (!past || from == to)
            return;
        // A step that began outside the edge gives a negative fraction; it counts as met at once,
        // at 0.
        const double at = std::clamp((edge - from) / (to - from), 0.0, 1.0);
        // The first edge found is taken whatever its fraction; later ones must be strictly nearer,
        // so a step through a corner keeps top or bottom over left or right.
        if (c.edge.isEmpty() || at < t) {
            t = at;
            c.edge = QString::fromLatin1(name);
        }
    };
    meet(new_y < 0, old_y, new_y, 0, "top");
    meet(new_y > h, old_y, new_y, h, "bottom");
    meet(new_x < 0, old_x, new_x, 0, "left");
    meet(new_x > w, old_x, new_x, w, "right");
    // If no edge was passed, t is still 1 and this is the step's end. The clamp keeps the point on
    // the water even for a step that began outside it.
    c.at = QPoint(std::clamp(round_half_even(old_x + (new_x - old_x) * t), 0, water.width()),
                  std::clamp(round_half_even(old_y + (new_y - old_y) * t), 0, water.height()));
    return c;
}

t_out_cause capsize_cause(QPoint boat, std::int32_t heading, std::int32_t wind_dir)
{
    t_out_cause c;
    c.kind = t_out_kind::capsize;
    c.at = boat;
    c.heading = heading;
    c.wind_dir = wind_dir;
    c.wind_angle = wind_angle_between(heading, wind_dir);
    return c;
}

t_out_cause time_cause(std::int32_t seconds, bool time_allowed)
{
    t_out_cause c;
    c.kind = t_out_kind::time;
    c.seconds = seconds;
    c.time_allowed = time_allowed;
    return c;
}

QString out_cause_words(const t_out_cause& cause)
{
    switch (cause.kind) {
    case t_out_kind::buoy:
        return QStringLiteral("Hit the ringed buoy: give buoys a wider berth.");
    case t_out_kind::mine:
        return QStringLiteral("The ringed %1 went off within %2.")
            .arg(mine_name(cause.mine_kind), boat_lengths(cause.reach));
    case t_out_kind::mine_on_buoy:
        return QStringLiteral("A %1 crept into the ringed buoy.").arg(mine_name(cause.mine_kind));
    case t_out_kind::edge:
        return QStringLiteral("Sailed off the %1 edge of the water.").arg(cause.edge);
    case t_out_kind::capsize:
        // %2 stands twice in the text, and one arg call fills both with the degree sign.
        return QStringLiteral("Capsized: wind %1%2 off the bow, spinnaker up below %3%2")
            .arg(cause.wind_angle)
            .arg(degree)
            .arg(spinnaker_angle);
    case t_out_kind::time:
        return cause.time_allowed
                   ? QStringLiteral("Out of time: the %1 s allowed for the course ran out.").arg(cause.seconds)
                   : QStringLiteral("Out of time: a race may last %1 minutes at most.").arg(cause.seconds / 60);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new kind lacks its words.
    return {};
}

