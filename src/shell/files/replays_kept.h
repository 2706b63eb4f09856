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

// Replays the player named are kept for good, in a folder of their own inside the replays folder.
inline const QString named_replays_folder_name = QStringLiteral("replays/kept/");
// The name made fit for a file: letters, digits, spaces, '-' and '_' only, at most 60 of them;
// empty when nothing of it is left.
QString replay_file_stem(const QString& name);
// Writes the record as the replay named so, beside any other of the same name ("Gybe (2)").
// The path written, or empty when it could not be written or the name is empty.
QString keep_named_replay(const QString& player_dir, const QString& name, const t_race_record& record);
// The paths of the named replays, by name.
QStringList named_replays(const QString& player_dir);
