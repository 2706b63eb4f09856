/* mines.h: the mines of an Arcade race: placed clear of the buoys and checked against the boat;
   smart-mines creep towards it and blow up what they run into. */
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

class t_random;
class t_race_events;
struct t_race;

struct t_mine_kind {
    QString out_of_race_message;
    std::int32_t hit_range;   // the boat is hit closer than this
    std::string_view sound_key;
    std::int32_t creep_range; // 0: never creeps
    std::int32_t creep_step;
    std::int32_t drawn_from_level;
};

// Contact, proximity, smart and super smart-mines.
const std::array<t_mine_kind, 4>& mine_kinds_table();

// Places all eighty mines afresh, then takes the level's counts; false for a level outside 1..70.
bool setup_mines(t_race& race, t_random& random);
// The boat against every mine in play, the creeping and its collisions; a hit ends the race.
void mines_check(t_race& race, t_race_events& events);
