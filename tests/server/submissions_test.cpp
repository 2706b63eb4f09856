/* submissions_test.cpp: races sent to a running server: what it accepts, what it refuses and
   why, and what the boards show afterwards. */
#include "running_server.h"
#include "sailed_races.h"

#include "model/levels.h"
#include "model/replay.h"
#include "records/replay_file.h"
#include "server/player_names.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Sails real races, encodes them as replays, alters some, and posts them over HTTP to a server
// started for the test; a few tests call the judge, the name checks or the store directly. Answers
// are compared by status and JSON, and the boards are then read through the store or the API to
// see what was kept. Order matters within a test, since the first accepted race ties a name to its
// token and later sends are judged against that. Each test that needs a server or store makes its
// own, so nothing carries over between tests.
const std::string ann_token = "ann-token-0123456789abcdef";
const std::string bob_token = "bob-token-0123456789abcdef";

// Read from disk on the first call and shared by the tests after that. It is a function so that
// the file is read when a test runs rather than during static initialisation.
const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

// Empty when the race gave no record. The server answers 400 to an empty body, so a race that
// failed to sail shows up as a wrong status.
QByteArray sailed_bytes(const t_race_order& order, const t_course_image& courses = shipped())
{
    const std::optional<t_race_record> record = sailed_race(courses, order);
    return record ? replay_bytes(*record) : QByteArray();
}

// A body that isn't a JSON object gives an empty object, whose fields read as 0 or "", so a bad
// answer fails the comparisons.
QJsonObject json_of(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

// Opens a new client for each send. The result is false when no HTTP answer came at all, which is
// why callers check it before the status.
httplib::Result send(const t_running_server& server, const QByteArray& replay, const std::string& name,
                     const std::string& token)
{
    httplib::Headers headers{{"X-Brenmarl-Name", name}, {"X-Brenmarl-Token", token}};
    return server.client().Post("/api/races", headers, replay.toStdString(), "application/octet-stream");
}

// The clock the game's own sailing of the record reaches at its end.
std::int32_t sailed_seconds(const QByteArray& bytes)
{
    // Needs bytes that decode to a record sailed on the shipped courses. The time comes from
    // running the race again to its last tick, not from the record's summary, so it can be set
    // against the server's own.
    t_replay replay(*read_replay_bytes(bytes).record, shipped());
    replay.run_to(replay.ticks());
    return replay.race().clock_seconds;
}

// A player's course: one buoy rounded from the start to the finish.
const std::vector<std::uint8_t> own_course = {9, 1, 50, 50, 0, 1, 1, 1, 1};

TEST(Submissions, each_race_sent_is_accepted_only_when_sailed_again_to_a_finish)
{
    ASSERT_GT(shipped().length, 0u);
    // This race serves as the accepted case, as the duplicate, and as the source of the altered
    // copies, so it has to be a finished one.
    const QByteArray good = sailed_bytes({.level = 1, .difficulty = easy, .seed = 3});
    ASSERT_FALSE(good.isEmpty());
    ASSERT_TRUE(read_replay_bytes(good).record->summary.end == t_race_end_kind::finished);

    QByteArray damaged = good;
    // Flips a bit after encoding, so the fault lies in the file itself and is answered with 400;
    // the tampered record below is encoded again and gets as far as 422.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);

    // The helm changed after the race, the file made whole again: it sails elsewhere.
    t_race_record tampered = *read_replay_bytes(good).record;
    tampered.helm[tampered.helm.size() / 2].helm.course += 20;

    // A faster time claimed: the time on the board is the server's own.
    t_race_record boasting = *read_replay_bytes(good).record;
    // Only the claim changes, not the sailing. The case expects 200 as for a duplicate, so a false
    // time neither gets the race refused nor makes it a new one.
    boasting.summary.clock_seconds = 1;

    // The same courses with one buoy moved: another courses file.
    QFile file(QStringLiteral(BRENMARL_DATA_DIR "courses.dat"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray courses_text = file.readAll();
    // Finds the start of the third line, just past the second line break. Putting a 1 there
    // lengthens the first number, so the text still parses but the sum differs, as the assertions
    // below confirm.
    const qsizetype first_number = courses_text.indexOf('\n', courses_text.indexOf('\n') + 1) + 1;
    courses_text.insert(first_number, '1');
    const t_course_image other_courses = read_course_image(courses_text.toStdString());
    ASSERT_TRUE(other_courses.fault.empty());
    ASSERT_NE(other_courses.sum(), shipped().sum());

    // The 15 cases come from one address within moments; a limit of 0 keeps any of them from being
    // answered with 429.
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // The rows depend on their order. "good" must come first, so that Ann's name is tied to her
    // token and the later copies count as duplicates. Bob's race is first refused under Ann's name
    // and then accepted under his own with 201, which shows that the refusal stored nothing.
    struct {
        const char* what;
        QByteArray replay;
        std::string name, token;
        int status;
        std::string reason; // the start of the error's line
    } cases[] = {
        {"good", good, "Ann", ann_token, 201, ""},
        {"damaged", damaged, "Ann", ann_token, 400, "damaged: it is damaged"},
        {"tampered helm", replay_bytes(tampered), "Ann", ann_token, 422, "not the recorded end"},
        {"another courses file", sailed_bytes({.level = 1, .seed = 3}, other_courses), "Ann", ann_token, 422,
         "another courses file"},
        {"unfinished", sailed_bytes({.level = 2, .seed = 4, .stop_after_ticks = 400}), "Ann", ann_token, 422,
         "did not finish"},
        {"duplicate", good, "Ann", ann_token, 200, ""},
        {"the same race claiming a faster time", replay_bytes(boasting), "Ann", ann_token, 200, ""},
        {"oversized", QByteArray(largest_submission + 1, 'B'), "Ann", ann_token, 413, "too large"},
        {"empty", QByteArray(), "Ann", ann_token, 400, "damaged"},
        {"bad name", good, "Ann\x07", ann_token, 400, "bad name"},
        {"name not UTF-8", good, "Ann\xff", ann_token, 400, "bad name"},
        {"no token", good, "Ann", "", 400, "bad token"},
        {"wrong token", sailed_bytes({.level = 3, .seed = 5}), "Ann", bob_token, 403, "the name belongs"},
        {"another player's name of his own", sailed_bytes({.level = 3, .seed = 5}), "Bob", bob_token, 201, ""},
        {"a course of the player's own", sailed_bytes({.seed = 6, .own_record = own_course, .own_title = "Round\t<one>\x07"}),
         "Ann", ann_token, 201, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const httplib::Result res = send(server, c.replay, c.name, c.token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        const QJsonObject answer = json_of(res->body);
        // Only the start of the reason is compared, so its details may change, but it has to stay
        // on one line for the game to show.
        if (c.status >= 400) {
            const std::string reason = answer.value("error").toString().toStdString();
            EXPECT_TRUE(reason.starts_with(c.reason)) << reason;
            EXPECT_EQ(reason.find('\n'), std::string::npos);
            continue;
        }
        EXPECT_GE(answer.value("rank").toInt(), 1);
        // Holds for the first send and its duplicate, so both must report the time of sailing the
        // race again. The boasting copy has other bytes and is covered by the board's time below.
        if (c.replay == good) {
            EXPECT_EQ(answer.value("seconds").toInt(), sailed_seconds(good));
        }
    }

    // Ann's good race once, whatever it claimed; Bob's; the player's course on its own board.
    const t_leaderboard first = server.store().board("1/easy");
    // The duplicate and the boasting copy were answered with 200 but must not add a sailor or
    // change the time.
    ASSERT_EQ(first.sailors, 1);
    EXPECT_EQ(first.runs[0].name, "Ann");
    EXPECT_EQ(first.runs[0].seconds, sailed_seconds(good));
    EXPECT_EQ(server.store().board("3/easy").sailors, 1);
    const std::vector<t_board_summary> boards = server.store().boards();
    // Level 1, level 3 and the player's own course; the refused races for level 2 and the other
    // courses file opened no board. The own course is listed last, hence index 2.
    ASSERT_EQ(boards.size(), 3u);
    EXPECT_TRUE(boards[2].key.starts_with("own-")) << boards[2].key;
    EXPECT_EQ(boards[2].title, "Round <one>"); // as the file had it, less what no page should show
}

TEST(Submissions, a_board_lists_the_best_first_with_the_token_holders_rank_and_each_replay)
{
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    std::vector<std::pair<QByteArray, std::int32_t>> sent;
    // Seeds 10 to 13 trim the boom by 1, -1, 2 and -2 against the autopilot, so the four are
    // different races. Each has its own name and token.
    for (std::uint32_t seed = 10; seed < 14; ++seed) {
        const QByteArray replay = sailed_bytes({.level = 5, .difficulty = medium, .seed = seed});
        const std::string name = "Sailor " + std::to_string(seed);
        const httplib::Result res = send(server, replay, name, "token-of-sailor-" + std::to_string(seed));
        ASSERT_TRUE(res && res->status == 201) << (res ? res->body : "no answer");
        const QJsonObject answer = json_of(res->body);
        // The server starts empty, so the count follows the seed: 1 for seed 10, up to 4 for seed
        // 13.
        EXPECT_EQ(answer.value("count").toInteger(), static_cast<qint64>(seed) - 9) << "the runs on the board with this one";
        EXPECT_EQ(answer.value("title").toString(), level_title(5));
        sent.emplace_back(replay, sailed_seconds(replay));
    }
    httplib::Client client = server.client();
    // Reading a board needs no token; one sent along makes the answer tell that sailor's rank and
    // run.
    const httplib::Result res = client.Get("/api/boards/5/medium", {{"X-Brenmarl-Token", "token-of-sailor-12"}});
    ASSERT_TRUE(res && res->status == 200);
    const QJsonObject board = json_of(res->body);
    const QJsonArray runs = board.value("runs").toArray();
    ASSERT_EQ(runs.size(), 4);
    // Neighbours may be equal, since two races can take the same number of seconds.
    for (qsizetype i = 1; i < runs.size(); ++i)
        EXPECT_LE(runs[i - 1].toObject().value("seconds").toInt(), runs[i].toObject().value("seconds").toInt());
    QJsonObject own_run;
    for (const QJsonValue& run : runs)
        if (run.toObject().value("name").toString() == QStringLiteral("Sailor 12"))
            own_run = run.toObject();
    ASSERT_FALSE(own_run.isEmpty());
    // The rank is given in three places, on the board, in "own" and in the list, and they must
    // agree.
    EXPECT_EQ(board.value("rank"), own_run.value("rank"));
    const QJsonObject own = board.value("own").toObject();
    for (const char* field : {"rank", "seconds", "id"})
        EXPECT_EQ(own.value(field), own_run.value(field)) << field;
    // An unknown token gets rank and own as null, whereas a request without a token has no "own"
    // field at all.
    const QJsonObject nobodys = json_of(client.Get("/api/boards/5/medium", {{"X-Brenmarl-Token", "token-of-nobody-at-all"}})->body);
    EXPECT_TRUE(nobodys.value("rank").isNull());
    EXPECT_TRUE(nobodys.value("own").isNull());
    EXPECT_FALSE(json_of(client.Get("/api/boards/5/medium")->body).contains("own")) << "only a token has a run of its own";

    // Each run's replay comes back as it was sent.
    for (const QJsonValue& run : runs) {
        const std::string id = std::to_string(run.toObject().value("id").toInt());
        const httplib::Result replay = client.Get(("/api/runs/" + id + "/replay").c_str());
        ASSERT_TRUE(replay && replay->status == 200);
        // Looked up by content, because the list is in order of time and sent is in order of seed.
        // The match then ties the listed seconds to the very replay that earned them.
        const auto same = std::find_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first.toStdString() == replay->body; });
        ASSERT_NE(same, sent.end());
        EXPECT_EQ(same->second, run.toObject().value("seconds").toInt());
    }

    // Keys are matched strictly: levels end at 70, "05" is not 5, the id of an own course takes
    // lower-case hex digits, and a daily board needs a date that exists. A run id not in the store
    // is a 404 as well.
    for (const char* missing : {"/api/boards/71/easy", "/api/boards/0/easy", "/api/boards/05/easy", "/api/boards/5/expert",
                                "/api/boards/own-xyz/easy", "/api/boards/own-0123456789ABCDEF/easy",
                                "/api/boards/daily-2026-02-30/hard", "/api/runs/999/replay"}) {
        const httplib::Result none = client.Get(missing);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->status, 404) << missing;
        EXPECT_FALSE(json_of(none->body).value("error").toString().isEmpty()) << missing;
    }
    // A well-formed key with no runs yet is an empty board, not an error, so 70 is found where 71
    // is not.
    for (const char* empty : {"/api/boards/70/hard", "/api/boards/own-0123456789abcdef/easy", "/api/boards/daily-2026-12-17/hard"})
        EXPECT_EQ(client.Get(empty)->status, 200) << empty;
}

// The game's demo sailed the race, not a player: ranked only on a server to try the game out on.
TEST(Submissions, a_demo_race_is_ranked_only_where_the_server_ranks_demos)
{
    // Sailed with a player's trim and marked as a demo only afterwards. The refusal therefore
    // rests on the mark, not on how the boat was steered.
    t_race_record demo = *read_replay_bytes(sailed_bytes({.level = 2, .seed = 8})).record;
    demo.start.demo = true;
    const QByteArray bytes = replay_bytes(demo);
    const t_judgement refused = judge_submission(bytes, shipped());
    EXPECT_FALSE(refused.run);
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(refused.reason.starts_with("a demo race")) << refused.reason;
    // The same bytes pass once the third argument allows demos, so nothing else in the replay was
    // at fault.
    const t_judgement ranked = judge_submission(bytes, shipped(), true);
    ASSERT_TRUE(ranked.run) << ranked.reason;
    EXPECT_EQ(ranked.run->board, "2/easy");
}

TEST(Submissions, an_address_or_a_token_that_sends_too_often_is_told_to_wait)
{
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 3});
    const QByteArray damaged("not a replay");
    // Sends that are refused use up the allowance too; otherwise a sender of rubbish would have no
    // limit.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(send(server, damaged, "Ann", ann_token)->status, 400);
    // The fourth send has another name and token but comes from the same loopback address, so it
    // is the address's count that stops it.
    const httplib::Result res = send(server, damaged, "Bob", bob_token);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_FALSE(res->get_header_value("Retry-After").empty());
    // The pages are read as often as anyone likes.
    EXPECT_EQ(server.client().Get("/api/boards/1/easy")->status, 200);
}

TEST(Submissions, a_request_with_too_many_headers_is_refused)
{
    t_running_server server(shipped());
    httplib::Headers headers;
    // Each name is different, so these are 80 separate headers besides those the client adds
    // itself.
    for (int i = 0; i < 80; ++i)
        headers.emplace("X-Extra-" + std::to_string(i), "1");
    const httplib::Result res = server.client().Get("/api/boards/1/easy", headers);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 431);
}

TEST(PlayerNames, a_name_is_checked_character_by_character)
{
    // The length limit is tried on both sides, 32 letters passing and 33 failing. The last row
    // puts 31 marks on a single letter, while one mark on an e is fine.
    struct {
        std::string name;
        bool good;
    } cases[] = {
        {"Ann", true},
        {"Zoë Ørsted ⛵", true},
        {std::string(32, 'x'), true},
        {"", false},
        {std::string(33, 'x'), false},
        {" Ann", false},
        {"Ann ", false},
        {"A\tnn", false},
        {"Ann\x7f", false},
        {"Ann\xc3", false},         // cut in a character
        {"\xc0\xafnn", false},      // an overlong '/'
        {"\xed\xa0\x80nn", false},  // a surrogate
        {"Ann\u202e", false},       // turns the text after it around
        {"\u3164", false},          // a Hangul filler: a letter that shows nothing
        {"\u2800\u2800", false},    // Braille blanks
        {"e\u0301", true},          // a mark or two on a letter
        {"a" + [] { std::string m; for (int i = 0; i < 31; ++i) m += "\u0301"; return m; }(), false}, // paints over the rows around it
    };
    // name_fault returns the reason a name is refused, so an empty text means the name is good.
    for (const auto& c : cases)
        EXPECT_EQ(name_fault(c.name).empty(), c.good) << c.name;
}

TEST(PlayerNames, a_name_typed_two_ways_is_one_and_a_name_that_looks_like_one_taken_is_taken)
{
    // An e followed by U+0301 and the single character U+00E9 look the same; normalising joins the
    // pair, so both spellings compare equal.
    EXPECT_EQ(normal_name("Jose\u0301"), "Jos\u00e9");
    // The skeleton is for comparing looks: the Cyrillic letter falls together with the Latin e,
    // while a plain difference such as a against e stays.
    EXPECT_EQ(name_skeleton("t\u0435ster"), name_skeleton("tester")); // a Cyrillic e
    EXPECT_NE(name_skeleton("taster"), name_skeleton("tester"));

    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // A different seed for each send makes each a new race, so the statuses below turn on name and
    // token and not on duplicates.
    ASSERT_EQ(send(server, sailed_bytes({.level = 4, .seed = 71}), "Jos\u00e9", ann_token)->status, 201);
    // The same player, the name typed with its accent apart: the same name.
    EXPECT_EQ(send(server, sailed_bytes({.level = 4, .seed = 72}), "Jose\u0301", ann_token)->status, 201);
    // Bob's token fails against the joined spelling although he sends the split one, so ownership
    // goes by the normal form.
    EXPECT_EQ(send(server, sailed_bytes({.level = 4, .seed = 73}), "Jose\u0301", bob_token)->status, 403);
    ASSERT_EQ(send(server, sailed_bytes({.level = 4, .seed = 74}), "tester", bob_token)->status, 201);
    // This token owns no name and the spelling differs from "tester", so only the likeness can
    // refuse it.
    const httplib::Result alike = send(server, sailed_bytes({.level = 4, .seed = 75}), "t\u0435ster", "eve-token-0123456789abcdef");
    ASSERT_TRUE(alike);
    EXPECT_EQ(alike->status, 403);
    EXPECT_EQ(json_of(alike->body).value("error").toString().toStdString(), "the name is taken: it looks like tester");
    const t_leaderboard board = server.store().board("4/easy");
    // José raced twice under two spellings and counts once; with tester that makes two.
    EXPECT_EQ(board.sailors, 2);
}

TEST(Store, a_token_is_kept_only_as_a_salted_hash_and_the_schema_survives_a_restart)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("boards.sqlite")).toStdString();
    const QByteArray replay = sailed_bytes({.level = 1, .seed = 3});
    // Judged once without a server, since submit takes a run already judged; the same run is used
    // for the sends below.
    const t_judgement judgement = judge_submission(replay, shipped());
    ASSERT_TRUE(judgement.run) << judgement.reason;
    {
        // The inner block closes this store before the file is read and opened again, as a restart
        // of the server would.
        t_store store(open_database(path, 1));
        EXPECT_EQ(store.submit(*judgement.run, "Ann", ann_token, replay.toStdString(), 1).outcome, t_submit_outcome::accepted);
    }
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the database file, so a plain token would be found in whichever
    // table it stood.
    EXPECT_FALSE(file.readAll().contains(QByteArray::fromStdString(ann_token)));
    t_store reopened(open_database(path, 1));
    EXPECT_EQ(reopened.schema_version(), store_schema_version);
    // To recognise Ann's token after reopening, the store must have kept what it needs to check
    // the hash. Were the token not matched, the answer would be wrong_token, as in the next call.
    EXPECT_EQ(reopened.submit(*judgement.run, "Ann", ann_token, replay.toStdString(), 2).outcome, t_submit_outcome::duplicate);
    // The token is judged ahead of the duplicate: the same race under Ann's name with Bob's token
    // is refused.
    EXPECT_EQ(reopened.submit(*judgement.run, "Ann", bob_token, replay.toStdString(), 2).outcome,
              t_submit_outcome::wrong_token);
    EXPECT_EQ(reopened.board("1/easy").sailors, 1);
}

} // namespace
