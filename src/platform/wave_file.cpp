/* wave_file.cpp: RIFF header reading. */
#include "platform/wave_file.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
constexpr qint64 fmt_size = 16; // the part of the format chunk that every wave has
// 8000 samples a second of 8-bit mono, the least that any real wave plays at; a header
// claiming less would make a short file last for ages.
constexpr std::uint32_t lowest_byte_rate = 8000;

std::uint32_t le32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}
std::uint16_t le16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}
}

std::optional<int> wave_duration_ms(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return wave_duration_ms(file);
}

std::optional<int> wave_duration_ms(QIODevice& file)
{
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byte_rate = 0;
    std::uint16_t format = 0;
    // Walk the chunks: "fmt " gives the rate, "data" the length. A damaged header may claim
    // any size, so sizes are weighed against what the file really holds, and nothing is read
    // beyond the few bytes needed.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return std::nullopt;
        const std::uint32_t size = le32(chunk.constData() + 4);
        const std::int64_t body = file.pos();
        const auto left = static_cast<std::uint64_t>(std::max<std::int64_t>(0, file.size() - body));
        if (chunk.startsWith("fmt ")) {
            if (size < fmt_size || size > left)
                return std::nullopt;
            const QByteArray fmt = file.read(fmt_size);
            if (fmt.size() < fmt_size)
                return std::nullopt;
            format = le16(fmt.constData());
            byte_rate = le32(fmt.constData() + 8);
        } else if (chunk.startsWith("data")) {
            if (format != 1 || byte_rate == 0)
                return std::nullopt; // only PCM plays
            const std::uint64_t bytes = std::min<std::uint64_t>(size, left);
            const std::uint64_t ms = bytes * 1000 / std::max(byte_rate, lowest_byte_rate);
            return static_cast<int>(std::min<std::uint64_t>(ms, std::numeric_limits<int>::max()));
        } else if (size > left) {
            return std::nullopt;
        }
        if (!file.seek(body + size + (size % 2)))
            return std::nullopt;
    }
    return std::nullopt;
}
