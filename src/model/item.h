/* item.h: one piece of flotsam or one mine on the water, and how each is placed for a race. */
#pragma once

#include <QPoint>
#include <QSize>
#include <cstdint>
#include <functional>

class t_random;

struct t_item {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool gone = false; // picked up, exploded, destroyed, or never found a place
};

inline constexpr int flotsam_per_kind = 10;
inline constexpr int mines_per_kind = 20;

// The most places drawn for one item before it is left out of play. Clear water takes one
// or two draws; a hundred fails only where nearly all the water is too close to the buoys.
inline constexpr int most_placement_draws = 100;

// Draws places 10..W - 11 across and 42..H - 21 down until one is not too close to the
// course. A water too small for any place, or whose every draw is too close, leaves the
// item gone: neither drawn nor tested for the race.
void place_item(QSize water, t_random& random, t_item& item, const std::function<bool(QPoint)>& too_close);
