/* race_events.h: what a step of the race did, in the order it did it, for the view to draw and
   the shell to play and to act on. */
#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>
#include <string_view>
#include <vector>

enum class t_race_event_kind : std::uint8_t {
    sound,           // sound: a key of the settings file's sounds, or capsize_sound_key
    message,         // text on message line
    wind_changed,    // the sock shows the wind anew
    gate_passed,     // the gate lines drawn anew
    flotsam_gone,    // item_kind's item at a, picked up by the boat: wiped from the water
    mine_moved,      // a mine of item_kind crept from a to b
    mines_met,       // the mine at b ran into the mine at a: both gone
    mine_met_flotsam,// the mine at b ran into item_kind's flotsam at a: both gone
    mine_met_buoy,   // the mine at b ran into the buoy at a
    marker,          // the boat's marker moves from a to b; the capsize check follows
    score,           // the score shown anew
    boats,           // the boats left shown anew
    level_reached,   // level reached (kept by the game, unless a demo)
    invalid_level,   // a level outside 1..70 was set up
    finished,        // the finish line crossed: the race is over
    out_of_race,     // text said on line 1, sound played, race.out_cause marked: the race is over
};

struct t_race_event {
    t_race_event_kind kind;
    std::string_view sound{};
    int line = 0;
    QString text{};
    QPoint a{}, b{};
    int item_kind = 0;
    std::int32_t level = 0;
};

// The sound of a capsize and of the Arcade clock running out: a name of its own, not a key.
inline constexpr std::string_view capsize_sound_key = "capsize";

class t_race_events {
public:
    void clear() { list_.clear(); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    void sound(std::string_view key) { list_.push_back({t_race_event_kind::sound, key}); }
    void message(const QString& text, int line)
    {
        t_race_event e{t_race_event_kind::message};
        e.text = text;
        e.line = line;
        list_.push_back(std::move(e));
    }
    void add(t_race_event_kind kind, QPoint a = {}, QPoint b = {}, int item_kind = 0)
    {
        t_race_event e{kind};
        e.a = a;
        e.b = b;
        e.item_kind = item_kind;
        list_.push_back(std::move(e));
    }
    void level_reached(std::int32_t level)
    {
        t_race_event e{t_race_event_kind::level_reached};
        e.level = level;
        list_.push_back(std::move(e));
    }
    void out_of_race(const QString& text, std::string_view sound)
    {
        t_race_event e{t_race_event_kind::out_of_race, sound};
        e.text = text;
        list_.push_back(std::move(e));
    }

private:
    std::vector<t_race_event> list_;
};
