/* replay_file.h: a race's record as a replay file, and read back. */
#pragma once

#include "model/race_record.h"

#include <QByteArray>
#include <QString>
#include <optional>

inline const QString replay_file_suffix = QStringLiteral(".replay");

// The largest file a record can take, and more: a larger file is not read at all.
inline constexpr qsizetype largest_replay_file = 4 * 1024 * 1024;

QByteArray replay_bytes(const t_race_record& record);

struct t_replay_read {
    std::optional<t_race_record> record;
    QString fault; // why there is no record: what is wrong with the bytes
};
// The record the bytes hold, whole and sound, or why they hold none.
t_replay_read read_replay_bytes(const QByteArray& bytes);

// The CRC-32 a replay file ends with, of all its bytes before it.
std::uint32_t replay_checksum(QByteArrayView bytes);

// Empty when the bytes are a course record as the course image holds it; otherwise what is wrong.
QString own_course_fault(const std::vector<std::uint8_t>& record);
