/* leaderboard_client_test.cpp: the client against a server on a local port that answers well,
   with garbage, too much, or not at all, and against a port where nothing listens. */
#include "records/replay_file.h"
#include "shell/online/leaderboard_client.h"
#include "shell/online/sent_lines.h"

#include "fake_board_server.h"

#include <gtest/gtest.h>

namespace {

constexpr int short_timeout_ms = 300;
constexpr int patient_timeout_ms = 20'000; // for answers that come: a loaded machine may be slow

std::optional<t_send_answer> sent(t_leaderboard_client& client, const QByteArray& bytes)
{
    return answer_of<t_send_answer>([&](auto done) { client.send_race(bytes, "Ann Ö", "0123456789abcdef0123", done); });
}

std::optional<t_board_answer> board(t_leaderboard_client& client, const QString& token = {})
{
    return answer_of<t_board_answer>([&](auto done) { client.fetch_board("daily-2026-12-18", hard, token, done); });
}

// A port where nothing listens: one that was listened on a moment ago.
QString closed_port_url()
{
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost);
    return QStringLiteral("http://127.0.0.1:%1/").arg(listener.serverPort());
}

} // namespace

TEST(LeaderboardClient, reads_what_a_server_answers_and_gives_up_on_what_it_does_not)
{
    t_fake_board_server server;
    t_leaderboard_client client(server.url("/boards"), patient_timeout_ms);
    ASSERT_TRUE(client.fault().isEmpty());

    server.answer = [](const t_fake_request&) {
        return t_fake_reply{201, R"({"board": "12/medium", "rank": 4, "seconds": 333, "id": 17, "count": 31})"};
    };
    const auto taken = sent(client, "replay bytes");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->kind, t_send_kind::ranked);
    EXPECT_EQ(taken->count, 31);
    ASSERT_EQ(server.requests.size(), 1U);
    const t_fake_request& post = server.requests[0];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.target, "/boards/api/races");
    EXPECT_EQ(post.headers.value("x-brenmarl-name"), "Ann Ö");
    EXPECT_EQ(post.headers.value("x-brenmarl-token"), "0123456789abcdef0123");
    EXPECT_EQ(post.body, "replay bytes");

    server.answer = [](const t_fake_request&) { return t_fake_reply{201, "<html>a captive portal</html>"}; };
    EXPECT_EQ(sent(client, "replay bytes")->kind, t_send_kind::away);

    server.answer = [](const t_fake_request&) { return t_fake_reply{200, {}, t_fake_reply::silent}; };
    t_leaderboard_client hasty(server.url("/boards"), short_timeout_ms);
    const auto silent = sent(hasty, "replay bytes");
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->kind, t_send_kind::away);
    EXPECT_EQ(silent->reason, "the server did not answer in time");

    // A megabyte with no length and no end: only cutting it off ends the wait.
    server.answer = [](const t_fake_request&) {
        return t_fake_reply{200, R"({"board": ")" + QByteArray(1'000'000, 'x'), t_fake_reply::endless};
    };
    const auto endless = board(client, "0123456789abcdef0123");
    ASSERT_TRUE(endless);
    EXPECT_EQ(endless->fault, "The board could not be fetched: the server's answer is far too large");
    EXPECT_EQ(server.requests.back().target, "/boards/api/boards/daily-2026-12-18/hard") << "no token in the address";
    EXPECT_EQ(server.requests.back().headers.value("x-brenmarl-token"), "0123456789abcdef0123");

    server.answer = [](const t_fake_request&) {
        return t_fake_reply{200, R"({"board": "daily-2026-12-18/hard", "title": "Daily Race 2026-12-18", "count": 1, "runs": [{"rank": 1, "name": "Ann", "seconds": 300, "id": 5}]})"};
    };
    const auto good = board(client);
    ASSERT_TRUE(good);
    EXPECT_TRUE(good->fault.isEmpty()) << good->fault.toStdString();
    EXPECT_EQ(good->runs.size(), 1U);
    EXPECT_FALSE(server.requests.back().headers.contains("x-brenmarl-token")) << "no token, no own place asked";
    // A line break in the header would end it and start another: not asked at all.
    const std::size_t asked = server.requests.size();
    const auto broken = board(client, "0123456789\r\nX-Other: 1");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->fault.contains(QStringLiteral("bad token"))) << broken->fault.toStdString();
    EXPECT_EQ(server.requests.size(), asked);

    t_race_record record;
    record.start.water = {800, 400};
    const QByteArray replay = replay_bytes(record);
    for (const QByteArray& body : {replay, replay.left(replay.size() - 3)}) {
        server.answer = [body](const t_fake_request&) { return t_fake_reply{200, body}; };
        const auto run = answer_of<t_run_answer>([&](auto done) { client.fetch_run(17, done); });
        ASSERT_TRUE(run);
        EXPECT_EQ(server.requests.back().target, "/boards/api/runs/17/replay");
        EXPECT_EQ(run->record.has_value(), body == replay) << run->fault.toStdString();
        EXPECT_EQ(run->bytes, body == replay ? replay : QByteArray());
    }

    t_leaderboard_client nobody(closed_port_url(), short_timeout_ms);
    const auto refused = sent(nobody, "replay bytes");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, t_send_kind::away);
    EXPECT_TRUE(refused->reason.startsWith("the server cannot be reached")) << refused->reason.toStdString();
}

TEST(LeaderboardClient, trusts_no_server_to_send_it_elsewhere_or_to_take_for_ever)
{
    t_fake_board_server server, elsewhere;
    t_leaderboard_client client(server.url(), patient_timeout_ms);
    // Sent elsewhere, with the token and the race: not followed, and so not sent.
    for (const int status : {302, 307, 308}) {
        server.answer = [&, status](const t_fake_request&) {
            return t_fake_reply{status, {}, t_fake_reply::whole, "Location: " + elsewhere.url("/api/races").toUtf8() + "\r\n"};
        };
        const auto moved = sent(client, "replay bytes");
        ASSERT_TRUE(moved);
        EXPECT_EQ(moved->kind, t_send_kind::away) << status;
        EXPECT_TRUE(elsewhere.requests.empty()) << status;
    }
    // A byte now and then keeps a request alive, but not past its whole time.
    server.answer = [](const t_fake_request&) { return t_fake_reply{200, R"({"board": ")", t_fake_reply::endless}; };
    t_leaderboard_client waiting(server.url(), patient_timeout_ms, nullptr, 600);
    const auto slow = sent(waiting, "replay bytes");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->kind, t_send_kind::away);
    EXPECT_EQ(slow->reason, server_too_slow);
    EXPECT_EQ(not_sent_line(*slow), "Not sent: the server is too slow");
}

TEST(LeaderboardClient, only_an_http_address_is_taken_and_any_other_answers_every_request_with_why)
{
    for (const char* good : {"http://boards.example.org", "https://boards.example.org:8443/brenmarl/"})
        EXPECT_TRUE(server_address_fault(good).isEmpty()) << good;
    for (const char* bad : {"", "boards.example.org", "ftp://boards.example.org/", "file:///etc/passwd", "http://",
                            "https://boards.example.org/?board=1", "http://ann:secret@boards.example.org/"})
        EXPECT_FALSE(server_address_fault(bad).isEmpty()) << bad;

    t_leaderboard_client client("ftp://boards.example.org/");
    const auto answer = sent(client, "replay bytes");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->kind, t_send_kind::away);
    EXPECT_EQ(answer->reason, client.fault());
    EXPECT_EQ(board(client)->fault, "The board could not be fetched: " + client.fault());
}
