/* mode_and_difficulty.h: the game's two ways of play and its three difficulties. */
#pragma once

#include <cstddef>
#include <cstdint>

// The game's two ways of play, and how hard the sailing is; files keep each as its byte.
enum class t_game_mode : std::uint8_t { arcade_game = 0, racing_simulation = 1 };
enum class t_difficulty : std::uint8_t { easy = 0, medium = 1, hard = 2 };
using enum t_game_mode;
using enum t_difficulty;

// A difficulty as an index of the records kept by difficulty.
constexpr std::size_t index_of(t_difficulty difficulty)
{
    return static_cast<std::size_t>(difficulty);
}
// The difficulty a file's byte names; a byte out of range is read as the nearest there is.
constexpr t_difficulty difficulty_of(std::uint8_t byte)
{
    return static_cast<t_difficulty>(byte > 2 ? 2 : byte);
}
// The mode a file's byte names: anything but the Racing Simulation's byte is the Arcade Game.
constexpr t_game_mode game_mode_of(std::uint8_t byte)
{
    return byte == 1 ? racing_simulation : arcade_game;
}
constexpr std::uint8_t byte_of(t_difficulty difficulty)
{
    return static_cast<std::uint8_t>(difficulty);
}
constexpr std::uint8_t byte_of(t_game_mode mode)
{
    return static_cast<std::uint8_t>(mode);
}

// As the menus name them.
inline const char* mode_name(t_game_mode mode)
{
    return mode == racing_simulation ? "Racing Simulation" : "Arcade Game";
}
inline const char* difficulty_name(t_difficulty difficulty)
{
    static const char* const names[] = {"Easy", "Medium", "Hard"};
    return names[index_of(difficulty)];
}
