/* game_tick.cpp: one game tick of a race and its rivals, as the game, its replays and the
   course sailing all step it. */
#include "model/game_tick.h"

#include "model/fleet.h"
#include "model/gulls.h"
#include "model/race.h"
#include "model/random.h"

std::optional<std::size_t> game_tick(t_race& race, t_fleet& fleet, std::int64_t now, t_random& random,
                                     t_race_events& events)
{
    // One instant for the player and the rivals; then the gull's draw, which the race's
    // generator owes every tick whether or not a gull is heard.
    ++race.ticks;
    step_race(race, now, random, events);
    if (!fleet.empty())
        step_fleet(fleet, race, now);
    return gull_cry(random);
}
