/* mines.h: the mines of an Arcade race: placed clear of the buoys, drawn, checked against the
   boat; smart-mines creep towards it and blow up what they run into. */
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

struct t_game;

struct t_mine_kind {
    QString out_of_race_message;
    std::int32_t hit_range;   // the boat is hit closer than this
    std::string_view sound_key;
    std::int32_t creep_range; // 0: never creeps
    std::int32_t creep_step;
    QColor pen, brush;
    std::int32_t drawn_from_level;
};

// Contact, proximity, smart and super smart-mines.
const std::array<t_mine_kind, 4>& mine_kinds_table();

// Places all eighty mines afresh, then takes the level's counts.
void setup_mines(t_game& game);
void draw_mines(t_game& game);
// A round mine with four spikes, in the canvas's current pen and brush.
void draw_mine(t_game& game, std::int32_t x, std::int32_t y);
// The boat against every mine in play, the creeping and its collisions; a hit ends the race.
void mines_check(t_game& game);
