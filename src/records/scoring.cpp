/* scoring.cpp: the ends of a race, plain until scoring arrives. */
#include "records/scoring.h"

#include "shell/game.h"
#include "sim/instr_panel.h"

namespace {
constexpr std::int32_t boats_at_start = 3;
constexpr std::int32_t points_per_boat = 100000;
constexpr std::uint8_t out_of_race_result = 2;
}

void t_scoring::init()
{
    game_.score = 0;
    game_.boats_left = boats_at_start;
    game_.next_boat_score = points_per_boat;
}

void t_scoring::update(std::int32_t) {}

void t_scoring::out_of_race(const QString& message, const QString& sound)
{
    game_.shell->stop_timers(); // before anything that handles messages
    game_.instr_panel->set_message(message, 1);
    game_.play_sound(sound);
    game_.race_result = out_of_race_result;
    game_.shell->between_races();
}

void t_scoring::end_of_game()
{
    game_.play_sound(game_.sound("waves1"));
}
