/* flotsam.h: the flotsam of an Arcade race: placed clear of the buoys, picked up for points. */
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

class t_random;
class t_race_events;
struct t_race;

struct t_flotsam_kind {
    QString name; // with its trailing blank, as the message shows it
    std::int32_t points;
    std::int32_t size;
    std::string_view sound_key;
};

// Straw, bottle, carton, fuel can, tea chest, tyre, dinghy.
const std::array<t_flotsam_kind, 7>& flotsam_kinds_table();

// The boat picks an item up closer than this; a mine runs into it closer than size div 2 + 4.
inline std::int32_t pick_up_reach(const t_flotsam_kind& kind)
{
    return kind.size / 2 + 6;
}

// Places all seventy items afresh, then takes the level's counts; false for a level outside 1..70.
bool setup_flotsam(t_race& race, t_random& random);
// Picks up every item of the first kind within reach of the boat.
void flotsam_check(t_race& race, t_race_events& events);
