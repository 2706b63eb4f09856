/* game_folders.h: where the game reads its shipped data and keeps the player's files. */
#pragma once

#include <QString>

// Both folders end in the path separator.
struct t_game_folders {
    QString data_dir;   // courses, sounds, help, the About picture and the shipped settings
    QString player_dir; // "Marlo.ini", the records and the saved games
};

// A game that runs from where it was built keeps everything beside the program. An installed
// one (its data where the build's install layout puts it, PREFIX/share/games/brenmarl beside
// PREFIX/games unless told otherwise), or one whose folder cannot be written, reads its data
// from there and keeps the player's files in the XDG data folder, which starts with a copy of
// the shipped settings.
t_game_folders find_game_folders(const QString& program_dir);

// Whether a file can be made in the folder (tried, since permission bits say nothing to root).
bool folder_writable(const QString& dir);

// The data folder of an installed game whose program lies in program_dir; empty when the
// program is not installed.
QString installed_data_dir(const QString& program_dir);

// Where an installed game's sound module lies, for its program in program_dir.
QString installed_module_dir(const QString& program_dir);
