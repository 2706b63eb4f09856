/* boat.h: the player's dinghy: its trim, the tiller and where it is on the water. */
#pragma once

#include <cstdint>

struct t_game;

class t_boat {
public:
    explicit t_boat(t_game& game) : game_(game) {}

    double x = 0;
    double y = 0;
    double shown_speed = 0;
    double speed = 0;
    std::int32_t boom = 0;
    std::int32_t jib = 0;
    bool spinnaker = false;
    std::int32_t commanded_course = 0;
    std::int32_t heading = 0;
    std::int32_t side = 0;
    std::int32_t jib_side = 0;

    void init();
    // The buttons' steps, kept within their limits; a number typed into a box is not.
    void inc_boom(std::int32_t delta);
    void inc_jib(std::int32_t delta);
    void inc_course(std::int32_t delta);
    void set_spinnaker(bool on) { spinnaker = on; }
    // One step of the simulation: turn, drive, move, then the course and hazard checks.
    void update_data();
    void set_side();
    std::int32_t get_wind_angle() const;
    double get_av_speed() const;

private:
    t_game& game_;
};
