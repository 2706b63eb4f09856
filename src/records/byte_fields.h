/* byte_fields.h: the little-endian fields of the game's binary files, written and read back;
   every read is checked by its caller against what is left before it is made. */
#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>

inline void put8(QByteArray& bytes, int value)
{
    bytes.append(static_cast<char>(value));
}

// A value outside 16 bits is written as the nearest that fits.
inline void put16(QByteArray& bytes, int value)
{
    const auto v = static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
    put8(bytes, v & 0xFF);
    put8(bytes, v >> 8);
}

// CRC-16 (ISO 3309) of a part of the bytes.
inline std::uint16_t checksum16(const QByteArray& bytes, qsizetype from, qsizetype length)
{
    return qChecksum(QByteArrayView(bytes).sliced(from, length));
}

class t_byte_reader {
public:
    explicit t_byte_reader(const QByteArray& bytes) : bytes_(bytes) {}
    qsizetype pos() const { return pos_; }
    qsizetype left() const { return bytes_.size() - pos_; }
    int u8() { return static_cast<std::uint8_t>(bytes_[pos_++]); }
    int u16()
    {
        const int low = u8();
        return low | (u8() << 8);
    }
    QByteArray take(qsizetype n)
    {
        const QByteArray part = bytes_.mid(pos_, n);
        pos_ += n;
        return part;
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
};
