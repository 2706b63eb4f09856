/* game_folders.h: where the game reads its shipped data and keeps the player's files. */
#pragma once

#include <QString>

// Both folders end in the path separator.
struct t_game_folders {
    QString data_dir;   // courses, sounds, help, the About picture and the shipped settings
    QString player_dir; // "Marlo.ini", the records and the saved games
};

// A game that runs from where it was built keeps everything beside the program. An installed
// one (the program in PREFIX/bin beside PREFIX/share/brenmarl), or one whose folder cannot be
// written, reads its data from there and keeps the player's files in the XDG data folder,
// which starts with a copy of the shipped settings.
t_game_folders find_game_folders(const QString& program_dir);

// Whether a file can be made in the folder (tried, since permission bits say nothing to root).
bool folder_writable(const QString& dir);

// PREFIX/share/brenmarl/ when program_dir is PREFIX/bin/ of an installed game, else empty.
QString installed_data_dir(const QString& program_dir);
