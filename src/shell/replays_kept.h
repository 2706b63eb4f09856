/* replays_kept.h: the player's last races, kept as replay files in a folder beside the records. */
#pragma once

#include "model/race_record.h"

#include <QString>
#include <QStringList>

inline const QString replays_folder_name = QStringLiteral("replays/");
inline constexpr int replays_kept = 20;

// Writes the record into player_dir's replays folder, named after the time its race began, and
// removes the oldest replays beyond the last replays_kept. False when it could not be written.
bool keep_replay(const QString& player_dir, const t_race_record& record);

// The paths of the replays kept in player_dir, the newest first.
QStringList kept_replays(const QString& player_dir);
