/* ghosts.cpp: the best runs' tracks and their file.

   "ghosts.dat", all numbers unsigned and little-endian:
     "BMGH", version (16 bits, 1), number of tracks (16 bits, at most one per course and difficulty)
     per track: difficulty (8 bits, 0-2), course (8 bits, 1-70), time in seconds (16 bits, 1-7200),
                water width and height (16 bits each, from 1), number of points (16 bits, 1 to
                time + 2), the points as x, y (16 bits each, on the water), then a CRC-16
                (ISO 3309) of all the track's bytes before it. */
#include "records/ghosts.h"

#include "records/byte_fields.h"

#include <algorithm>

namespace {

constexpr char magic[4] = {'B', 'M', 'G', 'H'};
constexpr std::uint16_t version = 1;
constexpr qsizetype file_header_size = 8;
constexpr qsizetype track_fields_size = 8; // time, water, number of points
constexpr qsizetype track_header_size = 2 + track_fields_size;
constexpr qsizetype point_size = 4;
constexpr qsizetype checksum_size = 2;
constexpr int most_tracks = difficulties * courses;
constexpr qsizetype largest_file =
    file_header_size + most_tracks * (track_header_size + most_track_points * point_size + checksum_size);

bool on_water(const QPoint& p, const QSize& water)
{
    return p.x() >= 0 && p.y() >= 0 && p.x() <= water.width() && p.y() <= water.height();
}

} // namespace

void put_track(QByteArray& bytes, const t_ghost_track& track)
{
    put16(bytes, track.time);
    put16(bytes, track.water.width());
    put16(bytes, track.water.height());
    const auto n = std::min<std::size_t>(track.points.size(), most_track_points);
    put16(bytes, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) {
        put16(bytes, track.points[i].x());
        put16(bytes, track.points[i].y());
    }
}

std::optional<t_ghost_track> take_track(t_byte_reader& in)
{
    if (in.left() < track_fields_size)
        return std::nullopt;
    t_ghost_track track;
    track.time = in.u16();
    const int width = in.u16();
    track.water = QSize(width, in.u16());
    const int n = in.u16();
    if (n < 1 || n > most_track_points || in.left() < n * point_size)
        return std::nullopt;
    track.points.reserve(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        const int x = in.u16();
        track.points.emplace_back(x, in.u16());
    }
    return track;
}

bool sound_track(const t_ghost_track& track)
{
    const auto n = static_cast<std::int32_t>(track.points.size());
    return track.time >= 1 && track.time <= longest_race_seconds && n >= 1 && n <= track.time + 2
           && track.water.width() >= 1 && track.water.height() >= 1
           && std::all_of(track.points.begin(), track.points.end(),
                          [&](const QPoint& p) { return on_water(p, track.water); });
}

QByteArray ghosts_bytes(const t_ghost_tracks& tracks)
{
    QByteArray bytes(magic, sizeof magic);
    put16(bytes, version);
    int count = 0;
    for (const auto& difficulty : tracks)
        count += static_cast<int>(std::count_if(difficulty.begin(), difficulty.end(),
                                                [](const t_ghost_track& t) { return !t.empty(); }));
    put16(bytes, count);
    for (int d = 0; d < difficulties; ++d)
        for (int c = 1; c <= courses; ++c) {
            const t_ghost_track& track = tracks[static_cast<std::size_t>(d)][static_cast<std::size_t>(c - 1)];
            if (track.empty())
                continue;
            const qsizetype start = bytes.size();
            put8(bytes, d);
            put8(bytes, c);
            put_track(bytes, track);
            put16(bytes, checksum16(bytes, start, bytes.size() - start));
        }
    return bytes;
}

t_ghost_tracks read_ghosts_bytes(const QByteArray& bytes)
{
    t_ghost_tracks tracks{};
    if (bytes.size() > largest_file || bytes.size() < file_header_size || !bytes.startsWith(QByteArrayView(magic, 4)))
        return tracks;
    t_byte_reader in(bytes);
    for (int i = 0; i < 4; ++i)
        in.u8();
    if (in.u16() != version)
        return tracks;
    const int count = in.u16();
    if (count > most_tracks)
        return tracks;
    for (int i = 0; i < count; ++i) {
        // A track cut short or with an impossible length leaves no way to the next one.
        if (in.left() < track_header_size)
            break;
        const qsizetype start = in.pos();
        const int d = in.u8();
        const int c = in.u8();
        std::optional<t_ghost_track> track = take_track(in);
        if (!track || in.left() < checksum_size)
            break;
        const qsizetype length = in.pos() - start;
        if (in.u16() != checksum16(bytes, start, length))
            continue;
        if (d >= difficulties || c < 1 || c > courses || !sound_track(*track))
            continue;
        t_ghost_track& slot = tracks[static_cast<std::size_t>(d)][static_cast<std::size_t>(c - 1)];
        if (slot.empty()) // of two tracks for one course, the first is kept
            slot = std::move(*track);
    }
    return tracks;
}

void keep_tracks_of_best_times(t_ghost_tracks& tracks, const t_best_times& times)
{
    for (std::size_t d = 0; d < tracks.size(); ++d)
        for (std::size_t c = 0; c < tracks[d].size(); ++c)
            if (tracks[d][c].time != times[d][c][0].value)
                tracks[d][c] = {};
}

qsizetype largest_ghosts_file()
{
    return largest_file;
}
