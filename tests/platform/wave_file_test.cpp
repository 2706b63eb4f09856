/* wave_file_test.cpp: the playing time of wave files, sound or damaged. */
#include "platform/wave_file.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Small helpers build wave files in memory, chunk by chunk, with sizes that may lie. A table of
// such files goes through wave_duration_ms, which must return the playing time in milliseconds or
// nothing. The device it reads from notes the largest read asked of it, so a claimed size of
// gigabytes shows up as a failed check even when the returned length is right.
QByteArray le32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The size in the header is separate from the body, so a chunk can claim more or less than it
// holds. No padding byte is added; a caller with an odd body adds its own.
QByteArray chunk(const char* id, std::uint32_t claimed_size, const QByteArray& body)
{
    return QByteArray(id, 4) + le32(claimed_size) + body;
}

// PCM, mono, 8 bits at the given byte rate.
QByteArray fmt_body(std::uint32_t byte_rate)
{
    // With one byte per sample the sample rate equals the byte rate, so the same number goes in
    // twice. The body comes to 16 bytes.
    QByteArray body;
    body += QByteArray::fromHex("0100" "0100") + le32(byte_rate) + le32(byte_rate) + QByteArray::fromHex("0100" "0800");
    return body;
}

QByteArray wave(const QByteArray& chunks)
{
    // The RIFF size also counts the four letters of "WAVE", hence the 4.
    return "RIFF" + le32(static_cast<std::uint32_t>(chunks.size() + 4)) + "WAVE" + chunks;
}

// A file in memory that remembers the largest read asked of it.
class t_watched_file final : public QBuffer {
public:
    qint64 largest_read = 0;

protected:
    qint64 readData(char* data, qint64 max_size) override
    {
        // Notes the size asked for, not the size delivered, since QBuffer hands over no more than
        // it holds.
        largest_read = std::max(largest_read, max_size);
        return QBuffer::readData(data, max_size);
    }
};

TEST(WaveFile, reads_its_length_from_the_headers_and_never_trusts_them_past_the_file)
{
    // 16,000 bytes at 8,000 a second play for 2,000 ms. A data chunk claiming 0xFFFFFFF0 bytes
    // counts as the 16,000 present, and a rate of 1 gives 2,000 ms as well, not 16,000,000. The
    // three-byte LIST chunk needs its padding byte, or the next chunk would be looked for one byte
    // early.
    const QByteArray samples(16000, '\x80');
    struct {
        const char* name;
        QByteArray file;
        std::optional<int> length;
    } cases[] = {
        {"a sound wave", wave(chunk("fmt ", 16, fmt_body(8000)) + chunk("data", 16000, samples)), 2000},
        {"other chunks first", wave(chunk("LIST", 3, "abc") + QByteArray(1, '\0') + chunk("fmt ", 16, fmt_body(8000))
                                    + chunk("data", 16000, samples)),
         2000},
        {"data claiming more than the file holds", wave(chunk("fmt ", 16, fmt_body(8000)) + chunk("data", 0xFFFFFFF0u, samples)),
         2000},
        {"a format chunk claiming gigabytes", wave(chunk("fmt ", 0xFFFFFFF7u, fmt_body(8000) + QByteArray(20, '\0'))),
         std::nullopt},
        {"an unknown chunk claiming gigabytes", wave(chunk("junk", 0xFFFFFFFFu, QByteArray(8, '\0'))), std::nullopt},
        {"a format chunk too short", wave(chunk("fmt ", 12, fmt_body(8000).left(12)) + chunk("data", 16000, samples)),
         std::nullopt},
        {"data before the format", wave(chunk("data", 16000, samples) + chunk("fmt ", 16, fmt_body(8000))), std::nullopt},
        {"no byte rate", wave(chunk("fmt ", 16, fmt_body(0)) + chunk("data", 16000, samples)), std::nullopt},
        // A rate below any real wave's counts as the lowest real one, so the length stays
        // within what the file could hold.
        {"a byte rate of one", wave(chunk("fmt ", 16, fmt_body(1)) + chunk("data", 16000, samples)), 2000},
        {"not a wave", QByteArray("RIFF\x04\0\0\0AVI ", 12), std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (auto& c : cases) {
        t_watched_file file;
        file.setData(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(wave_duration_ms(file), c.length) << c.name;
        // The floor of 16 KiB allows for buffered reads on files smaller than that.
        EXPECT_LE(file.largest_read, std::max<qint64>(c.file.size(), 16 * 1024)) << c.name;
    }
}
}
