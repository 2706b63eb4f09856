/* boards_test.cpp: a board lists sailors, each once at their best run, and keeps the title its
   first run gave it. */
#include "running_server.h"
#include "sailed_races.h"

#include "records/replay_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Sails races, posts them to a running server as replay files, and checks both the server's
// answers and the boards in its store. The shipped courses are loaded on the first call and shared
// from then on, so races are sailed on the same courses the server is given. Each test starts its
// own server and calls send for each run, then looks at the store directly.
const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

// Sails the race ordered and posts its replay bytes under the given name, returning the JSON
// answer. The token is built from the name, so two calls with one name are the same sailor.
// Without a response the object is empty, and its values read as zero or empty text.
QJsonObject send(const t_running_server& server, const t_race_order& order, const std::string& name, int status = 201)
{
    const std::optional<t_race_record> record = sailed_race(shipped(), order);
    EXPECT_TRUE(record && record->summary.end == t_race_end_kind::finished);
    const httplib::Headers headers{{"X-Brenmarl-Name", name}, {"X-Brenmarl-Token", name + "-token-0123456789abcdef"}};
    const httplib::Result res = server.client().Post("/api/races", headers, replay_bytes(*record).toStdString(), "application/octet-stream");
    EXPECT_TRUE(res);
    if (!res)
        return {};
    EXPECT_EQ(res->status, status) << res->body;
    return QJsonDocument::fromJson(QByteArray::fromStdString(res->body)).object();
}

TEST(Boards, a_board_lists_each_sailor_once_at_their_best_and_counts_sailors)
{
    // The limit of 0 goes with four posts in quick succession, each expected to be answered with
    // 201.
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // Ann sends three races of course 6, Bob one: a board of two sailors.
    std::vector<std::int32_t> anns;
    for (std::uint32_t seed : {51U, 52U, 53U})
        anns.push_back(send(server, {.level = 6, .seed = seed}, "Ann").value("seconds").toInt());
    const QJsonObject bobs = send(server, {.level = 6, .seed = 54}, "Bob");
    // Four runs have been sent by now, yet the count is 2.
    EXPECT_EQ(bobs.value("count").toInt(), 2) << "sailors, not runs";
    const std::int32_t anns_best = *std::min_element(anns.begin(), anns.end());

    // Passing Ann's token is what lets the board pick out her entry as its own.
    const t_leaderboard board = server.store().board("6/easy", "Ann-token-0123456789abcdef");
    EXPECT_EQ(board.sailors, 2);
    ASSERT_EQ(board.runs.size(), 2u);
    // Found by name, because which sailor is faster depends on how the races went.
    const auto ann = std::find_if(board.runs.begin(), board.runs.end(), [](const t_board_run& r) { return r.name == "Ann"; });
    ASSERT_NE(ann, board.runs.end());
    EXPECT_EQ(ann->seconds, anns_best);
    // Her slower runs are not listed but still counted.
    EXPECT_EQ(ann->runs, 3);
    ASSERT_TRUE(board.own);
    EXPECT_EQ(board.own->id, ann->id);
    EXPECT_EQ(board.own->rank, ann->rank);
    EXPECT_EQ(board.own->runs, 3);
    EXPECT_EQ(board.runs[0].rank, 1);
    EXPECT_EQ(board.runs[1].rank, 2);
    // Equal times are allowed, though the ranks above must still differ.
    EXPECT_LE(board.runs[0].seconds, board.runs[1].seconds);
    const std::vector<t_board_summary> boards = server.store().boards();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards[0].sailors, 2);
    EXPECT_EQ(boards[0].best.id, board.runs[0].id);
}

TEST(Boards, a_players_course_keeps_the_title_its_first_run_gave_it)
{
    t_running_server server(shipped(), t_server_limits{.submissions_per_minute = 0});
    // The first byte gives the record's length, 9. Both runs use the same bytes, so they must
    // share a board although their titles differ.
    const std::vector<std::uint8_t> course = {9, 1, 50, 50, 0, 1, 1, 1, 1};
    const QJsonObject first = send(server, {.seed = 61, .own_record = course, .own_title = "Round the buoy"}, "Ann");
    EXPECT_EQ(first.value("title").toString(), QStringLiteral("Round the buoy"));
    const QJsonObject later = send(server, {.seed = 62, .own_record = course, .own_title = "!!! Visit my site"}, "Bob");
    EXPECT_EQ(later.value("board"), first.value("board"));
    // Bob's answer must already carry the first title, not the one he sent.
    EXPECT_EQ(later.value("title").toString(), QStringLiteral("Round the buoy"));
    const std::string key = first.value("board").toString().toStdString();
    EXPECT_EQ(server.store().board(key).title, "Round the buoy");
    EXPECT_EQ(server.store().boards().at(0).title, "Round the buoy");
    // The stored run is looked up by its own id, so this checks the title on a single run as well
    // as on the board.
    const std::optional<t_stored_run> bobs = server.store().run(later.value("id").toInteger());
    ASSERT_TRUE(bobs);
    EXPECT_EQ(bobs->title, "Round the buoy") << "a run's page names its board as the board does";
}

} // namespace
