/* http_server.cpp: routes, limits and the refusals' one-line reasons. */
#include "server/http_server.h"

#include "server/json_text.h"
#include "server/pages.h"
#include "server/player_names.h"
#include "server/run_track.h"

#include <QDateTime>
#include <httplib.h>
#include <algorithm>

namespace {

constexpr const char* json_type = "application/json";
constexpr const char* html_type = "text/html; charset=utf-8";

void answer_error(httplib::Response& res, int status, const std::string& reason)
{
    res.status = status;
    res.set_content(json_error(reason), json_type);
}

std::string board_json(const t_leaderboard& board, bool with_own)
{
    std::string json = "{\"board\": " + json_string(board.key) + ", \"title\": " + json_string(board.title)
                       + ", \"runs\": [";
    for (std::size_t i = 0; i < board.runs.size(); ++i) {
        const t_board_run& run = board.runs[i];
        json += std::string(i ? ", " : "") + "{\"rank\": " + std::to_string(run.rank) + ", \"name\": " + json_string(run.name)
                + ", \"seconds\": " + std::to_string(run.seconds) + ", \"id\": " + std::to_string(run.id) + "}";
    }
    json += "], \"count\": " + std::to_string(board.sailors);
    if (with_own) {
        const std::optional<t_board_run>& own = board.own;
        json += ", \"rank\": " + (own ? std::to_string(own->rank) : std::string("null"));
        json += ", \"own\": " + (own ? "{\"rank\": " + std::to_string(own->rank) + ", \"seconds\": " + std::to_string(own->seconds)
                                            + ", \"id\": " + std::to_string(own->id) + ", \"runs\": " + std::to_string(own->runs) + "}"
                                      : std::string("null"));
    }
    return json + "}";
}

bool is_date(const std::string& text)
{
    const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date.toString(QStringLiteral("yyyy-MM-dd")).toStdString() == text;
}

} // namespace

std::string board_key(const std::string& course, const std::string& difficulty)
{
    if (difficulty != "easy" && difficulty != "medium" && difficulty != "hard")
        return {};
    auto all_of = [](std::string_view text, auto is) { return !text.empty() && std::all_of(text.begin(), text.end(), is); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
    const std::string_view name = course;
    const bool shipped = name.size() <= 2 && all_of(name, digit) && name[0] != '0' && std::stoi(course) <= course_count;
    const bool own = name.starts_with("own-") && name.size() == 4 + 16 && all_of(name.substr(4), hex);
    const bool daily = name.starts_with("daily-") && is_date(course.substr(6));
    return shipped || own || daily ? course + "/" + difficulty : std::string();
}

t_leaderboard_server::t_leaderboard_server(t_store& store, const t_course_image& shipped, const t_server_limits& limits)
    : store_(store), shipped_(shipped), limits_(limits), by_address_(limits.submissions_per_minute),
      by_token_(limits.submissions_per_minute), http_(std::make_unique<httplib::Server>())
{
    const auto threads = static_cast<std::size_t>(std::max(limits_.threads, 1));
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(static_cast<std::size_t>(largest_submission));
    http_->set_read_timeout(limits_.seconds_per_request, 0);
    http_->set_write_timeout(limits_.seconds_per_request, 0);
    http_->set_keep_alive_timeout(5);
    // A thread serves one connection at a time: a kept connection gives its thread up now and
    // then, so that the connections waiting are served in their turn.
    http_->set_keep_alive_max_count(20);
    // Not the library's SO_REUSEPORT, under which a second server on the same port would
    // silently share it; no Nagle delay on an answer written in two parts (the connections
    // accepted take it from the listening socket); and the socket kept, for its backlog below.
    http_->set_socket_options([this](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        listening_socket_ = socket;
    });
    route();
}

t_leaderboard_server::~t_leaderboard_server() = default;

int t_leaderboard_server::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? http_->bind_to_any_port(host) : http_->bind_to_port(host, port) ? port : -1;
    // The library listens with a backlog of 5: a crowd of players connecting at once would
    // have their connections dropped and tried again seconds later.
    if (bound > 0 && listening_socket_ >= 0)
        ::listen(listening_socket_, SOMAXCONN);
    return bound;
}

void t_leaderboard_server::serve()
{
    http_->listen_after_bind();
}

void t_leaderboard_server::stop()
{
    http_->stop();
}

void t_leaderboard_server::route()
{
    httplib::Server& http = *http_;
    const int most_headers = limits_.most_headers;
    http.set_pre_routing_handler([most_headers](const httplib::Request& req, httplib::Response& res) {
        if (static_cast<int>(req.headers.size()) > most_headers) {
            answer_error(res, 431, "too many headers");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // No page has a script; should a name ever slip through unescaped, it still runs nothing.
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'");
        res.set_header("X-Content-Type-Options", "nosniff");
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr thrown) {
        try {
            std::rethrow_exception(thrown);
        } catch (const t_database_down&) {
            answer_error(res, 503, "the boards' database is out of reach: try again soon");
            res.set_header("Retry-After", "5");
        } catch (const std::exception& e) {
            answer_error(res, 500, std::string("the server failed: ") + e.what());
        } catch (...) {
            answer_error(res, 500, "the server failed");
        }
    });
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty())
            return;
        if (res.status == 413) {
            res.set_content(json_error("too large: no replay of a race is that long"), json_type);
            return;
        }
        if (req.path.starts_with("/api/"))
            res.set_content(json_error(res.status == 404 ? "no such address" : "the request was refused"), json_type);
        else
            res.set_content(missing_page("There is no page at this address."), html_type);
    });

    http.Post("/api/races", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.get_header_value("X-Brenmarl-Name");
        const std::string token = req.get_header_value("X-Brenmarl-Token");
        if (const std::string fault = name_fault(name); !fault.empty())
            return answer_error(res, 400, "bad name: " + fault);
        if (const std::string fault = token_fault(token); !fault.empty())
            return answer_error(res, 400, "bad token: " + fault);
        const auto now = std::chrono::steady_clock::now();
        if (!by_address_.take(req.remote_addr, now) || !by_token_.take(token, now)) {
            res.set_header("Retry-After", "60");
            return answer_error(res, 429, "too many submissions: wait a minute");
        }
        const QByteArray bytes(req.body.data(), static_cast<qsizetype>(req.body.size()));
        const t_judgement judgement = judge_submission(bytes, shipped_, limits_.demo_races_ranked);
        if (!judgement.run)
            return answer_error(res, judgement.status, judgement.reason);
        const t_submitted submitted =
            store_.submit(*judgement.run, name, token, req.body, QDateTime::currentMSecsSinceEpoch());
        if (submitted.outcome == t_submit_outcome::wrong_token)
            return answer_error(res, 403, "the name belongs to another player");
        if (submitted.outcome == t_submit_outcome::copy)
            return answer_error(res, http_conflict, "a copy of " + submitted.copied_from + "'s run");
        res.status = submitted.outcome == t_submit_outcome::accepted ? 201 : 200;
        res.set_header("Location", "/runs/" + std::to_string(submitted.id));
        res.set_content("{\"board\": " + json_string(submitted.board) + ", \"rank\": " + std::to_string(submitted.rank)
                            + ", \"seconds\": " + std::to_string(submitted.seconds) + ", \"id\": "
                            + std::to_string(submitted.id) + ", \"count\": " + std::to_string(submitted.sailors)
                            + ", \"title\": " + json_string(submitted.title) + "}",
                        json_type);
    });

    http.Get(R"(/api/boards/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string key = board_key(req.matches[1], req.matches[2]);
        if (key.empty())
            return answer_error(res, 404, "no such board");
        const bool with_own = req.has_param("token");
        const t_leaderboard board = store_.board(key, with_own ? req.get_param_value("token") : std::string());
        res.set_content(board_json(board, with_own), json_type);
    });

    http.Get(R"(/api/runs/([0-9]{1,18})/replay)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<t_stored_run> run = store_.run(std::stoll(req.matches[1]));
        if (!run)
            return answer_error(res, 404, "no such run");
        res.set_header("Content-Disposition", "attachment; filename=\"run-" + std::to_string(run->run.id) + ".replay\"");
        res.set_content(run->replay, "application/octet-stream");
    });

    http.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(front_page(store_.boards()), html_type);
    });

    http.Get(R"(/boards/([^/]+)/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string key = board_key(req.matches[1], req.matches[2]);
        if (key.empty()) {
            res.status = 404;
            return res.set_content(missing_page("There is no such board."), html_type);
        }
        res.set_content(board_page(store_.board(key, req.get_param_value("token"))), html_type);
    });

    http.Get(R"(/runs/([0-9]{1,18}))", [this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<t_stored_run> run = store_.run(std::stoll(req.matches[1]));
        if (!run) {
            res.status = 404;
            return res.set_content(missing_page("There is no such run."), html_type);
        }
        const QByteArray replay(run->replay.data(), static_cast<qsizetype>(run->replay.size()));
        res.set_content(run_page(*run, run_track(replay, shipped_)), html_type);
    });
}
