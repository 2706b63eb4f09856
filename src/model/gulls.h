/* gulls.h: the gulls that cry now and then over the water while a race runs. */
#pragma once

#include "model/random.h"

#include <cstddef>
#include <optional>

inline constexpr std::size_t gull_cries = 4;

// Drawn after every game tick from the race's own generator, so that its draws are part of the
// race: which of the cries is heard, if any.
inline std::optional<std::size_t> gull_cry(t_random& random)
{
    constexpr int draw_range = 1000;
    constexpr int threshold = 980;
    if (random.random(draw_range) <= threshold)
        return std::nullopt;
    return static_cast<std::size_t>(random.random(static_cast<int>(gull_cries)));
}
