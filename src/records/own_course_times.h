/* own_course_times.h: the best times and best runs of the player's own courses, each course
   known by its content (so a changed course starts afresh), and their file "mytimes.dat". */
#pragma once

#include "records/file_damage.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/record_changes.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <map>
#include <string>

struct t_course_times {
    std::array<t_best_time_list, difficulties> lists;
    std::array<t_ghost_track, difficulties> tracks; // the best time's run at each difficulty
    t_course_times();
    bool operator==(const t_course_times&) const = default;
};

// By the course's content key.
using t_own_course_times = std::map<std::string, t_course_times>;

inline const QString own_times_file_name = QStringLiteral("mytimes.dat");
// Far beyond what the game writes for a few hundred courses: a larger file is not read.
inline constexpr qsizetype largest_own_times_file = 64 * 1024 * 1024;

// Courses whose lists are all defaults are left out.
QByteArray own_times_bytes(const t_own_course_times& table);

struct t_own_times_read {
    t_own_course_times table;
    t_damage_list damage; // empty when the whole file was read
};
// Every course whose record is whole and sound; a damaged one is not there, and said.
t_own_times_read read_own_times_bytes(const QByteArray& bytes);

// A time placed on a course's list, or the list cleared; the course's key and the change's
// difficulty say which list (the change's course number is not used).
struct t_own_time_change {
    std::string key;
    t_best_time_change change;
};
void apply(t_own_course_times& table, const t_own_time_change& change);
