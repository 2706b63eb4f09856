/* submission.cpp: the replay read, checked and sailed again; what the client says of its own
   race (the summary, the digests it claims) counts for nothing until the sailing agrees. */
#include "server/submission.h"

#include "model/course_plan.h"
#include "model/daily_course.h"
#include "model/levels.h"
#include "model/race.h"
#include "model/replay.h"
#include "records/replay_file.h"
#include "server/daily_courses.h"

#include <QCryptographicHash>
#include <algorithm>

namespace {

t_judgement refused(int status, std::string reason)
{
    t_judgement judgement;
    judgement.status = status;
    judgement.reason = std::move(reason);
    return judgement;
}

// A player's course title as the boards show it: the file may hold any bytes there.
std::string shown_title(const std::string& title)
{
    QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).simplified();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    text = text.left(static_cast<qsizetype>(max_title_length));
    return text.isEmpty() ? std::string("A player's course") : text.toStdString();
}

const char* difficulty_word(t_difficulty difficulty)
{
    static const char* const words[] = {"easy", "medium", "hard"};
    return words[index_of(difficulty)];
}

} // namespace

std::string replay_digest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

std::string race_digest_of(const t_race_record& record)
{
    // What the client may write as it likes, the summary and the time it says it sailed, is
    // left out: the same race with another summary is the same race.
    t_race_record race = record;
    race.summary = {};
    race.recorded_at = 0;
    return replay_digest(replay_bytes(race));
}

t_race_board board_of(const t_race_start& start)
{
    const std::string difficulty = difficulty_word(start.difficulty);
    if (start.course.own_record.empty())
        return {std::to_string(start.level) + "/" + difficulty, level_title(start.level).toStdString()};
    const std::optional<t_course_plan> plan = own_course_plan(start.course);
    // On the day's board only when it is that day's race in all the day decides: its course,
    // its wind, and the first level's strength of wind, which the game sails it in. The day's
    // course is laid out only for a title that names a day.
    if (const std::optional<QDate> day = daily_race_day(start.course.own_title);
        day && plan && start.level == first_level) {
        const std::optional<t_daily_course> daily = recent_daily_course(*day);
        if (daily && start.conditions_seed == daily->wind_seed && *plan == daily->plan)
            return {"daily-" + day->toString(QStringLiteral("yyyy-MM-dd")).toStdString() + "/" + difficulty,
                    daily_race_title(*day).toStdString()};
    }
    return {"own-" + (plan ? content_key(*plan) : std::string("unknown")) + "/" + difficulty,
            shown_title(start.course.own_title)};
}

t_judgement judge_submission(const QByteArray& bytes, const t_course_image& shipped, bool demos_ranked)
{
    if (bytes.size() > largest_submission)
        return refused(http_too_large, "too large: no replay of a race is that long");
    const t_replay_read read = read_replay_bytes(bytes);
    if (!read.record)
        return refused(http_bad_request, "damaged: " + read.fault.toStdString());
    const t_race_record& record = *read.record;
    const t_race_start& start = record.start;
    if (start.game_mode != racing_simulation)
        return refused(http_unprocessable, "not a Racing Simulation race: only those have boards");
    if (start.demo && !demos_ranked)
        return refused(http_unprocessable, "a demo race: the game sailed it, not a player");
    if (const std::string fault = replay_fault(record, shipped); !fault.empty()) {
        const bool other_file = start.course.own_record.empty();
        return refused(http_unprocessable, (other_file ? "another courses file: " : "its own course is damaged: ") + fault);
    }

    t_replay replay(record, shipped);
    if (!replay.start_matches())
        return refused(http_unprocessable, "not the recorded start: the race does not begin as the file says");
    replay.run_to(replay.ticks());
    if (!replay.reached_recorded_end())
        return refused(http_unprocessable, "not the recorded end: sailed again, the race ends elsewhere");
    const t_race& race = replay.race();
    if (replay.stopped() || race.out_cause || race.gates_passed <= race.leg_count)
        return refused(http_unprocessable, "did not finish");

    t_accepted_run run;
    t_race_board board = board_of(start);
    run.board = std::move(board.key);
    run.course_title = std::move(board.title);
    run.seconds = race.clock_seconds;
    const auto gun = std::find_if(record.marks.begin(), record.marks.end(),
                                  [](const t_race_mark& mark) { return mark.kind == t_race_mark_kind::cannon; });
    run.ticks = replay.tick() - (gun == record.marks.end() ? 0 : gun->tick);
    run.digest = race_digest_of(record);
    t_judgement judgement;
    judgement.run = std::move(run);
    return judgement;
}
