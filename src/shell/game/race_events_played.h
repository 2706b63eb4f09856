/* race_events_played.h: what a step of the race did, played out in the window. */
#pragma once

#include <cstdint>

class t_race_events;
struct t_game;

enum class t_race_end : std::uint8_t { none, finished, out_of_race };

// How the events are played: the game's own race, or one watched again, whose end is shown
// but not scored and whose level is not kept; and whether its sounds are heard.
struct t_events_played_as {
    bool own_race = true;
    bool sounds = true;
};

// In the order they happened: sounds, messages, the water and the panels; a finish or a loss
// last, as the player sees it at once. Which end, if any, the race came to.
t_race_end play_race_events(t_game& game, const t_race_events& events, t_events_played_as as = {});

// The way on after an end: a wait, then the next race or the docks.
void go_on_after(t_game& game, t_race_end end);
