/* server_answers.h: what the leaderboard server answered, read as the game acts on it. Nothing
   the server sends is trusted: a body that is not the server's JSON, of the wrong types, with
   numbers no board can hold, or larger than any answer of its kind, is an answer from no server
   of ours. */
#pragma once

#include "model/race_record.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// Larger bodies are refused unread.
inline constexpr qsizetype largest_send_answer = 64 * 1024;
inline constexpr qsizetype largest_board_answer = 256 * 1024;
inline constexpr qsizetype largest_run_answer = 1024 * 1024;

inline constexpr int shown_board_runs = 20;
inline constexpr int shown_name_length = 32;

// What becomes of a race sent.
enum class t_send_kind {
    ranked,         // on its board: taken now, or the same race taken before
    refused_race,   // never to be taken (damaged, too large, not a race for the boards): dropped
    refused_player, // the name or the token is refused: kept until the player changes them
    busy,           // too many races sent of late: kept, and sent again later
    away,           // no answer, or none from our server: kept, and sent again later
};

// Why a request had no answer when the server took longer than a request's whole time.
inline const QString server_too_slow = QStringLiteral("the server is too slow");

struct t_send_answer {
    t_send_kind kind = t_send_kind::away;
    QString reason; // the server's one line for a refusal; what went wrong otherwise
    // For ranked:
    QString board; // "12/medium"
    QString title; // the board's title, when the server gives it
    int rank = 0;
    std::optional<int> count; // the runs on the board now, when the server gives it
    int seconds = 0;
    std::int64_t id = 0;
};

// The answer of POST /api/races: its HTTP status and body.
t_send_answer send_answer_of(int http_status, const QByteArray& body);
// No answer at all: refused connection, time out, a host or TLS failure; why in a few words.
t_send_answer unanswered_send(const QString& why);

struct t_board_line {
    int rank = 0;
    QString name; // as it may be shown: no control characters, at most shown_name_length long
    int seconds = 0;
    std::int64_t id = 0;
    bool operator==(const t_board_line&) const = default;
};

// The player's own best run on the board; an older server gives only its rank.
struct t_own_place {
    int rank = 0;
    std::optional<int> seconds;
    std::optional<std::int64_t> id;
    bool operator==(const t_own_place&) const = default;
};

struct t_board_answer {
    QString fault; // one line when there is no board: "The board could not be fetched: ..."
    QString board; // "12/medium"
    QString title;
    int count = 0;                  // all the runs on the board
    std::vector<t_board_line> runs; // the first shown_board_runs of them
    std::optional<t_own_place> own;
};

// The answer of GET /api/boards/<course>/<difficulty>.
t_board_answer board_answer_of(int http_status, const QByteArray& body);
t_board_answer unanswered_board(const QString& why);

struct t_run_answer {
    QByteArray bytes; // a replay file, sound
    std::optional<t_race_record> record;
    QString fault; // "The run could not be fetched: ..." or "The run could not be read: ..."
};

// The answer of GET /api/runs/<id>/replay: kept only when it reads as a replay.
t_run_answer run_answer_of(int http_status, const QByteArray& body);
t_run_answer unanswered_run(const QString& why);

// Text from the server as one line that may be shown: line breaks and tabs made blanks, other
// controls removed, at most most characters long.
QString shown_line(const QString& text, int most);
