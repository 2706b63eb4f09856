/* wave_file.cpp: RIFF header reading. */
#include "platform/wave_file.h"

#include <QFile>
#include <algorithm>
#include <cstdint>

namespace {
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
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::uint32_t byte_rate = 0;
    std::uint16_t format = 0;
    // Walk the chunks: "fmt " gives the rate, "data" the length.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return std::nullopt;
        const std::uint32_t size = le32(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(size);
            if (fmt.size() < 16)
                return std::nullopt;
            format = le16(fmt.constData());
            byte_rate = le32(fmt.constData() + 8);
            if (size % 2 != 0)
                file.read(1);
        } else if (chunk.startsWith("data")) {
            if (format != 1 || byte_rate == 0)
                return std::nullopt; // only PCM plays
            const auto available = static_cast<std::uint64_t>(file.size() - file.pos());
            const std::uint64_t bytes = std::min<std::uint64_t>(size, available);
            return static_cast<int>(bytes * 1000 / byte_rate);
        } else if (!file.seek(file.pos() + size + (size % 2))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
