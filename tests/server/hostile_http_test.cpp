/* hostile_http_test.cpp: requests from the open internet that no game sends: trickled,
   flooded, oversized, malformed, sent all at once. Each is refused with its own status before
   it costs the server more than its limits, and costs no other client anything. */
#include "raw_http.h"
#include "running_server.h"
#include "sailed_races.h"

#include "records/replay_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Writes requests byte by byte over raw connections, including ones an ordinary HTTP client would
// not send, and checks the status, the order of the answers, when the server closes and how much
// memory it takes. Small helpers build the request text, and the tests send it whole, joined with
// others, in pieces or without end. Every test starts its own server, so connections, runs and
// read allowances do not carry over. Where helper threads are used, they are joined before the
// first check that could leave the test early.
const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

QJsonObject json_of(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

std::string good_replay(std::uint32_t seed)
{
    // If nothing was sailed the result is empty, so the caller checks it before posting.
    const std::optional<t_race_record> record = sailed_race(shipped(), {.level = 1, .seed = seed});
    return record ? replay_bytes(*record).toStdString() : std::string();
}

std::string post_race(const std::string& replay, const std::string& name, const std::string& token)
{
    // Name and token go in exactly as given, so a NUL or a percent sign reaches the server
    // unchanged. The length is taken from the replay, so in a row of requests the next one starts
    // right after the body.
    return "POST /api/races HTTP/1.1\r\nHost: test\r\nX-Brenmarl-Name: " + name + "\r\nX-Brenmarl-Token: " + token
           + "\r\nContent-Length: " + std::to_string(replay.size()) + "\r\n\r\n" + replay;
}

std::string get(const std::string& path, const std::string& headers = {})
{
    // Extra headers must each bring their own line end, because the last "\r\n" here is the empty
    // line that closes the header block.
    return "GET " + path + " HTTP/1.1\r\nHost: test\r\n" + headers + "\r\n";
}

std::string fields(int count)
{
    std::string lines;
    // The names are numbered, so no field repeats: fields(2) gives X-Field-0 and X-Field-1.
    for (int i = 0; i < count; ++i)
        lines += "X-Field-" + std::to_string(i) + ": " + std::to_string(i) + "\r\n";
    return lines;
}

TEST(HostileHttp, each_malformed_or_oversized_request_is_refused_with_its_own_status_at_once)
{
    // A request the server waited for would be cut off by its deadline, not answered.
    t_running_server server(shipped(), t_server_limits{.seconds_per_request = 120});
    const std::string token = "X-Brenmarl-Token: hostile-token-0123456789\r\n";
    // The Host line from get counts as a field, so fields(63) makes 64, which is accepted, and
    // fields(64) makes 65, which is refused. The 17,000 byte header passes 16 KB, which is 16,384
    // bytes. The name with the NUL is given its length of 5, since a plain literal would end at
    // "Ann", a good name. A POST to a board sends a length of 0, so it is refused for its method
    // and not for a missing length.
    const struct {
        const char* what;
        std::string request;
        int status;
        const char* reason;  // the start of the JSON error; nullptr for none, "" for a page
        // Only true is checked: a case left at false does not claim that the connection stays
        // open.
        bool closed = false; // by the server after its answer
        const char* version = "HTTP/1.1";
    } cases[] = {
        {"a race without its length", "POST /api/races HTTP/1.1\r\nHost: test\r\nX-Brenmarl-Name: Ann\r\n" + token + "\r\n", 411,
         "a request with a body must give its length", true},
        {"a race in chunks", "POST /api/races HTTP/1.1\r\nHost: test\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         411, "a request with a body", true},
        {"100 MB declared and none sent", "POST /api/races HTTP/1.1\r\nHost: test\r\nContent-Length: 104857600\r\n\r\n", 413,
         "too large", true},
        {"64 header fields", get("/api/boards/1/easy", fields(63)), 200, nullptr},
        {"65 header fields", get("/api/boards/1/easy", fields(64)), 431, "too many headers", true},
        {"a header over 16 KB", get("/api/boards/1/easy", "X-Big: " + std::string(17'000, 'b') + "\r\n"), 431,
         "the request's headers are too large", true},
        {"a NUL in the name, not cut at it", post_race("replay", std::string("Ann\0x", 5), "hostile-token-0123456789"), 400,
         "bad name", true},
        {"no such address under /api/", get("/api/nothing"), 404, "no such address"},
        {"no such page", get("/nothing"), 404, ""},
        {"a method the address does not answer", "DELETE /api/races HTTP/1.1\r\nHost: test\r\n\r\n", 405, "not a method"},
        {"a board asked for by POST", "POST /api/boards/1/easy HTTP/1.1\r\nHost: test\r\nContent-Length: 0\r\n\r\n", 405,
         "not a method"},
        {"not HTTP at all", "HELLO THERE\r\n\r\n", 400, "", true},
        {"HTTP/1.0", "GET /api/boards/1/easy HTTP/1.0\r\n\r\n", 200, nullptr, true, "HTTP/1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t_raw_connection connection(server.port());
        ASSERT_TRUE(connection.connected());
        ASSERT_TRUE(connection.send(c.request));
        // Waiting 60 seconds is well short of the server's 120, so a request left hanging fails
        // here for lack of an answer.
        const std::optional<t_raw_answer> answer = connection.answer(60s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << answer->body;
        EXPECT_EQ(answer->version, c.version);
        // The pointer is tested before its first character is read. Text means a JSON error that
        // starts with it, an empty text means an HTML page, and a null pointer leaves the body
        // unchecked.
        if (c.reason && *c.reason) {
            EXPECT_EQ(answer->header("content-type"), "application/json");
            const std::string reason = json_of(answer->body).value("error").toString().toStdString();
            EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
        } else if (c.reason) {
            EXPECT_TRUE(answer->header("content-type").starts_with("text/html")) << answer->header("content-type");
        }
        if (c.closed) {
            EXPECT_TRUE(connection.closed_by_server(60s));
        }
    }
}

TEST(HostileHttp, requests_sent_at_once_are_answered_in_order_and_taken_as_they_were_written)
{
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // Kept for the end of the test, where the server must give back these same bytes.
    const std::string replay = good_replay(3);
    ASSERT_FALSE(replay.empty());
    {
        // A name that would read "Ann" if its header were percent-decoded.
        t_raw_connection sender(server.port());
        // It is the first run on a new server, and is asked for below as run 1.
        ASSERT_TRUE(sender.send(post_race(replay, "%41nn", "hostile-token-0123456789")));
        const std::optional<t_raw_answer> sent = sender.answer();
        ASSERT_TRUE(sent);
        ASSERT_EQ(sent->status, 201) << sent->body;
    }

    // Eleven requests written in one go, a race among them: eleven answers, in their order.
    const std::vector<std::pair<std::string, int>> asked = {
        {get("/api/boards/1/easy"), 200},     {get("/api/runs/999/replay"), 404}, {get("/api/boards/2/easy"), 200},
        {post_race("not a replay", "Bob", "bob-token-0123456789"), 400},
        {get("/api/boards/3/hard"), 200},     {get("/api/runs/1/replay"), 200},   {get("/nothing"), 404},
        {get("/api/boards/4/medium"), 200},   {get("/runs/1"), 200},             {get("/api/boards/71/easy"), 404},
        {get("/api/boards/5/easy"), 200},
    };
    std::string all;
    for (const auto& [request, status] : asked)
        all += request;
    t_raw_connection pipelined(server.port());
    // All eleven are sent before any answer is read, so the server has to keep the order itself.
    ASSERT_TRUE(pipelined.send(all));
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(asked[i].first.substr(0, asked[i].first.find('\r')));
        const std::optional<t_raw_answer> answer = pipelined.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, asked[i].second);
        // The path begins after the method's space, but the text still runs on to the end of the
        // request.
        const std::string path = asked[i].first.substr(asked[i].first.find(' ') + 1);
        if (path.starts_with("/api/boards/") && answer->status == 200) {
            // Twelve is the length of "/api/boards/", so "/api/boards/1/easy HTTP/1.1" yields
            // "1/easy". Comparing the board's name catches two successful answers that changed
            // places, which their equal status would hide.
            const std::string board = path.substr(12, path.find(' ') - 12);
            EXPECT_EQ(json_of(answer->body).value("board").toString().toStdString(), board);
        }
    }

    // The name as it was sent; the replay whole, whatever Range asks for.
    const std::optional<t_raw_answer> board = [&] {
        t_raw_connection reader(server.port());
        reader.send(get("/api/boards/1/easy"));
        return reader.answer();
    }();
    ASSERT_TRUE(board);
    EXPECT_EQ(json_of(board->body).value("runs").toArray().at(0).toObject().value("name").toString(), QStringLiteral("%41nn"));
    // A thousand ranges of one byte each, 0-0 to 999-999. The line comes to about 7.8 KB, under
    // the 16 KB limit on headers, so its size is no reason to refuse it.
    std::string ranges = "Range: bytes=0-0";
    for (int i = 1; i < 1000; ++i)
        ranges += "," + std::to_string(i) + "-" + std::to_string(i);
    t_raw_connection ranged(server.port());
    ASSERT_TRUE(ranged.send(get("/api/runs/1/replay", ranges + "\r\n")));
    const std::optional<t_raw_answer> whole = ranged.answer();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->status, 200);
    // The whole replay, byte for byte as posted, with status 200 and no sign of a partial answer.
    EXPECT_EQ(whole->body, replay);
    EXPECT_FALSE(whole->headers.contains("content-range"));
}

TEST(HostileHttp, connections_trickling_their_headers_keep_no_one_else_waiting)
{
    t_running_server server(shipped());
    // More than a server with a thread for each connection ever had.
    constexpr int trickling = 300;
    std::vector<std::unique_ptr<t_raw_connection>> slow;
    for (int i = 0; i < trickling; ++i) {
        slow.push_back(std::make_unique<t_raw_connection>(server.port()));
        ASSERT_TRUE(slow.back()->connected());
        // The last header has no line end, so each "s" sent later only lengthens its value and the
        // request is never complete.
        ASSERT_TRUE(slow.back()->send("GET /api/boards/1/easy HTTP/1.1\r\nHost: test\r\nX-Slow: "));
    }
    std::atomic<bool> stop = false;
    std::atomic<int> rounds = 0;
    std::thread trickle([&] {
        while (!stop) {
            for (auto& connection : slow)
                connection->send("s");
            ++rounds;
            std::this_thread::sleep_for(20ms);
        }
    });
    // Two full rounds mean that every slow connection has sent more of its header before the
    // player asks.
    while (rounds < 2)
        std::this_thread::sleep_for(5ms);
    t_raw_connection player(server.port());
    ASSERT_TRUE(player.send(get("/api/boards/1/easy")));
    const std::optional<t_raw_answer> answer = player.answer();
    const bool still_trickling = !stop;
    // The thread must be stopped and joined before any ASSERT can return: destroying a thread that
    // is still joinable ends the whole program.
    stop = true;
    trickle.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(still_trickling);
    // None of them was ever answered: each is still in the middle of its headers.
    for (auto& connection : slow)
        EXPECT_FALSE(connection->answer(0ms));
}

TEST(HostileHttp, a_request_gets_one_deadline_however_its_bytes_trickle_in)
{
    t_running_server server(shipped(), t_server_limits{.seconds_per_request = 1});
    t_raw_connection slow(server.port());
    // The request line is complete but the headers are left open, so the server has a request it
    // cannot answer yet.
    ASSERT_TRUE(slow.send("GET /api/boards/1/easy HTTP/1.1\r\n"));
    // A byte a tenth of a second, each well within any per-read timeout, for up to 10 s.
    bool closed = false;
    // Either a failed send or a close seen within 100 ms ends the loop, and that wait also sets
    // the pace. A hundred rounds make the 10 seconds; a deadline that began again with each byte
    // would outlast them all.
    for (int i = 0; i < 100 && !closed; ++i)
        closed = !slow.send("X") || slow.closed_by_server(100ms);
    EXPECT_TRUE(closed) << "still open after 10 s of a request with a deadline of 1 s";
}

TEST(HostileHttp, a_flood_of_header_lines_is_refused_early_in_bounded_memory)
{
    t_running_server server(shipped());
    // Measured once the server is running, so its start does not count as growth.
    const long before = resident_bytes();
    t_raw_connection flood(server.port());
    ASSERT_TRUE(flood.send("GET /api/boards/1/easy HTTP/1.1\r\nHost: test\r\n"));
    // An upper end for the sender, so the test finishes even if the server reads everything.
    constexpr std::size_t flood_bytes = 100 * 1024 * 1024;
    std::string lines;
    // One block of at least 64 KB is built once and sent again and again. A single block already
    // passes the 16 KB limit on headers.
    for (int i = 0; lines.size() < 64 * 1024; ++i)
        lines += "X-Flood-" + std::to_string(i) + ": " + std::string(40, 'f') + "\r\n";
    // Set before either thread starts, so the watcher cannot see false and stop before the flood
    // begins.
    std::atomic<bool> flooding = true;
    std::atomic<long> most_resident = before;
    // A plain number is enough: the sender alone changes it while it runs, and it is read only
    // after the join.
    std::size_t sent = 0;
    std::thread sender([&] {
        // A failed send ends the flood, which is how the server's close reaches this side.
        while (sent < flood_bytes && flood.send(lines))
            sent += lines.size();
        flooding = false;
    });
    std::thread watcher([&] {
        while (flooding) {
            // Only the watcher writes the highest value. It samples every 10 ms, so a shorter peak
            // between two samples can go unseen.
            most_resident = std::max(most_resident.load(), resident_bytes());
            std::this_thread::sleep_for(10ms);
        }
    });
    // The answer is read while the sender may still be writing, since the server refuses before
    // the headers end.
    const std::optional<t_raw_answer> answer = flood.answer(60s);
    sender.join();
    watcher.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 431);
    EXPECT_TRUE(json_of(answer->body).value("error").toString().startsWith(QStringLiteral("the request's headers are too large")));
    EXPECT_LT(sent, flood_bytes) << "the server read the whole flood";
    const long grown = most_resident - before;
    std::cout << "A header flood: " << sent / 1024 << " KB sent before the server closed; resident memory "
              << before / (1024 * 1024) << " MB before, at most " << most_resident / (1024 * 1024) << " MB during it\n";
    // The limit of 64 MB is below the 100 MB the flood could reach, so keeping all of a full flood
    // in memory would exceed it.
    EXPECT_LT(grown, 64L * 1024 * 1024);
}

TEST(HostileHttp, past_the_most_connections_the_one_idle_longest_makes_room)
{
    t_running_server server(shipped(), t_server_limits{.most_connections = 20});
    std::vector<std::unique_ptr<t_raw_connection>> idle;
    for (int i = 0; i < 20; ++i) {
        idle.push_back(std::make_unique<t_raw_connection>(server.port()));
        ASSERT_TRUE(idle.back()->connected());
        // Each accepted and answered before the next.
        ASSERT_TRUE(idle.back()->send(get("/api/boards/1/easy")));
        // Waiting for each answer fixes the order in which the connections fall idle.
        ASSERT_TRUE(idle.back()->answer());
    }
    // All but the first asked again: the first has been idle longest by far.
    for (std::size_t i = 1; i < idle.size(); ++i) {
        ASSERT_TRUE(idle[i]->send(get("/api/boards/1/easy")));
        ASSERT_TRUE(idle[i]->answer());
    }
    // The twenty-first connection, one more than the limit. It must be served, not turned away,
    // and the room comes from the first.
    t_raw_connection late(server.port());
    ASSERT_TRUE(late.send(get("/api/boards/1/easy")));
    const std::optional<t_raw_answer> answer = late.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(idle.front()->closed_by_server(10s)) << "the connection idle longest";
    // The last in the list was also the last to be answered before the newcomer, so it must have
    // kept its place.
    ASSERT_TRUE(idle.back()->send(get("/api/boards/1/easy")));
    EXPECT_TRUE(idle.back()->answer()) << "the connection idle the least is still served";
}

TEST(HostileHttp, reads_are_limited_by_network_with_a_json_refusal_under_the_interface)
{
    t_running_server server(shipped(), t_server_limits{.reads_per_minute = 3});
    t_raw_connection reader(server.port());
    // Three reads on one connection use up the minute's allowance, and all three must succeed.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.send(get("/api/boards/1/easy")));
        const std::optional<t_raw_answer> answer = reader.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    // Another connection from the same network shares the allowance.
    t_raw_connection another(server.port());
    // The fourth read within the minute, and the first on this connection. It is refused because
    // the count does not start again with a new connection.
    ASSERT_TRUE(another.send(get("/api/boards/1/easy")));
    const std::optional<t_raw_answer> refused = another.answer();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    // Besides the status, the refusal must say when to try again and give its reason as JSON.
    EXPECT_FALSE(refused->header("retry-after").empty());
    EXPECT_FALSE(json_of(refused->body).value("error").toString().isEmpty());
}

} // namespace
