/* gate.h: one gate of the current course, in pixels of the water. */
#pragma once

#include <cstdint>

struct t_gate {
    std::int32_t x = 0, y = 0;           // the buoy
    std::int32_t bend_x = 0, bend_y = 0; // the kink of a mark's line, on the side to cross to
    std::int32_t near_x = 0, near_y = 0; // the gate line's inner end
    std::int32_t far_x = 0, far_y = 0;   // and its outer end
    std::int32_t angle = 0;              // the line's direction: 0 up, 90 right, 180 down, 270 left
    bool starboard = false;              // cross with the buoy on the boat's right hand
};
