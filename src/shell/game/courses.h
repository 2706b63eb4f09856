/* courses.h: the shipped course file, read and proved at start. */
#pragma once

#include <QString>
#include <stdexcept>

struct t_game;

inline const QString course_file_name = QStringLiteral("courses.dat");

// The game cannot go on (a missing or corrupt course file); the player has been told.
class t_game_ends : public std::runtime_error {
public:
    explicit t_game_ends(int exit_code) : std::runtime_error("the game ends"), exit_code(exit_code) {}
    int exit_code;
};

// Reads and proves data_path("courses.dat") into the game's courses; a missing or corrupt
// file is told to the player and ends the game (t_game_ends).
void read_courses(t_game& game);
