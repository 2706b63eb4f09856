/* race_events_played.h: what a step of the race did, played out in the window. */
#pragma once

class t_race_events;
struct t_game;

// In the order they happened: sounds, messages, the water and the panels; a finish or a loss
// last, with its waits and the way on, which may start the next race before this returns.
void play_race_events(t_game& game, const t_race_events& events);
