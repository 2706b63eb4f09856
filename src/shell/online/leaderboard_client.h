/* leaderboard_client.h: the game's requests to the leaderboard server, answered through
   callbacks from the event loop: nothing here waits, so the window never stops for the net. */
#pragma once

#include "model/mode_and_difficulty.h"
#include "shell/online/server_answers.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

class QNetworkReply;

// Empty when text is an address the client can use (http:// or https://, a host, no query);
// otherwise the line to show.
QString server_address_fault(const QString& text);

class t_leaderboard_client : public QObject {
    Q_OBJECT
public:
    static constexpr int default_timeout_ms = 10'000;
    static constexpr int default_deadline_ms = 30'000;

    // The server at base_url ("https://boards.example.org/" or with a folder after the host). A
    // request with no bytes moving either way for timeout_ms, or not over within deadline_ms
    // however its bytes trickle, has no answer. Redirects are not followed: a server that sends
    // the player elsewhere is not the one they chose.
    explicit t_leaderboard_client(const QString& base_url, int timeout_ms = default_timeout_ms, QObject* parent = nullptr,
                                  int deadline_ms = default_deadline_ms);
    // Requests still out are dropped: their callbacks are never called.
    ~t_leaderboard_client() override;

    // Empty when the address can be used; otherwise every request answers with it.
    QString fault() const { return fault_; }

    // Each callback is called once, later, from the event loop; never from within the call.
    using t_send_done = std::function<void(const t_send_answer&)>;
    using t_board_done = std::function<void(const t_board_answer&)>;
    using t_run_done = std::function<void(const t_run_answer&)>;

    // POST /api/races: a replay file's bytes, under the player's name and token.
    void send_race(const QByteArray& bytes, const QString& name, const QString& token, t_send_done done);
    // GET /api/boards/<course>/<difficulty>; course is "12", "own-<16 hex digits>" or
    // "daily-YYYY-MM-DD". With a token, the answer has the player's own place; the token goes
    // in a header, never in the address, which proxies and servers write into their logs.
    void fetch_board(const QString& course, t_difficulty difficulty, const QString& token, t_board_done done);
    // GET /api/runs/<id>/replay: the run's replay, only when it reads as one.
    void fetch_run(std::int64_t id, t_run_done done);

private:
    using t_answered = std::function<void(int http_status, const QByteArray& body)>;
    using t_unanswered = std::function<void(const QString& why)>;
    void watch(QNetworkReply* reply, qsizetype largest, t_answered answered, t_unanswered unanswered);
    QNetworkRequest request(const QString& path) const;
    template <class F> void later(F call);

    QNetworkAccessManager network_;
    QUrl base_;
    QString fault_;
    int timeout_ms_;
    int deadline_ms_;
};
