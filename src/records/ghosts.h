/* ghosts.h: the track sailed for each best time of the Racing Simulation, by difficulty and
   course, and their file "ghosts.dat" beside "times.dat". */
#pragma once

#include "records/hi_scores.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class t_byte_reader;

// The Racing Simulation's clock never passes this; a longer track belongs to no time.
inline constexpr std::int32_t longest_race_seconds = 7200;
// A position at every second of the clock from the gun, then where the boat finished.
inline constexpr int most_track_points = longest_race_seconds + 2;

struct t_ghost_track {
    std::int32_t time = 0; // the best time it was sailed in; 0 for no track
    QSize water;           // the water it was sailed on, in pixels
    std::vector<QPoint> points;
    bool empty() const { return points.empty(); }
    bool operator==(const t_ghost_track&) const = default;
};

using t_ghost_tracks = std::array<std::array<t_ghost_track, courses>, difficulties>;

inline const QString ghosts_file_name = QStringLiteral("ghosts.dat");

// The largest file that can hold every track: a larger one is not read.
qsizetype largest_ghosts_file();
// The file's bytes, every track that is not empty in it.
QByteArray ghosts_bytes(const t_ghost_tracks& tracks);
// Whatever sound tracks the bytes hold; a damaged track, or a damaged file, is simply not there.
t_ghost_tracks read_ghosts_bytes(const QByteArray& bytes);
// A track's own fields, as every file of tracks writes them: its time, its water and its points.
void put_track(QByteArray& bytes, const t_ghost_track& track);
// Nothing when the bytes end before the track does, or give it an impossible length.
std::optional<t_ghost_track> take_track(t_byte_reader& in);
// A time the clock can show, a point a second at most, every point on its water.
bool sound_track(const t_ghost_track& track);

// Forgets each track that is not of the best time now in the table for its course and difficulty.
void keep_tracks_of_best_times(t_ghost_tracks& tracks, const t_best_times& times);

