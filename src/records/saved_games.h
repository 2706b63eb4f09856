/* saved_games.h: the saved-games list, its file "games.dat", and saving and loading a game. */
#pragma once

#include "records/file_damage.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

struct saved_game {
    QString name;
    std::int32_t boats = 0;
    std::int32_t score = 0;
    std::int32_t level = 0; // the level just completed
    bool sound_effects = false;
    std::uint8_t difficulty = 0;
    bool operator==(const saved_game&) const = default;
};

inline constexpr int saved_game_slots = 50;
// Saving stops at this many games.
inline constexpr int most_saved_games = 49;
using t_saved_games = std::array<saved_game, saved_game_slots>;

inline const QString games_file_name = QStringLiteral("games.dat");

// The file's text: the count, then per game a name line and a line of five right-aligned
// numbers, CRLF line ends.
QByteArray saved_games_text(const t_saved_games& games, std::int32_t count);
// Reads every game the text holds, whatever its first line counts, up to saved_game_slots:
// a damaged game is left out and the next one read. Tells where the text was damaged.
t_damage_list read_saved_games_text(const QByteArray& text, t_saved_games& games, std::int32_t& count);

// A game saved, in place of the one it replaces (where it was, or else wherever that game now
// is), or added after the others: made again on the list as another copy of the game left it.
struct t_saved_game_change {
    std::optional<saved_game> replaces;
    std::int32_t slot = -1; // where the game replaced was
    saved_game game;
};
// The slot the game went to; -1, and nothing changed, when it was to be added to a list that
// holds most_saved_games already.
std::int32_t apply(t_saved_games& games, std::int32_t& count, const t_saved_game_change& change);
// The slot of a game like this one: slot when it is there, else the first; -1 for none.
std::int32_t find_game(const t_saved_games& games, std::int32_t count, const saved_game& game, std::int32_t slot);
