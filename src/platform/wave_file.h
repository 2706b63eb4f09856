/* wave_file.h: what the sound player needs to know of a wave file before it plays it. */
#pragma once

#include <QString>
#include <optional>

class QIODevice;

// Playing time of a PCM wave file, or nothing when the file is missing or not a wave file.
std::optional<int> wave_duration_ms(const QString& path);
// The same for a wave file already open for reading.
std::optional<int> wave_duration_ms(QIODevice& file);
