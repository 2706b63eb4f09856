/* daily_races_test.cpp: the day's race sent as the game sails it goes on the day's board, and
   nothing else does; the days' courses kept for the server's threads. */
#include "running_server.h"
#include "sailed_races.h"

#include "model/daily_course.h"
#include "model/race_board.h"
#include "records/replay_file.h"
#include "server/daily_courses.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Sails the day's course with the autopilot, posts the replay to a running server and checks which
// board takes it, or why none does. A helper turns course, title and wind into replay bytes, and
// another posts them under a name and token made from a sailor's number. Runs stay on the server
// between posts, so the counts the board test expects depend on the order of its cases. The last
// test leaves HTTP aside and has threads share a small store of laid-out days, counting how often
// a day is laid out.
const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

QJsonObject json_of(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

std::vector<std::uint8_t> record_of(const t_course_plan& plan)
{
    // The image's buffer can be longer than its content, so only the first length bytes make the
    // record.
    const t_course_image image = image_of(plan);
    return {image.data.begin(), image.data.begin() + static_cast<std::ptrdiff_t>(image.length)};
}

// The day's course sailed by the autopilot as the game races it: the day's title and wind,
// or whatever a player put in their place.
QByteArray daily_race_sent(const t_daily_course& daily, std::uint32_t seed, const std::string& title,
                           std::uint32_t wind_seed)
{
    // The course bytes always come from the daily plan, while title and wind come from the caller.
    // A case can thus change either one and leave the course as it was.
    const std::optional<t_race_record> record =
        sailed_race(shipped(), {.difficulty = medium, .seed = seed, .own_record = record_of(daily.plan), .own_title = title,
                                .conditions_seed = wind_seed});
    // No record and an unfinished race both come back as an empty array. The cases check for that
    // before posting, so an autopilot that fails is not mistaken for a refusal by the server.
    return record && record->summary.end == t_race_end_kind::finished ? replay_bytes(*record) : QByteArray();
}

std::string token_of(std::uint32_t sailor)
{
    // The same number gives the same token each time, which is how a later request is known to
    // come from an earlier sailor.
    return "token-of-sailor-" + std::to_string(sailor);
}

httplib::Result send(const t_running_server& server, const QByteArray& replay, std::uint32_t sailor)
{
    const httplib::Headers headers{{"X-Brenmarl-Name", "Sailor " + std::to_string(sailor)}, {"X-Brenmarl-Token", token_of(sailor)}};
    return server.client().Post("/api/races", headers, replay.toStdString(), "application/octet-stream");
}

TEST(DailyRaces, a_title_names_a_day_only_as_the_game_writes_it)
{
    const QDate day(2026, 12, 18);
    EXPECT_EQ(daily_race_title(day), QStringLiteral("Daily Race 2026-12-18"));
    EXPECT_EQ(daily_race_day("Daily Race 2026-12-18"), day);
    EXPECT_EQ(daily_race_day("Daily Race 2024-02-29"), QDate(2024, 2, 29));
    // Each title misses the written form in some small way: a date not in the calendar, a stray
    // space, sign or newline, another case or separator, a digit too few, or no date at all. The
    // leap day above is accepted because 2024 has one.
    for (const char* title : {"Daily Race 2026-02-30", "Daily Race 2026-12-18 ", " Daily Race 2026-12-18", "daily race 2026-12-18",
                              "Daily Race 2026-12-8", "Daily Race 2026/12/18", "Daily Race +2026-12-18", "Daily Race 26-12-18",
                              "Daily Race 2026-12-18\n", "Daily Race ", "Daily Race", ""})
        EXPECT_FALSE(daily_race_day(title)) << title;
}

TEST(DailyRaces, the_days_race_goes_on_its_days_board_and_a_changed_one_on_its_own_courses_board_in_its_wind)
{
    // Yesterday's, by UTC: a day the boards take, whose next day has begun too.
    const QDate day = QDateTime::currentDateTimeUtc().date().addDays(-1);
    const std::string date = day.toString(Qt::ISODate).toStdString();
    const std::optional<t_daily_course> daily = daily_course_of(day);
    ASSERT_TRUE(daily);
    const std::string title = daily_race_title(day).toStdString();
    EXPECT_EQ(daily->plan.title, title);

    const QDate next_day = day.addDays(1);
    // The next day's wind must differ from this day's, or the cases that borrow the next day's
    // title and wind would not differ from each other.
    const std::optional<t_daily_course> next_daily = daily_course_of(next_day);
    ASSERT_TRUE(next_daily);
    ASSERT_NE(next_daily->wind_seed, daily->wind_seed);
    const std::string days_board = "daily-" + date + "/medium";
    // Changed, it is a course of the player's own, whatever its title says, with the wind of
    // that board.
    t_race_start own_start;
    // A start is enough to work out a board's key and wind; nothing is sailed here. The title has
    // a small r in "race", so it is not a daily title, though the course is the same.
    own_start.difficulty = medium;
    own_start.course.own_record = record_of(daily->plan);
    own_start.course.own_title = "Daily race " + date;
    const t_race_board own_board = race_board_of(own_start);
    ASSERT_EQ(own_board.key, "own-" + content_key(daily->plan) + "/medium");
    const std::string other_wind = "sailed in other conditions";
    // With the limit at 0, the posts below follow one another at once and none is turned away for
    // coming too often.
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // The cases share one server and run in order: the second player finds the first already on
    // the board and makes the count 2. A count of 0 marks a refusal, and then board holds the
    // start of the error instead of a key.
    struct {
        const char* what;
        std::uint32_t seed;
        std::string title;
        std::uint32_t wind_seed;
        std::string board;   // where it goes, or the start of why not
        std::int64_t count;  // on the board, with this run
    } cases[] = {
        {"the day's race", 1, title, daily->wind_seed, days_board, 1},
        {"another player's", 2, title, daily->wind_seed, days_board, 2},
        {"in another wind", 3, title, daily->wind_seed + 1, other_wind, 0},
        {"titled as the next day", 4, daily_race_title(next_day).toStdString(), daily->wind_seed, other_wind, 0},
        {"with the next day's title and wind", 5, daily_race_title(next_day).toStdString(), next_daily->wind_seed, other_wind, 0},
        {"titled in other words", 8, own_start.course.own_title, daily->wind_seed, other_wind, 0},
        {"titled in other words, in its own board's wind", 8, own_start.course.own_title, own_board.conditions_seed, own_board.key, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The seed also serves as the sailor's number, so cases 1 and 2 are different races by
        // different players.
        const QByteArray replay = daily_race_sent(*daily, c.seed, c.title, c.wind_seed);
        ASSERT_FALSE(replay.isEmpty()) << "the autopilot did not finish";
        const httplib::Result res = send(server, replay, c.seed);
        ASSERT_TRUE(res);
        const QJsonObject answer = json_of(res->body);
        if (c.count == 0) {
            EXPECT_EQ(res->status, 422) << res->body;
            EXPECT_TRUE(answer.value("error").toString().toStdString().starts_with(c.board)) << res->body;
            continue;
        }
        ASSERT_EQ(res->status, 201) << res->body;
        EXPECT_EQ(answer.value("board").toString().toStdString(), c.board);
        EXPECT_EQ(answer.value("count").toInteger(), c.count);
        if (c.board == days_board) {
            EXPECT_EQ(answer.value("title").toString().toStdString(), title);
        }
    }

    // Sent again, it is the run already on the board, which has not grown.
    const QByteArray first = daily_race_sent(*daily, 1, title, daily->wind_seed);
    const QJsonObject again = json_of(send(server, first, 1)->body);
    EXPECT_EQ(again.value("count").toInteger(), 2);

    // Sending sailor 1's token makes the answer include that sailor's own entry, which is compared
    // below with the answer to the repeated post.
    const QJsonObject board = json_of(server.client().Get("/api/boards/" + days_board, {{"X-Brenmarl-Token", token_of(1)}})->body);
    EXPECT_EQ(board.value("title").toString().toStdString(), title);
    EXPECT_EQ(board.value("count").toInteger(), 2);
    const QJsonObject own = board.value("own").toObject();
    ASSERT_FALSE(own.isEmpty()) << "Sailor 1 has a run on the board";
    EXPECT_EQ(own.value("rank"), board.value("rank"));
    EXPECT_EQ(own.value("id"), again.value("id"));
    EXPECT_EQ(own.value("seconds"), again.value("seconds"));
}

TEST(DailyRaces, each_kept_day_is_laid_out_once_for_every_thread_and_the_least_lately_asked_makes_room)
{
    // Atomic because the layout function can run on several threads at once.
    std::atomic<int> laid_out = 0;
    auto lay_out = [&](QDate day) {
        ++laid_out;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // so that threads meet a day being laid out
        return std::optional<t_daily_course>(t_daily_course{{daily_race_title(day).toStdString(), {}, {}}, 7});
    };
    const QDate first(2026, 12, 1);

    // Room for three days and only three days asked for, so nothing is dropped: 4 threads asking
    // 30 times each make 120 requests but only 3 layouts.
    t_recent_daily_courses three_days(3, lay_out);
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 30; ++i) {
                // The offset t makes threads 0 and 3 start on the same day and threads 1 and 2 on
                // the others, so threads meet on one day as well as on different ones.
                const QDate day = first.addDays((i + t) % 3);
                if (three_days.of(day)->plan.title != daily_race_title(day).toStdString())
                    ++wrong;
            }
        });
    // The threads use locals of this test by reference, so they must end before the counters are
    // read.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(laid_out, 3);

    laid_out = 0;
    t_recent_daily_courses two_days(2, lay_out);
    // With room for two, asking 0, 1, 0 leaves day 1 the least lately asked, so day 2 replaces it
    // (3 layouts) and day 0 is still kept. Day 1 then replaces day 2 (4), and day 2 replaces day 0
    // (5). If the oldest laid out went first, the fifth request would already lay out day 0 again.
    struct {
        int day;
        int laid_out; // so far
    } asked[] = {{0, 1}, {1, 2}, {0, 2}, {2, 3}, {0, 3}, {1, 4}, {2, 5}};
    for (const auto& a : asked) {
        EXPECT_EQ(two_days.of(first.addDays(a.day))->plan.title, daily_race_title(first.addDays(a.day)).toStdString());
        EXPECT_EQ(laid_out, a.laid_out) << "day " << a.day;
    }
}

} // namespace
