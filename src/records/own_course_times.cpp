/* own_course_times.cpp: the own courses' records and their file.

   "mytimes.dat", all numbers unsigned and little-endian:
     "BMMT", version (16 bits, 1), number of courses (16 bits)
     per course: the key's length (8 bits, 1-64) and its bytes; at each difficulty the three
                 best times as the name's length (8 bits) and UTF-8 bytes, then the time in
                 seconds (16 bits, from 1); the number of tracks (8 bits, 0-3), each as its
                 difficulty (8 bits) and the ghosts' file's track fields; then a CRC-16
                 (ISO 3309) of all the course's bytes before it. */
#include "records/own_course_times.h"

#include "records/byte_fields.h"

namespace {

constexpr char magic[4] = {'B', 'M', 'M', 'T'};
constexpr std::uint16_t version = 1;
constexpr qsizetype file_header_size = 8;
constexpr int longest_key = 64;
constexpr qsizetype checksum_size = 2;

void put_bytes(QByteArray& bytes, const QByteArray& part)
{
    const QByteArray kept = part.left(255);
    put8(bytes, static_cast<int>(kept.size()));
    bytes.append(kept);
}

// Nothing when the bytes end first.
std::optional<QByteArray> take_bytes(t_byte_reader& in)
{
    if (in.left() < 1)
        return std::nullopt;
    const int n = in.u8();
    if (in.left() < n)
        return std::nullopt;
    return in.take(n);
}

bool all_defaults(const t_course_times& times)
{
    return times == t_course_times{};
}

void put_course(QByteArray& bytes, const std::string& key, const t_course_times& times)
{
    const qsizetype start = bytes.size();
    put_bytes(bytes, QByteArray::fromStdString(key));
    for (const t_best_time_list& list : times.lists)
        for (const t_hi_score& entry : list) {
            put_bytes(bytes, entry.name.toUtf8());
            put16(bytes, entry.value);
        }
    int tracks = 0;
    for (int d = 0; d < difficulties; ++d)
        tracks += times.tracks[static_cast<std::size_t>(d)].empty() ? 0 : 1;
    put8(bytes, tracks);
    for (int d = 0; d < difficulties; ++d)
        if (!times.tracks[static_cast<std::size_t>(d)].empty()) {
            put8(bytes, d);
            put_track(bytes, times.tracks[static_cast<std::size_t>(d)]);
        }
    put16(bytes, checksum16(bytes, start, bytes.size() - start));
}

// A course's record read in full (nothing: the bytes end first, so no course after it can be
// found either); sound says whether it may be kept.
struct t_course_read {
    std::string key;
    t_course_times times;
    bool sound = true;
};

std::optional<t_course_read> take_course(const QByteArray& bytes, t_byte_reader& in)
{
    const qsizetype start = in.pos();
    t_course_read course;
    const std::optional<QByteArray> key = take_bytes(in);
    if (!key)
        return std::nullopt;
    course.key = key->toStdString();
    course.sound = !key->isEmpty() && key->size() <= longest_key;
    for (t_best_time_list& list : course.times.lists)
        for (t_hi_score& entry : list) {
            const std::optional<QByteArray> name = take_bytes(in);
            if (!name || in.left() < 2)
                return std::nullopt;
            entry = {QString::fromUtf8(*name), in.u16()};
            course.sound = course.sound && entry.value >= 1;
        }
    if (in.left() < 1)
        return std::nullopt;
    const int tracks = in.u8();
    for (int i = 0; i < tracks; ++i) {
        if (in.left() < 1)
            return std::nullopt;
        const int d = in.u8();
        std::optional<t_ghost_track> track = take_track(in);
        if (!track)
            return std::nullopt;
        if (d >= difficulties || !sound_track(*track)) {
            course.sound = false;
            continue;
        }
        course.times.tracks[static_cast<std::size_t>(d)] = std::move(*track);
    }
    if (in.left() < checksum_size)
        return std::nullopt;
    const qsizetype length = in.pos() - start;
    course.sound = in.u16() == checksum16(bytes, start, length) && course.sound;
    // A track stays only with the best time it was sailed in.
    for (int d = 0; d < difficulties; ++d) {
        t_ghost_track& track = course.times.tracks[static_cast<std::size_t>(d)];
        if (track.time != course.times.lists[static_cast<std::size_t>(d)][0].value)
            track = {};
    }
    return course;
}

t_damage damaged_course(int number)
{
    return {0, QStringLiteral("the records of its course no. %1 could not be read").arg(number)};
}

} // namespace

t_course_times::t_course_times()
{
    for (t_best_time_list& list : lists)
        reset_best_time_list(list);
}

QByteArray own_times_bytes(const t_own_course_times& table)
{
    QByteArray bytes(magic, sizeof magic);
    put16(bytes, version);
    int count = 0;
    for (const auto& [key, times] : table)
        count += all_defaults(times) ? 0 : 1;
    put16(bytes, count);
    for (const auto& [key, times] : table)
        if (!all_defaults(times))
            put_course(bytes, key, times);
    return bytes;
}

t_own_times_read read_own_times_bytes(const QByteArray& bytes)
{
    t_own_times_read read;
    if (bytes.isEmpty())
        return read;
    if (bytes.size() > largest_own_times_file || bytes.size() < file_header_size
        || !bytes.startsWith(QByteArrayView(magic, 4))) {
        read.damage.push_back({0, QStringLiteral("it is not a file of course records the game knows")});
        return read;
    }
    t_byte_reader in(bytes);
    in.take(4);
    if (in.u16() != version) {
        read.damage.push_back({0, QStringLiteral("it was written by another version of the game")});
        return read;
    }
    const int count = in.u16();
    for (int i = 1; i <= count; ++i) {
        std::optional<t_course_read> course = take_course(bytes, in);
        if (!course) {
            read.damage.push_back({0, QStringLiteral("it ends before the records of its course no. %1").arg(i)});
            return read;
        }
        if (course->sound)
            read.table.try_emplace(course->key, std::move(course->times));
        else
            read.damage.push_back(damaged_course(i));
    }
    if (in.left() > 0)
        read.damage.push_back({0, QStringLiteral("more follows its last course's records")});
    return read;
}

void apply(t_own_course_times& table, const t_own_time_change& change)
{
    const int d = change.change.difficulty;
    if (d < 0 || d >= difficulties || change.key.empty())
        return;
    t_course_times& times = table[change.key];
    apply(times.lists[static_cast<std::size_t>(d)], times.tracks[static_cast<std::size_t>(d)], change.change);
}
