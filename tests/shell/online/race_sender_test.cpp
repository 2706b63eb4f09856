/* race_sender_test.cpp: finished races on their way to a server on a local port that is away,
   refuses, or places them; kept until then, across a restart, and each sent once. */
#include "records/replay_file.h"
#include "shell/online/race_sender.h"

#include "fake_board_server.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString token = QStringLiteral("0123456789abcdef0123");
const QString away_line = QStringLiteral("Not sent: the server is away; it will go when it is back");

QByteArray race_on(t_race_start start)
{
    t_race_record record;
    start.game_mode = racing_simulation;
    start.water = {800, 400};
    record.start = start;
    return replay_bytes(record);
}

QByteArray shipped_race(std::int32_t level, t_difficulty difficulty)
{
    t_race_start start;
    start.level = level;
    start.difficulty = difficulty;
    return race_on(start);
}

QByteArray daily_race()
{
    t_race_start start;
    start.difficulty = hard;
    start.course.own_record = {9, 1, 50, 10, 0, 1, 1, 1, 1};
    start.course.own_title = "Daily Race 2026-12-18";
    return race_on(start);
}

t_fake_reply error(int status, const char* reason)
{
    return {status, QByteArray(R"({"error": ")") + reason + "\"}"};
}

class RaceSender : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString player_dir = dir.path() + QLatin1Char('/');
    t_fake_board_server server;
    t_leaderboard_client client{server.url(), 20'000};
    QStringList lines;
    std::unique_ptr<t_race_sender> sender = new_sender();

    std::unique_ptr<t_race_sender> new_sender()
    {
        return std::make_unique<t_race_sender>(player_dir, client, token, [this](const QString& line) { lines << line; }, 50);
    }
    bool all_sent() const { return sender->unsent().list().empty() && !sender->sending(); }
    int sent_times(const QByteArray& race) const
    {
        return static_cast<int>(std::count_if(server.requests.begin(), server.requests.end(),
                                               [&](const t_fake_request& request) { return request.body == race; }));
    }
    // Places each race after the last, on a board that grows by one.
    void place_races()
    {
        server.answer = [placed = 0](const t_fake_request&) mutable {
            ++placed;
            return t_fake_reply{201, R"({"board": "b", "rank": )" + QByteArray::number(placed) + R"(, "count": )"
                                         + QByteArray::number(placed) + R"(, "seconds": 300, "id": 9})"};
        };
    }
};

} // namespace

TEST_F(RaceSender, keeps_races_while_the_server_is_away_and_sends_each_once_in_order_when_it_is_back)
{
    const QByteArray first = shipped_race(12, medium);
    const QByteArray second = daily_race();
    server.answer = [](const t_fake_request&) { return error(503, "the boards' database is out of reach: try again soon"); };
    sender->set_name("Ann");
    sender->send_finished_race(first);
    EXPECT_TRUE(sender->sending());
    sender->send_finished_race(second);

    ASSERT_TRUE(run_until([&] { return server.requests.size() >= 4; })) << "tried again";
    EXPECT_EQ(lines, QStringList{away_line}) << "once for the whole time the server is away";
    EXPECT_EQ(sent_times(first), static_cast<int>(server.requests.size())) << "the oldest first, until it is placed";
    EXPECT_EQ(sender->unsent().list().size(), 2U);

    const std::size_t while_away = server.requests.size();
    place_races();
    ASSERT_TRUE(run_until([&] { return all_sent(); }));
    EXPECT_EQ(lines, (QStringList{away_line, "Sent: 1st of 1 on course 12, Medium", "Sent: 2nd of 2 on Daily Race 2026-12-18, Hard"}));
    EXPECT_EQ(server.requests.size(), while_away + 2) << "each placed race sent once";
    EXPECT_EQ(sent_times(second), 1);
    EXPECT_EQ(server.most_open, 1) << "one request at a time";
}

TEST_F(RaceSender, drops_a_race_the_server_will_never_take_and_holds_the_rest_for_a_new_name_across_a_restart)
{
    const QByteArray unfinished = shipped_race(3, easy);
    const QByteArray finished = shipped_race(12, medium);
    sender->send_finished_race(unfinished);
    EXPECT_FALSE(sender->sending()) << "no name yet: kept, not sent";

    server.answer = [&](const t_fake_request& request) {
        return request.body == unfinished ? error(422, "did not finish") : error(403, "the name belongs to another player");
    };
    sender->set_name("Ann");
    sender->send_finished_race(finished);
    ASSERT_TRUE(run_until([&] { return lines.size() == 2 && !sender->sending(); }));
    EXPECT_EQ(lines, (QStringList{"Not sent: did not finish",
                                  "Not sent: the name belongs to another player; change your name in Mode > Online..."}));
    ASSERT_EQ(sender->unsent().list().size(), 1U);
    EXPECT_EQ(sender->unsent().read(*sender->unsent().oldest()).bytes, finished);
    sender->send_finished_race(daily_race());
    EXPECT_FALSE(sender->sending()) << "held until the name changes";

    // The game started again, the player under another name.
    sender.reset();
    place_races();
    sender = new_sender();
    sender->set_name("Bo");
    sender->send_kept();
    ASSERT_TRUE(run_until([&] { return all_sent(); }));
    EXPECT_EQ(lines.mid(2), (QStringList{"Sent: 1st of 1 on course 12, Medium", "Sent: 2nd of 2 on Daily Race 2026-12-18, Hard"}));
    EXPECT_EQ(server.requests.back().headers.value("x-brenmarl-name"), "Bo");
    EXPECT_EQ(server.requests.back().headers.value("x-brenmarl-token"), token.toLatin1());
    EXPECT_EQ(sent_times(unfinished), 1);
}

TEST_F(RaceSender, two_copies_of_the_game_on_one_folder_send_each_kept_race_once)
{
    place_races();
    std::vector<QByteArray> races;
    {
        // Kept while the player's name was not yet given: nothing sent.
        for (std::int32_t level = 1; level <= 4; ++level) {
            races.push_back(shipped_race(level, medium));
            sender->send_finished_race(races.back());
        }
        ASSERT_TRUE(server.requests.empty());
    }
    std::unique_ptr<t_race_sender> other = new_sender();
    sender->set_name(QStringLiteral("Ann"));
    other->set_name(QStringLiteral("Ann"));
    sender->send_kept();
    other->send_kept();
    ASSERT_TRUE(run_until([&] { return all_sent() && !other->sending() && other->unsent().list().empty(); }));
    for (const QByteArray& race : races)
        EXPECT_EQ(sent_times(race), 1);
}
