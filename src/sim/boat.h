/* boat.h: the player's dinghy: trim, tiller, the simulation step and its mark on the water. */
#pragma once

#include <cstdint>

struct t_game;

class t_boat {
public:
    explicit t_boat(t_game& game) : game_(game) {}

    double x = 0;
    double y = 0;
    double shown_speed = 0; // the speed when the speedometer was last asked to redraw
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

    void init();
    // The buttons' steps, kept within their limits; a number typed into a box is not.
    void inc_boom(std::int32_t delta);
    void inc_jib(std::int32_t delta);
    void inc_course(std::int32_t delta);
    void set_spinnaker(bool on) { spinnaker = on; }
    // One step: drive and speed, turning, the move, then the hazard, buoy, course and
    // scoring checks, any of which may end the race; every tenth step the marker and
    // the capsize check.
    void update_data();
    // Which side the boom and jib lie on, with the sound of them swinging across.
    void set_side();
    std::int32_t get_wind_angle() const;
    // Mean speed since the start line; 0 before any sample.
    double get_av_speed() const;

private:
    void draw_marker();
    void check_capsize();

    t_game& game_;
};
