/* submission.cpp: the replay read, checked and sailed again; what the client says of its own
   race (the summary, the digests it claims) counts for nothing until the sailing agrees. */
#include "server/submission.h"

#include "model/course_plan.h"
#include "model/daily_course.h"
#include "model/levels.h"
#include "model/race.h"
#include "model/race_board.h"
#include "model/replay.h"
#include "model/autopilot_likeness.h"
#include "model/run_identity.h"
#include "model/wind.h"
#include "records/replay_file.h"
#include "server/daily_courses.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <algorithm>

namespace {

// Judges a replay sent as bytes: it is refused with a status and a reason, or becomes a run ready
// for a board. The checks on the file's own statements come first, and the race is sailed again
// only when they pass. The sailing must then begin and end as recorded and finish the course. The
// run's time, ticks and digest are taken from the race as sailed here.
t_judgement refused(int status, std::string reason)
{
    t_judgement judgement;
    judgement.status = status;
    judgement.reason = std::move(reason);
    return judgement;
}

} // namespace

std::string replay_digest(const QByteArray& bytes)
{
    // The SHA-256 of the file's bytes as 64 hex digits. It changes with any byte of the file,
    // unlike the run's digest, which is made from the sailing.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

namespace {

// A daily race is taken from its day on for the week the game offers it, and a day more for a
// race finished late on the last day and sent after midnight.
constexpr int daily_days_taken = daily_days_offered + 1;

// Gives an empty text when there is nothing against the race, which includes every race that is
// not a daily one.
std::string daily_fault(const t_race_start& start, QDate today)
{
    const std::optional<QDate> day = daily_race_day(start.course.own_title);
    if (!day || start.course.own_record.empty())
        return {};
    if (*day > today)
        return "a daily race of a day still to come (" + day->toString(Qt::ISODate).toStdString() + ")";
    // The race's own day counts as 0, so days 0 to daily_days_taken - 1 are accepted.
    if (day->daysTo(today) >= daily_days_taken)
        return "a daily race of a day the boards no longer take (" + day->toString(Qt::ISODate).toStdString() + ")";
    return {};
}

} // namespace

t_judgement judge_submission(const QByteArray& bytes, const t_course_image& shipped, bool demos_ranked, QDate today)
{
    // Checked before parsing, so that an oversized body costs no reading.
    if (bytes.size() > largest_submission)
        return refused(http_too_large, "too large: no replay of a race is that long");
    const t_replay_read read = read_replay_bytes(bytes);
    if (!read.record)
        return refused(http_bad_request, "damaged: " + read.fault.toStdString());
    const t_race_record& record = *read.record;
    const t_race_start& start = record.start;
    // Older and newer rules are both refused, as the race can be sailed again only under the rules
    // built in here.
    if (record.rules != rules_version)
        return refused(http_unprocessable, "sailed under rules " + std::to_string(record.rules) + "; this server sails "
                                               + std::to_string(rules_version));
    if (start.game_mode != racing_simulation)
        return refused(http_unprocessable, "not a Racing Simulation race: only those have boards");
    if (start.demo && !demos_ranked)
        return refused(http_unprocessable, "a demo race: the game sailed it, not a player");
    // An invalid date stands for today in UTC; a valid one lets the caller fix the day.
    if (const std::string fault = daily_fault(start, today.isValid() ? today : QDateTime::currentDateTimeUtc().date());
        !fault.empty())
        return refused(http_unprocessable, fault);
    if (const std::string fault = replay_fault(record, shipped); !fault.empty()) {
        // The kind of refusal is chosen by the opening words of replay_fault's message, so that
        // wording and this test must change together. A race with a course of its own never counts
        // as one from another courses file.
        const bool other_file = start.course.own_record.empty() && fault.starts_with("it was sailed on other courses");
        return refused(http_unprocessable, (other_file ? "another courses file: " : "not a race of the game: ") + fault);
    }
    // Before this on the game's clock the wind's timing would start otherwise: a race's own
    // clock is no lever on its wind.
    if (record.tick_times.empty() || record.tick_times.front() <= wind_timing_settles_ms)
        return refused(http_unprocessable, "not a race of the game: its first tick comes too early on the game's clock");

    // The board is worked out from the race's start, and its seed must match the recorded one, so
    // that nobody can pick a kinder wind.
    t_race_board board = race_board_of(start, recent_daily_course);
    if (start.conditions_seed != board.conditions_seed)
        return refused(http_unprocessable, "sailed in other conditions: every run of a board is sailed in the board's own wind");

    t_replay replay(record, shipped);
    // Has to come before the first step, while the race still stands at its start.
    if (!replay.start_matches())
        return refused(http_unprocessable, "not the recorded start: the race does not begin as the file says");
    t_run_identity_maker identity;
    t_race_events events;
    std::optional<std::int64_t> gun;
    // Each tick feeds the identity maker, and the first tick at which the cannon has fired is kept
    // as the gun.
    while (replay.step(events)) {
        identity.tick(replay.race());
        if (!gun && replay.race().cannon_fired)
            gun = replay.tick();
    }
    if (!replay.reached_recorded_end())
        return refused(http_unprocessable, "not the recorded end: sailed again, the race ends elsewhere");
    const t_race& race = replay.race();
    // Finishing takes one gate more than there are legs: with 5 legs, 5 gates passed is refused
    // and 6 is enough.
    if (replay.stopped() || race.out_cause || race.gates_passed <= race.leg_count)
        return refused(http_unprocessable, "did not finish");
    // Left until the race has passed all the other checks; a server that ranks demos skips it,
    // since the autopilot is welcome there.
    if (!demos_ranked && sailed_by_autopilot(record, shipped))
        return refused(http_unprocessable, "sailed by the game's autopilot: its helm is the autopilot's, tick by tick");

    t_accepted_run run;
    run.board = std::move(board.key);
    run.course_title = std::move(board.title);
    run.seconds = race.clock_seconds;
    // Counted from the gun: a gun at tick 600 and an end at tick 4600 give 4000.
    run.ticks = replay.tick() - gun.value_or(0);
    t_run_identity sailed = identity.made();
    run.digest = std::move(sailed.sailed);
    run.helm_blocks = std::move(sailed.helm_blocks);
    run.rules = record.rules;
    t_judgement judgement;
    judgement.run = std::move(run);
    return judgement;
}
