/* settings.h: "Marlo.ini", read when the window is created and written when it is destroyed,
   and also whenever a choice in it changes, so that a crash loses none. */
#pragma once

#include "model/fleet.h"

#include <QString>
#include <optional>

struct t_game;

inline const QString settings_file_name = QStringLiteral("Marlo.ini");

// Reads mode, difficulty, levels, the switches and the sound names. Values out of
// range are brought into range here, so no table is ever indexed outside its bounds.
void read_settings(t_game& game);
// False when a key could not be written: "Unable to write to <path>" has been shown, unless
// the player was told at start that nothing can be kept. The old file then stays whole.
bool write_settings(t_game& game);
// A switch of the Mode menu ("ShowGhost", "SailingAids") in [Params], written when the player
// changes it, with the same report.
bool write_switch(t_game& game, const char* key, bool on);

// The rivals' number and skill ("Rivals", "RivalSkill" in [Params]), written when the player
// changes them, with the same report.
bool write_rivals(t_game& game);

// The leaderboards' switch, server and name ("Send", "Server", "Name" in [Online]), written when
// the player changes them, with the same report.
bool write_online(t_game& game);
