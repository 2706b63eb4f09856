/* server_answers_test.cpp: the server's answers read as the game acts on them, and anything that
   is not the server's answer read as no answer at all. */
#include "records/replay_file.h"
#include "shell/online/server_answers.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a status and a body go in, a kind comes out. The words in what are printed
// when the row fails, since the bodies alone would not tell the rows apart.
struct t_send_case {
    const char* what;
    int status;
    QByteArray body;
    t_send_kind kind;
    const char* reason = "";
};

// Gives a kind as a word, so that a failing row prints "busy" against "away" and not two numbers.
// The enumerator's value is the index, so the names must stand in the order of t_send_kind, and a
// kind added there needs its name here.
const char* kind_name(t_send_kind kind)
{
    static const char* const names[] = {"ranked", "refused_race", "refused_player", "busy", "away"};
    return names[static_cast<int>(kind)];
}

// A web page such as a proxy puts in the place of the server's answer. It is not JSON, so no
// reason can be read from it and only the status is left to go by.
QByteArray html(const char* words)
{
    return QByteArray("<!DOCTYPE html><html><body><h1>") + words + "</h1></body></html>";
}

// The server's refusal as JSON: "did not finish" becomes {"error": "did not finish"}. The words
// are put in without escaping, so a reason with a quote or a backslash in it would break the JSON.
QByteArray error(const char* reason)
{
    return QByteArray(R"({"error": ")") + reason + "\"}";
}

} // namespace

// The status alone does not settle the kind. A 400 refuses the race when its reason is "damaged",
// refuses the player when it is "bad name", and counts as away when its body is a proxy's page. A
// 413 is the exception: it refuses the race whatever the body, and a page gets the server's usual
// words. The 404, 500 and 503 rows are away although each carries a JSON error.
TEST(ServerAnswers, each_answer_to_a_race_sent_says_whether_to_keep_it)
{
    // A ranked answer without count or title, which shows that both may be left out. The rows
    // below from "rank as text" to "title a number" each change or add one thing to it, so that
    // thing alone makes them away.
    const QByteArray ranked = R"({"board": "12/medium", "rank": 4, "seconds": 333, "id": 17})";
    // The first row must stay first, as its body is read again after the loop. The last row is a
    // good answer followed by spaces, which JSON allows, so only its length can be what turns it
    // down.
    const t_send_case cases[] = {
        {"taken", 201, R"({"board": "12/medium", "rank": 4, "seconds": 333, "id": 17, "count": 31, "title": "12. A"})", t_send_kind::ranked},
        {"taken before", 200, ranked, t_send_kind::ranked},
        {"damaged", 400, error("damaged: it is cut short"), t_send_kind::refused_race, "damaged: it is cut short"},
        {"too large", 413, error("too large: no replay of a race is that long"), t_send_kind::refused_race, "too large: no replay of a race is that long"},
        {"too large for a proxy", 413, html("413 Request Entity Too Large"), t_send_kind::refused_race, "too large: no replay of a race is that long"},
        {"arcade", 422, error("not a Racing Simulation race: only those have boards"), t_send_kind::refused_race, "not a Racing Simulation race: only those have boards"},
        {"demo", 422, error("a demo race: the game sailed it, not a player"), t_send_kind::refused_race, "a demo race: the game sailed it, not a player"},
        {"other courses", 422, error("another courses file: its sum differs"), t_send_kind::refused_race, "another courses file: its sum differs"},
        {"unfinished", 422, error("did not finish"), t_send_kind::refused_race, "did not finish"},
        {"bad name", 400, error("bad name: a name is needed"), t_send_kind::refused_player, "bad name: a name is needed"},
        {"bad token", 400, error("bad token: the token must be 16 to 128 characters"), t_send_kind::refused_player, "bad token: the token must be 16 to 128 characters"},
        {"a copy", 409, error("a copy of Ann's run"), t_send_kind::refused_race, "a copy of Ann's run"},
        {"other rules", 422, error("sailed under rules 1; this server sails 2"), t_send_kind::refused_race, "sailed under rules 1; this server sails 2"},
        {"name taken", 403, error("the name belongs to another player"), t_send_kind::refused_player, "the name belongs to another player"},
        {"too many", 429, error("too many submissions: wait a minute"), t_send_kind::busy, "too many submissions: wait a minute"},
        {"database away", 503, error("the boards' database is out of reach: try again soon"), t_send_kind::away},
        {"server failed", 500, error("the server failed"), t_send_kind::away},
        {"gateway", 502, html("502 Bad Gateway"), t_send_kind::away},
        {"400 of a proxy", 400, html("400 Bad Request"), t_send_kind::away},
        {"no such address", 404, error("no such address"), t_send_kind::away},
        {"moved", 302, "", t_send_kind::away},
        {"garbage", 201, "\x89PNG\r\n\x1a\n garbage", t_send_kind::away},
        {"a page", 201, html("Welcome"), t_send_kind::away},
        {"empty", 201, "", t_send_kind::away},
        {"a list", 201, "[4, 31]", t_send_kind::away},
        {"rank as text", 201, R"({"board": "12/medium", "rank": "4", "seconds": 333, "id": 17})", t_send_kind::away},
        {"rank a fraction", 201, R"({"board": "12/medium", "rank": 4.5, "seconds": 333, "id": 17})", t_send_kind::away},
        {"rank naught", 201, R"({"board": "12/medium", "rank": 0, "seconds": 333, "id": 17})", t_send_kind::away},
        {"rank absurd", 201, R"({"board": "12/medium", "rank": 1e300, "seconds": 333, "id": 17})", t_send_kind::away},
        {"fewer runs than the rank", 201, R"({"board": "12/medium", "rank": 4, "seconds": 333, "id": 17, "count": 3})", t_send_kind::away},
        {"negative seconds", 201, R"({"board": "12/medium", "rank": 4, "seconds": -1, "id": 17})", t_send_kind::away},
        {"no id", 201, R"({"board": "12/medium", "rank": 4, "seconds": 333})", t_send_kind::away},
        {"board a number", 201, R"({"board": 12, "rank": 4, "seconds": 333, "id": 17})", t_send_kind::away},
        {"title a number", 201, R"({"board": "12/medium", "rank": 4, "seconds": 333, "id": 17, "title": 5})", t_send_kind::away},
        {"oversize", 201, ranked + QByteArray(largest_send_answer, ' '), t_send_kind::away},
    };
    for (const t_send_case& c : cases) {
        const t_send_answer answer = send_answer_of(c.status, c.body);
        EXPECT_STREQ(kind_name(answer.kind), kind_name(c.kind)) << c.what;
        // The table gives no reason for the ranked and away rows. Their empty reason means "not
        // compared", not that the answer's own must be empty.
        if (c.kind != t_send_kind::away && c.kind != t_send_kind::ranked) {
            EXPECT_EQ(answer.reason, c.reason) << c.what;
        }
    }
    // The first row is the one whose body holds all six fields, so each can be checked against a
    // value of its own.
    const t_send_answer taken = send_answer_of(201, cases[0].body);
    EXPECT_EQ(taken.board, "12/medium");
    EXPECT_EQ(taken.title, "12. A");
    EXPECT_EQ(taken.rank, 4);
    EXPECT_EQ(taken.count, 31);
    EXPECT_EQ(taken.seconds, 333);
    EXPECT_EQ(taken.id, 17);
    // An answer with no count in it is still ranked, and its count then tests false.
    EXPECT_FALSE(send_answer_of(200, ranked).count);
    // The escapes stand in a raw string, so it is the JSON reader that turns them into a line
    // break and a bell. The break becomes a space and the bell is dropped.
    const t_send_answer refused = send_answer_of(422, R"({"error": "did not\nfinish\u0007"})");
    EXPECT_EQ(refused.reason, "did not finish") << "one line, nothing to ring a bell";
    // With no answer there is neither status nor body to read, and the kind is the same as for a
    // server that failed.
    EXPECT_EQ(unanswered_send("the server did not answer in time").kind, t_send_kind::away);
}

TEST(ServerAnswers, a_board_shows_its_first_runs_with_names_fit_to_show_and_the_players_own_place)
{
    QByteArray runs;
    // Makes 25 runs, five more than the board keeps. Seconds are 300 + rank and ids 1000 + rank,
    // so fields taken from the wrong place or the wrong run show: rank 20 must read 320 and 1020.
    for (int rank = 1; rank <= 25; ++rank)
        runs += (rank > 1 ? ", " : "") + QByteArray(R"({"rank": )") + QByteArray::number(rank)
                + R"(, "name": "Ann )" + QByteArray::number(rank) + R"(", "seconds": )" + QByteArray::number(300 + rank)
                + R"(, "id": )" + QByteArray::number(1000 + rank) + "}";
    // The player's rank of 30 lies beyond the 25 runs sent, so the seconds and the id of the own
    // place can come only from "own".
    const QByteArray body = R"({"board": "daily-2026-12-18/hard", "title": "Daily Race 2026-12-18", "runs": [)" + runs
                            + R"(], "count": 140, "rank": 30, "own": {"rank": 30, "seconds": 400, "id": 77}})";
    const t_board_answer board = board_answer_of(200, body);
    ASSERT_TRUE(board.fault.isEmpty()) << board.fault.toStdString();
    EXPECT_EQ(board.board, "daily-2026-12-18/hard");
    EXPECT_EQ(board.title, "Daily Race 2026-12-18");
    EXPECT_EQ(board.count, 140);
    // An ASSERT, because index 19 on the next line would lie outside a shorter list.
    ASSERT_EQ(board.runs.size(), 20U);
    EXPECT_EQ(board.runs[19], (t_board_line{20, "Ann 20", 320, 1020}));
    EXPECT_EQ(board.own, (t_own_place{30, 400, 77}));

    // The first name holds a NUL, a bell, an escape and a mark that turns the writing direction.
    // Those four go, while the plain characters "[31m" after the escape stay. The second name has
    // 1 + 26 + 10 = 37 characters and is cut to 32, the boat counting as one: 1 + 26 + 5.
    const t_board_answer odd_names = board_answer_of(
        200, R"({"board": "3/easy", "title": "3. B", "count": 2, "rank": 2, "runs": [)"
             R"({"rank": 1, "name": "Bo\u0000b\u0007\u001b[31mred\u202e", "seconds": 90, "id": 5}, )"
             R"({"rank": 2, "name": "⛵abcdefghijklmnopqrstuvwxyz0123456789", "seconds": 95, "id": 6}]})");
    ASSERT_TRUE(odd_names.fault.isEmpty()) << odd_names.fault.toStdString();
    EXPECT_EQ(odd_names.runs[0].name, "Bob[31mred");
    EXPECT_EQ(odd_names.runs[1].name, "⛵abcdefghijklmnopqrstuvwxyz01234");
    // With no "own" in the answer, the bare "rank": 2 still makes a place, its seconds and id left
    // empty.
    EXPECT_EQ(odd_names.own, (t_own_place{2, std::nullopt, std::nullopt})) << "an older server's own rank";

    // The tail brings its own leading comma, and the closing brace is added after it, so an empty
    // tail also leaves good JSON.
    const auto own_of = [](const char* tail) {
        return board_answer_of(200, QByteArray(R"({"board": "3/easy", "title": "3. B", "runs": [], "count": 0)") + tail + "}").own;
    };
    // Three ways to say that the player has no place: nothing at all, a null rank, and both fields
    // null. None of them may become a place.
    EXPECT_FALSE(own_of(""));
    EXPECT_FALSE(own_of(R"(, "rank": null)"));
    EXPECT_FALSE(own_of(R"(, "rank": null, "own": null)"));
}

TEST(ServerAnswers, a_board_not_as_the_server_sends_it_is_one_line_of_fault)
{
    const QByteArray good_run = R"({"rank": 1, "name": "Ann", "seconds": 90, "id": 5})";
    // Several rows hold a good run beside the bad part, such as an own place with a rank but no
    // seconds or id. They show that one bad field loses the whole board and not just itself.
    const std::pair<int, QByteArray> faulty[] = {
        {200, "not json"},
        {200, ""},
        {200, html("Welcome")},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": {}})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": "1", "runs": [)" + good_run + "]}"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": [{"rank": 1, "name": 7, "seconds": 90, "id": 5}]})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": [{"rank": -1, "name": "Ann", "seconds": 90, "id": 5}]})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": [3]})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": [)" + good_run + R"(], "own": {"rank": 1}})"},
        {200, R"({"board": "3/easy", "title": "3. B", "count": 1, "runs": [)" + good_run + R"(], "rank": "first"})"},
        {200, R"({"board": "3/easy", "count": 1, "runs": [)" + good_run + "]}" + QByteArray(largest_board_answer, ' ')},
    };
    for (const auto& [status, body] : faulty) {
        const t_board_answer answer = board_answer_of(status, body);
        // Only the first 120 characters are printed, since the last body is padded with
        // largest_board_answer spaces.
        EXPECT_TRUE(answer.fault.startsWith("The board could not be fetched: the server's answer ")) << body.left(120).toStdString();
        EXPECT_TRUE(answer.runs.empty());
    }
    // For a status other than 200 the fault carries the server's own reason if the body has one,
    // and otherwise the bare status number.
    EXPECT_EQ(board_answer_of(404, error("no such board")).fault, "The board could not be fetched: no such board");
    EXPECT_EQ(board_answer_of(503, html("503")).fault, "The board could not be fetched: the server answered 503");
}

TEST(ServerAnswers, a_run_is_kept_only_when_it_reads_as_a_replay)
{
    t_race_record record;
    record.start.water = {800, 400};
    record.start.level = 12;
    const QByteArray bytes = replay_bytes(record);
    const t_run_answer run = run_answer_of(200, bytes);
    EXPECT_TRUE(run.fault.isEmpty()) << run.fault.toStdString();
    // The bytes come back unchanged beside the record read from them, so a caller can keep the
    // file just as it was sent.
    EXPECT_EQ(run.bytes, bytes);
    ASSERT_TRUE(run.record);
    EXPECT_EQ(*run.record, record);

    // One byte short is enough to lose both the record and the bytes. The fault says "read" here
    // and "fetched" below: here the bytes came but make no replay, there no run came.
    const t_run_answer cut = run_answer_of(200, bytes.left(bytes.size() - 1));
    EXPECT_FALSE(cut.record);
    EXPECT_TRUE(cut.bytes.isEmpty());
    EXPECT_TRUE(cut.fault.startsWith("The run could not be read: ")) << cut.fault.toStdString();
    EXPECT_EQ(run_answer_of(404, error("no such run")).fault, "The run could not be fetched: no such run");
    // One byte over the limit. The body is no replay either, yet the fault speaks of size, so the
    // length is judged first.
    EXPECT_EQ(run_answer_of(200, QByteArray(largest_run_answer + 1, 'x')).fault,
              "The run could not be fetched: the server's answer is far too large");
}
