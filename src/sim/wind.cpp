/* wind.cpp: a steady wind until the wind model arrives. */
#include "sim/wind.h"

#include "shell/game.h"

void t_wind::init() {}

void t_wind::new_conditions()
{
    game_.services.random.randomize(game_.services.clock.time_of_day_ms());
    game_.wind_speed = 10;
    game_.wind_dir = game_.current_level < 10 ? 90 : 0;
}

void t_wind::update_dir() {}

void t_wind::update_speed() {}
