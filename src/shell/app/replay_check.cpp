/* replay_check.cpp: reading, sailing and judging a replay file from the command line. */
#include "shell/app/replay_check.h"

#include "course_checksum.h"
#include "model/course_file.h"
#include "model/levels.h"
#include "model/out_of_race_cause.h"
#include "model/replay.h"
#include "platform/plain_file.h"
#include "records/replay_file.h"
#include "shell/game/courses.h"
#include "view/info_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The Racing Simulation's clock counts from the gun; the Arcade allowance runs down from the
// start line.
std::int32_t race_time(const t_race& race)
{
    // An Arcade race with 300 seconds allowed and 102 left on the clock gives 198; a simulation
    // clock at 198 is given as it stands.
    return race.game_mode == racing_simulation ? race.clock_seconds : race.time_allowed - race.clock_seconds;
}

// Gives nothing for a replay sailed without a fleet, so the caller can append the result to any
// finishing time. The leading blank is part of the text for the same reason.
QString place_words(const t_replay& replay)
{
    if (replay.fleet().empty())
        return {};
    const std::vector<t_standing> order = standings(replay.fleet(), replay.race());
    // The boat numbered 0 is the one whose place is told. Found at index 1 of four standings, it
    // reads " (2nd of 4)".
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i].number == 0) {
            const std::size_t place = i + 1;
            const char* suffix = place == 1 ? "st" : place == 2 ? "nd" : place == 3 ? "rd" : "th";
            return QStringLiteral(" (%1%2 of %3)").arg(place).arg(QLatin1String(suffix)).arg(order.size());
        }
    return {};
}

QString refused(const QString& path, const QString& why)
{
    return QStringLiteral("brenmarl: %1 cannot be replayed: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QString replay_outcome_words(const t_replay& replay)
{
    const t_race& race = replay.race();
    const QString time = clock_text(race_time(race));
    // The order of these tests decides the wording: a replay that was stopped is called stopped
    // before its race is looked at for a cause or a finish.
    if (replay.stopped())
        return QStringLiteral("stopped after %1").arg(time);
    if (race.out_cause)
        return QStringLiteral("out of the race after %1: %2").arg(time, out_cause_words(*race.out_cause));
    // Passing as many gates as there are legs is not yet a finish: with 5 legs, 5 gates passed is
    // unfinished and 6 is finished.
    if (race.gates_passed > race.leg_count)
        return QStringLiteral("finished in %1%2").arg(time, place_words(replay));
    return QStringLiteral("unfinished after %1").arg(time);
}

t_replay_check check_replay(const QString& path, const QString& data_dir)
{
    // The exit code starts at 2, so each early return below needs only its line; 0 or 1 is set
    // once the replay has been sailed.
    t_replay_check check;
    QFile file(path);
    if (const QString why = open_plain_file(file); !why.isEmpty()) {
        check.line = refused(path, why);
        return check;
    }
    // Asked before readAll, so that an oversized file is turned away without being loaded into
    // memory.
    if (file.size() > largest_replay_file) {
        check.line = refused(path, QStringLiteral("it is far larger than any replay"));
        return check;
    }
    const t_replay_read read = read_replay_bytes(file.readAll());
    if (!read.record) {
        check.line = refused(path, read.fault);
        return check;
    }

    // The two are joined as they are, so the separator must already be part of one of them.
    const QString courses_path = data_dir + course_file_name;
    QFile courses_file(courses_path);
    t_course_image courses;
    if (courses_file.open(QIODevice::ReadOnly)) {
        const QByteArray text = courses_file.readAll();
        courses = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    // The courses must match the checksum built into the program, since the replay is sailed again
    // on them and another layout would give another race.
    if (courses.length == 0 || !courses.fault.empty() || courses.sum() != course_checksum) {
        check.line = refused(path, QStringLiteral("the game's course file %1 is missing or damaged").arg(QDir::toNativeSeparators(courses_path)));
        return check;
    }
    // The record is tested against the courses before a t_replay is made of it.
    if (const std::string fault = replay_fault(*read.record, courses); !fault.empty()) {
        check.line = refused(path, QString::fromStdString(fault));
        return check;
    }

    t_replay replay(*read.record, courses);
    replay.run_to(replay.ticks());
    const t_race_start& start = read.record->start;
    const QString title = start.course.own_record.empty() ? level_title(start.level) : QString::fromStdString(start.course.own_title);
    // Both ends must agree. When neither does, the verdict names the start, for the end is only
    // judged once the start has matched.
    const bool exact = replay.start_matches() && replay.reached_recorded_end();
    const QString verdict = exact                    ? QStringLiteral("reached the recorded end exactly")
                            : !replay.start_matches() ? QStringLiteral("did NOT start as recorded")
                                                      : QStringLiteral("did NOT reach the recorded end");
    check.line = QStringLiteral("\"%1\" %2, %3: %4; %5")
                     .arg(title, QLatin1String(mode_name(start.game_mode)), QLatin1String(difficulty_name(start.difficulty)),
                          replay_outcome_words(replay), verdict);
    check.exit_code = exact ? 0 : 1;
    return check;
}
