/* forgeries_test.cpp: replays made to cheat the boards, each refused with its reason or ranked
   at the time the server's own sailing gives, and copies of a run told from new races. */
#include "running_server.h"
#include "sailed_races.h"

#include "model/daily_course.h"
#include "model/replay.h"
#include "records/replay_file.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Sails real races, changes one thing in a copy of each record and posts it, expecting either a
// refusal with its reason or the time that replaying the honest record gives. Posts under one name
// carry one token, so a name stands for a sailor throughout. In the copying test Ann's run must be
// on the board before the variants are sent, since they are judged against it. The last test needs
// no server: it hands the replay straight to the judging function together with the day to judge
// it on.
const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

t_race_record sailed(const t_race_order& order)
{
    // A race that fails or does not finish is reported by EXPECT, which does not stop the test;
    // the caller then carries on with an empty record.
    const std::optional<t_race_record> record = sailed_race(shipped(), order);
    EXPECT_TRUE(record && record->summary.end == t_race_end_kind::finished);
    return record.value_or(t_race_record{});
}

httplib::Result send(const t_running_server& server, const t_race_record& record, const std::string& name)
{
    // The token is built from the name, so "Ann" has the token that the board lookup in the
    // copying test passes by hand.
    const httplib::Headers headers{{"X-Brenmarl-Name", name}, {"X-Brenmarl-Token", name + "-token-0123456789abcdef"}};
    return server.client().Post("/api/races", headers, replay_bytes(record).toStdString(), "application/octet-stream");
}

std::vector<std::uint8_t> record_of(const t_course_plan& plan)
{
    const t_course_image image = image_of(plan);
    return {image.data.begin(), image.data.begin() + static_cast<std::ptrdiff_t>(image.length)};
}

std::int32_t honest_seconds(const t_race_record& record)
{
    // The time comes from sailing the record to its last tick, not from its summary, so it can be
    // compared with the server's own result.
    t_replay replay(record, shipped());
    replay.run_to(replay.ticks());
    return replay.race().clock_seconds;
}

// The record with its marks in place of those it had.
t_race_record with_marks(t_race_record record, std::vector<t_race_mark> marks)
{
    record.marks = std::move(marks);
    return record;
}

TEST(Forgeries, the_clock_the_draws_and_the_rules_are_the_servers_own)
{
    const t_race_record good = sailed({.level = 2, .difficulty = medium, .seed = 21});
    const std::int32_t seconds = honest_seconds(good);
    const auto ticks = static_cast<std::int64_t>(good.tick_times.size());

    // At four ticks to the second, a mark on every second tick claims a clock second each half
    // second. The race is still accepted with its honest time, so the marks do not drive the
    // clock.
    std::vector<t_race_mark> fast_clock; // a second every other tick
    for (std::int64_t t = 0; t < ticks; t += 2)
        fast_clock.push_back({t_race_mark_kind::clock_second, t, {}});
    std::vector<t_race_mark> early_cannon{{t_race_mark_kind::cannon, 4, {}}};
    t_race_record slow_ticks = good;
    // The first tick keeps its time and the others follow at 2000 apart, so the spacing is the
    // only thing wrong.
    for (std::size_t i = 0; i < slow_ticks.tick_times.size(); ++i)
        slow_ticks.tick_times[i] = good.tick_times[0] + static_cast<std::int64_t>(i) * 2000;
    t_race_record more_draws = good;
    more_draws.draws_before_first_tick += 7;
    t_race_record early_clock = good;
    // Every tick moves by the same amount, putting the first at 1000 and keeping the spacing. The
    // offset is read from the untouched record, as it would change after the first step if read
    // from the one being shifted.
    for (std::int64_t& time : early_clock.tick_times)
        time -= good.tick_times[0] - 1000;
    t_race_record old_rules = good;
    old_rules.rules = 1;
    t_race_record autopilot = sailed({.level = 2, .difficulty = medium, .seed = 22, .by_the_autopilot = true});
    const t_race_record other_wind = sailed({.level = 2, .difficulty = medium, .seed = 23, .conditions_seed = 4242});
    // The same sailing as the autopilot record with only the demo flag turned on, which gives a
    // different reason for refusal.
    t_race_record demo_flag = autopilot;
    demo_flag.start.demo = true;

    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // The order counts: the first case puts the race on the board (201), and the second is the
    // same race with other marks, so it is answered 200 as a run already there.
    struct {
        const char* what;
        t_race_record record;
        int status;
        std::string reason; // the start of the error's line
    } cases[] = {
        {"clock marks of a second every other tick", with_marks(good, fast_clock), 201, ""},
        {"a cannon in the first second", with_marks(good, early_cannon), 200, ""},
        {"ticks two seconds apart", slow_ticks, 422, "not a race of the game: its ticks are not a quarter of a second apart"},
        {"more draws before the first tick", more_draws, 422, "not the recorded start"},
        {"a first tick before the wind's timing settles", early_clock, 422, "not a race of the game: its first tick comes too early"},
        {"another version of the rules", old_rules, 422, "sailed under rules 1; this server sails 2"},
        {"another wind than the board's", other_wind, 422, "sailed in other conditions"},
        {"the autopilot, flagged as a player's", autopilot, 422, "sailed by the game's autopilot"},
        {"the autopilot, flagged as the demo", demo_flag, 422, "a demo race"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const httplib::Result res = send(server, c.record, "Ann");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).object();
        if (c.status >= 400) {
            EXPECT_TRUE(answer.value("error").toString().toStdString().starts_with(c.reason)) << res->body;
        } else {
            // The accepted cases carry altered marks, yet must show the seconds of the unaltered
            // record.
            EXPECT_EQ(answer.value("seconds").toInt(), seconds) << "the clock is the ticks'";
        }
    }
    EXPECT_EQ(server.store().board("2/medium").sailors, 1);
}

TEST(Forgeries, a_run_is_the_race_as_sailed_and_a_copy_of_anothers_is_refused)
{
    // No difficulty is given, and the run lands on the board "3/easy" looked up at the end.
    const t_race_record ann = sailed({.level = 3, .seed = 31});
    t_race_record paused = ann; // a pause and its resume, which change nothing of the race
    paused.marks.push_back({t_race_mark_kind::pause, 100, {}});
    paused.marks.push_back({t_race_mark_kind::resume, 100, {}});
    // The two marks were added at the back though they belong at tick 100; sorting by tick puts
    // them among the others.
    std::sort(paused.marks.begin(), paused.marks.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    t_race_record idle_helm = ann; // the helm set to what it was, between two changes
    // Finds the first helm change with at least one free tick before the next: changes at ticks 10
    // and 12 leave 11 free, and the helm of tick 10 is set again there.
    const auto gap = std::adjacent_find(idle_helm.helm.begin(), idle_helm.helm.end(),
                                        [](const auto& a, const auto& b) { return b.tick - a.tick >= 2; });
    // Without such a gap the iterator is the end, and inserting after it would be undefined.
    ASSERT_NE(gap, idle_helm.helm.end());
    idle_helm.helm.insert(gap + 1, {gap->tick + 1, gap->helm});
    t_race_record other_fields = ann; // what the race ignores
    // A day later in milliseconds, and a summary claiming a clock of one second. Neither makes it
    // a different run.
    other_fields.recorded_at += 86'400'000;
    other_fields.summary.clock_seconds = 1;
    // Sixty ticks are 15 seconds at four ticks to the second. With the same seed, this race and
    // Ann's first differ only by a tap near the end.
    const std::int64_t near_the_end = static_cast<std::int64_t>(ann.tick_times.size()) - 60;
    const t_race_record last_tap = sailed({.level = 3, .seed = 31, .tap_at_tick = near_the_end});
    const t_race_record anns_next = sailed({.level = 3, .seed = 32});
    const t_race_record bobs_own = sailed({.level = 3, .seed = 33});

    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    ASSERT_EQ(send(server, ann, "Ann")->status, 201);
    // One variant can be judged differently by sender. Bob's changed last tap is refused as a copy
    // of Ann's run, while from Ann it is a new run (201); her pause pair alters nothing and gets
    // 200.
    struct {
        const char* what;
        const t_race_record& record;
        std::string name;
        int status;
        std::string reason;
    } cases[] = {
        {"a pause pair added, by Bob", paused, "Bob", 409, "a copy of Ann's run"},
        {"a pause pair added, by Ann", paused, "Ann", 200, ""},
        {"the helm set to what it was, by Bob", idle_helm, "Bob", 409, "a copy of Ann's run"},
        {"fields the race ignores, by Bob", other_fields, "Bob", 409, "a copy of Ann's run"},
        {"the last tap changed, by Bob", last_tap, "Bob", 409, "a copy of Ann's run"},
        {"the last tap changed, by Ann", last_tap, "Ann", 201, ""},
        {"a new race of Ann's", anns_next, "Ann", 201, ""},
        {"Bob's own race on the same course", bobs_own, "Bob", 201, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const httplib::Result res = send(server, c.record, c.name);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        if (c.status >= 400) {
            EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).object().value("error").toString().toStdString(),
                      c.reason);
        }
    }
    // Ann's three races and Bob's own: two sailors, nothing of the copies.
    const t_leaderboard board = server.store().board("3/easy", "Ann-token-0123456789abcdef");
    EXPECT_EQ(board.sailors, 2);
    ASSERT_TRUE(board.own);
    EXPECT_EQ(board.own->runs, 3);
}

TEST(Forgeries, a_daily_race_is_taken_from_its_day_for_a_week_and_a_day)
{
    // Judged on a day of its own: the race of 2026-12-10 sent from days before and after it.
    const QDate day(2026, 12, 10);
    const std::optional<t_daily_course> daily = daily_course_of(day);
    ASSERT_TRUE(daily);
    t_race_record record = sailed({.difficulty = medium, .seed = 41, .own_record = record_of(daily->plan),
                                   .own_title = daily_race_title(day).toStdString(), .conditions_seed = daily->wind_seed});
    const QByteArray bytes = replay_bytes(record);
    // Both edges are tried on each side: with the race of 10 December, the 9th is too early, the
    // 10th and the 17th are accepted, and the 18th is too late.
    struct {
        QDate today;
        std::string reason;
    } cases[] = {
        {day.addDays(-1), "a daily race of a day still to come (2026-12-10)"},
        {day, ""},
        {day.addDays(7), ""},
        {day.addDays(8), "a daily race of a day the boards no longer take (2026-12-10)"},
    };
    for (const auto& c : cases) {
        // The day is passed in, so the result does not depend on when the test runs.
        const t_judgement judgement = judge_submission(bytes, shipped(), false, c.today);
        EXPECT_EQ(judgement.reason, c.reason) << c.today.toString(Qt::ISODate).toStdString();
        // A judgement holds a run exactly when its reason is empty.
        EXPECT_EQ(judgement.run.has_value(), c.reason.empty());
    }
}

} // namespace
