/* leaderboard_form_test.cpp: the board window fills as the server answers, gives a line when
   it cannot, and hands over a run fetched from it only when the run reads as a replay. */
#include "records/replay_file.h"
#include "shell/dialogs/leaderboard_form.h"
#include "shell/online/leaderboard_client.h"
#include "shell/online/fake_board_server.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Runs the board window against a fake server in the same process, whose answer function picks a
// board or a replay by the path asked for. The form fetches its board when it is built, and a
// click on its first button fetches the selected run, which reaches race_against only if it can be
// read and belongs to the board. Replies come in through the event loop, so each step waits in
// run_until before it looks at the table, the status line or the callback.
const QByteArray board_json = R"({"board": "12/medium", "title": "12. Round the island", "runs": [
    {"rank": 1, "name": "Ann", "seconds": 300, "id": 7}, {"rank": 2, "name": "Bea", "seconds": 333, "id": 9}],
    "count": 31, "rank": 2, "own": {"rank": 2, "seconds": 333, "id": 9}})";

// A cell without an item reads as empty text, so a missing cell fails its comparison instead of
// crashing the test.
QString cell(const t_leaderboard_form& form, int row, int column)
{
    const QTableWidgetItem* item = form.table()->item(row, column);
    return item ? item->text() : QString();
}

TEST(LeaderboardForm, shows_the_runs_with_the_gap_to_the_players_own_and_races_a_run_fetched_from_it)
{
    t_fake_board_server server;
    // Its level and difficulty have to match the form's board, "12" at medium, or the run would be
    // refused as one of another board.
    t_race_record run;
    run.start.game_mode = racing_simulation;
    run.start.level = 12;
    run.start.difficulty = medium;
    server.answer = [&](const t_fake_request& request) {
        if (request.target.startsWith("/api/boards/12/medium"))
            return t_fake_reply{200, board_json};
        return t_fake_reply{200, replay_bytes(run)};
    };
    auto client = std::make_shared<t_leaderboard_client>(server.url(), 2000);
    t_leaderboard_form form(client, QStringLiteral("12"), medium, QStringLiteral("0123456789abcdef0123"), QStringLiteral("Course 12"), nullptr);
    std::optional<t_race_record> raced;
    // Stores the record handed over; an empty raced means that the callback has not been called.
    form.race_against = [&](const t_race_record& record) { raced = record; };
    ASSERT_TRUE(run_until([&] { return form.table()->rowCount() == 2; }));
    EXPECT_EQ(server.requests.front().target, "/api/boards/12/medium");
    EXPECT_EQ(server.requests.front().headers.value("x-brenmarl-token"), "0123456789abcdef0123");
    EXPECT_EQ(cell(form, 0, 0), QStringLiteral("1st"));
    EXPECT_EQ(cell(form, 0, 2), QStringLiteral("5:00"));
    // The gap is the row's time less the player's own: 300 - 333 = -33, and 0 in the player's own
    // row.
    EXPECT_EQ(cell(form, 0, 3), QStringLiteral("-33 s")) << "the leader is ahead of the player's own run";
    EXPECT_EQ(cell(form, 1, 3), QStringLiteral("0 s"));
    // The 31 is the count the server gives, not the two rows it sent.
    EXPECT_EQ(form.status()->text(), QStringLiteral("31 sailors on this board, each at their best run."));

    // The second row is the run with id 9, which is the id the replay must then be asked for by.
    form.table()->selectRow(1);
    form.findChildren<QPushButton*>().front()->click(); // Race against it
    ASSERT_TRUE(run_until([&] { return raced.has_value(); }));
    EXPECT_EQ(server.requests.back().target, "/api/runs/9/replay");
    EXPECT_EQ(raced->start.level, 12);
}

TEST(LeaderboardForm, says_in_a_line_when_the_board_or_a_run_cannot_be_had_and_hands_over_nothing)
{
    const struct {
        const char* what;
        // A row with an empty run never gets as far as asking for one, since its board fails
        // first.
        t_fake_reply board, run;
        const char* status; // the start of the line shown
    } cases[] = {
        {"garbage for a board", {200, "<html>busy</html>"}, {}, "The board could not be fetched: "},
        {"a board refused", {503, R"({"error": "the boards' database is out of reach"})"}, {}, "The board could not be fetched: "},
        {"a damaged run", {200, board_json}, {200, "BMRP not a replay"}, "The run could not be read: "},
        {"a run gone", {200, board_json}, {404, R"({"error": "no such run"})"}, "The run could not be fetched: "},
        {"a run of another board", {200, board_json}, {200, [] {
             t_race_record other;
             other.start.game_mode = racing_simulation;
             other.start.level = 13;
             other.start.difficulty = medium;
             return replay_bytes(other);
         }()}, "This run is not of this board: it was sailed on 13."},
        {"markup for a reason", {503, R"({"error": "<img width=4000 src=x><h1>BIG</h1>"})"}, {}, "The board could not be fetched: <img width=4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t_fake_board_server server;
        server.answer = [&](const t_fake_request& request) { return request.target.startsWith("/api/boards/") ? c.board : c.run; };
        auto client = std::make_shared<t_leaderboard_client>(server.url(), 2000);
        t_leaderboard_form form(client, QStringLiteral("12"), medium, QString(), QStringLiteral("Course 12"), nullptr);
        bool raced = false;
        form.race_against = [&](const t_race_record&) { raced = true; };
        // The status begins with "Fetching" for as long as a request is out, so any other
        // beginning means that the answer, good or bad, has been dealt with.
        ASSERT_TRUE(run_until([&] { return !form.status()->text().startsWith(QStringLiteral("Fetching")); }));
        // Rows in the table mean the board arrived, so the fault to be shown lies in the run. The
        // click must put "Fetching" back before it returns; otherwise the wait below would end at
        // once on the board's own status.
        if (form.table()->rowCount() > 0) {
            form.findChildren<QPushButton*>().front()->click();
            ASSERT_TRUE(run_until([&] { return !form.status()->text().startsWith(QStringLiteral("Fetching")); }));
        }
        EXPECT_TRUE(form.status()->text().startsWith(QString::fromUtf8(c.status))) << form.status()->text().toStdString();
        EXPECT_EQ(form.status()->textFormat(), Qt::PlainText) << "the server's words shown as written";
        EXPECT_FALSE(raced);
    }

    // No server there at all.
    auto nowhere = std::make_shared<t_leaderboard_client>(QStringLiteral("http://127.0.0.1:1/"), 2000);
    // Nothing is expected to listen on this port, so the connection itself fails, with no reply to
    // read, and the line shown begins as it does for a refused board.
    t_leaderboard_form form(nowhere, QStringLiteral("12"), medium, QString(), QStringLiteral("Course 12"), nullptr);
    ASSERT_TRUE(run_until([&] { return !form.status()->text().startsWith(QStringLiteral("Fetching")); }));
    EXPECT_TRUE(form.status()->text().startsWith(QStringLiteral("The board could not be fetched: "))) << form.status()->text().toStdString();
}

} // namespace
