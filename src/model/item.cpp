/* item.cpp: placing an item on the water, clear of the course, in a bounded number of draws. */
#include "model/item.h"

#include "model/random.h"

namespace {
constexpr int side_margin = 10;
constexpr int top_margin = 42;
constexpr int bottom_margin = 21;
}

void place_item(QSize water, t_random& random, t_item& item, const std::function<bool(QPoint)>& too_close)
{
    const int across = water.width() - 2 * side_margin;
    const int down = water.height() - top_margin - bottom_margin + 1;
    item = t_item{};
    item.gone = true;
    if (across < 1 || down < 1)
        return;
    for (int draw = 0; draw < most_placement_draws; ++draw) {
        item.x = random.random(across) + side_margin;
        item.y = random.random(down) + top_margin;
        if (!too_close(QPoint(item.x, item.y))) {
            item.gone = false;
            return;
        }
    }
}
