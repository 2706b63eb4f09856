/* flotsam.h: the flotsam of an Arcade race: placed clear of the buoys, drawn, picked up for points. */
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

struct t_game;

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

// Places all seventy items afresh, then takes the level's counts.
void setup_flotsam(t_game& game);
void draw_flotsam(t_game& game);
// Coloured false draws the item in the water's colour, which wipes it out.
void draw_flotsam_item(t_game& game, std::int32_t x, std::int32_t y, int kind, bool coloured);
// Picks up every item of the first kind within reach of the boat.
void flotsam_check(t_game& game);
