/* out_of_race_cause.h: why a race ended out of the race, kept when it happens so that the
   water can show it and a message line can say it. */
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>

enum class t_out_kind : std::uint8_t { buoy, mine, mine_on_buoy, edge, capsize, time };

struct t_out_cause {
    t_out_kind kind = t_out_kind::time;
    QPoint at;                // the buoy or mine ringed, where the edge was crossed, the boat capsized
    std::int32_t ring = 0;    // the ring's radius
    std::int32_t mine_kind = 0;
    std::int32_t reach = 0;   // how near a mine goes off
    QString edge;             // "top", "bottom", "left" or "right"
    std::int32_t heading = 0; // capsize: the boat's heading, the wind's direction, the angle between
    std::int32_t wind_dir = 0;
    std::int32_t wind_angle = 0;
    std::int32_t seconds = 0; // time: the limit that ran out
    bool time_allowed = false; // the Arcade allowance, not the longest race of all
};

t_out_cause buoy_hit_cause(QPoint buoy, std::int32_t buoy_radius);
t_out_cause mine_hit_cause(int mine_kind, QPoint mine);
t_out_cause mine_on_buoy_cause(int mine_kind, QPoint buoy, std::int32_t buoy_radius);
// Where the step from old to new left a water of this size.
t_out_cause edge_cause(double old_x, double old_y, double new_x, double new_y, QSize water);
t_out_cause capsize_cause(QPoint boat, std::int32_t heading, std::int32_t wind_dir);
t_out_cause time_cause(std::int32_t seconds, bool time_allowed);

// The cause in a sentence, for a message line.
QString out_cause_words(const t_out_cause& cause);
