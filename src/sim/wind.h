/* wind.h: the wind of the race: its speed, its direction, its shifts and gusts. */
#pragma once

struct t_game;

class t_wind {
public:
    explicit t_wind(t_game& game) : game_(game) {}

    void init();
    // The level's wind, and a fresh seed for the race's random draws.
    void new_conditions();
    void update_dir();
    void update_speed();

private:
    t_game& game_;
};
