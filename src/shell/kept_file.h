/* kept_file.h: the player's files read whole, and never written over while what they held is
   not kept: a file that could not be read in full is first kept beside itself. */
#pragma once

#include "records/file_damage.h"

#include <QByteArray>
#include <QString>
#include <optional>

struct t_file_reading {
    bool exists = false;
    std::optional<QByteArray> bytes; // nothing when there is no file, or it would not open
};
t_file_reading read_player_file(const QString& path);

struct t_damage_told {
    QString message; // empty when there is nothing to tell
    bool may_write = true;
};
// Keeps a damaged file as it was (see keep_damaged_copy) and says what of it is damaged and what
// the game kept of it (kept_words): at start always, later only when a copy had to be made then.
// A file that would not open, or whose copy could not be made, may not be written over.
t_damage_told keep_if_damaged(const QString& path, const t_file_reading& reading, const t_damage_list& damage,
                              const QString& kept_words, bool at_start);
