/* water_traces.h: what erasing by redrawing left behind on the water. */
#pragma once

#include "platform/colours.h"
#include "model/boat.h"

#include <QImage>
#include <QPointF>
#include <QRect>

// Pixels of the raced water that a fresh paint does not have, apart from the boat's track
// (silver), plain water and the boat's marker; ratio is the screen's pixels per game pixel.
inline int traces_left(const QImage& raced, const QImage& fresh, const t_boat& boat, qreal ratio)
{
    const QRect marker(boat.marker_x - 7, boat.marker_y - 7, 15, 15);
    int traces = 0;
    for (int y = 0; y < raced.height(); ++y)
        for (int x = 0; x < raced.width(); ++x) {
            const QRgb c = raced.pixel(x, y);
            traces += c != fresh.pixel(x, y) && c != colour::silver.rgb() && c != colour::aqua.rgb()
                      && !marker.contains((QPointF(x, y) / ratio).toPoint());
        }
    return traces;
}
