/* hull.h: a small outline hull, bow up, for the boats drawn over the water: the ghost and the
   rivals. A little longer than the boat's round marker is wide. */
#pragma once

#include <QPolygonF>

inline const QPolygonF small_hull{{0, -8}, {3, -4}, {3.5, 1}, {2.5, 7}, {-2.5, 7}, {-3.5, 1}, {-3, -4}};
inline constexpr int small_hull_reach = 9; // the hull's farthest point from its centre, with its pen
