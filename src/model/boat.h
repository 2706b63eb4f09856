/* boat.h: the player's dinghy as a value: its trim, its tiller and where it is. */
#pragma once

#include <cstdint>
#include <string_view>

struct t_boat {
    double x = 0;
    double y = 0;
    double speed = 0;
    double main_drive = 0;
    double jib_drive = 0;
    double spinnaker_drive = 0;
    double drag = 0;
    std::int32_t tick_count = 0; // the marker and the capsize check run when it is 0
    std::int32_t boom = 0;
    std::int32_t jib = 0;
    bool spinnaker = false;
    std::int32_t commanded_course = 0;
    std::int32_t heading = 0;
    std::int32_t side = 0;     // +1 boom to port, -1 to starboard, 0 until the first set_side
    std::int32_t jib_side = 0; // as side, or opposite when goose-winged

    double speed_total = 0;
    std::int32_t speed_samples = 0;
    std::int32_t marker_x = 0;
    std::int32_t marker_y = 0;

    // At the start position, trimmed as every race begins.
    void init(double start_x, double start_y);
    // The buttons' steps, kept within their limits; a number typed into a box is not.
    void inc_boom(std::int32_t delta);
    void inc_jib(std::int32_t delta);
    void inc_course(std::int32_t delta);
    void set_spinnaker(bool on) { spinnaker = on; }
    // Which side the boom and jib lie on; the key of the sound of one swinging across, or empty.
    std::string_view set_side(std::int32_t wind_dir);
    std::int32_t get_wind_angle(std::int32_t wind_dir) const;
    // Mean speed since the start line; 0 before any sample.
    double get_av_speed() const;
};

inline constexpr std::int32_t marker_period = 10;
