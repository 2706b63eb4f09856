/* http_routes.cpp: routes, limits and the refusals' one-line reasons. */
#include "server/http_routes.h"

#include "server/client_network.h"
#include "server/http_server.h"
#include "server/json_text.h"
#include "server/pages.h"
#include "server/player_names.h"
#include "server/request_log.h"
#include "server/run_track.h"

#include <QDateTime>
#include <algorithm>
#include <regex>

namespace http = boost::beast::http;

namespace {

// The token rides in a header of its own, as it does with a race sent: a header is not
// written into proxies' and servers' logs as a URL is.
constexpr const char* token_header = "X-Brenmarl-Token";

// WITH_OWN only decides whether the asker's own fields are written at all. A caller who asks for
// them and has no run on the board gets "rank": null and "own": null, so they can tell having no
// run apart from not having asked. Text goes through json_string, while numbers are written bare.
std::string board_json(const t_leaderboard& board, bool with_own)
{
    std::string json = "{\"board\": " + json_string(board.key) + ", \"title\": " + json_string(board.title)
                       + ", \"runs\": [";
    for (std::size_t i = 0; i < board.runs.size(); ++i) {
        const t_board_run& run = board.runs[i];
        json += std::string(i ? ", " : "") + "{\"rank\": " + std::to_string(run.rank) + ", \"name\": " + json_string(run.name)
                + ", \"seconds\": " + std::to_string(run.seconds) + ", \"id\": " + std::to_string(run.id) + "}";
    }
    // The count is the board's sailors, not the number of runs listed above it, so the two may
    // differ.
    json += "], \"count\": " + std::to_string(board.sailors);
    if (with_own) {
        const std::optional<t_board_run>& own = board.own;
        // The rank is written twice, here and inside "own", and both come from the same optional,
        // so they are null together.
        json += ", \"rank\": " + (own ? std::to_string(own->rank) : std::string("null"));
        json += ", \"own\": " + (own ? "{\"rank\": " + std::to_string(own->rank) + ", \"seconds\": " + std::to_string(own->seconds)
                                            + ", \"id\": " + std::to_string(own->id) + ", \"runs\": " + std::to_string(own->runs) + "}"
                                      : std::string("null"));
    }
    return json + "}";
}

// Parsed and then written back: the text must be exactly what Qt would write for that day. A day
// that does not exist, such as 2023-02-30, fails isValid(), and any other spelling of a real day
// fails the comparison, so a daily course has one key only.
bool is_date(const std::string& text)
{
    const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && date.toString(QStringLiteral("yyyy-MM-dd")).toStdString() == text;
}

// A missing header and an empty one both come back as an empty string; where the difference
// matters, has_header tells them apart. Beast looks field names up without regard to case.
std::string header(const t_request& request, std::string_view name)
{
    const auto at = request.find(name);
    return at == request.end() ? std::string() : std::string(at->value());
}

bool has_header(const t_request& request, std::string_view name)
{
    return request.find(name) != request.end();
}

struct t_route {
    http::verb method;
    std::regex path;
};

// The order is that of the table in route(), which is indexed by these values, so a new route must
// take the same place in both. route_count is the table's size and also stands for "no route
// found" in routed().
enum t_route_name { post_race, api_board, api_replay, front, board_page_route, run_page_route, route_count };

const t_route& route(int name)
{
    // Static, so that the expressions are compiled once, on the first call; C++ makes that first
    // call sound even when several workers reach it together.
    static const t_route routes[route_count] = {
        {http::verb::post, std::regex("/api/races")},
        {http::verb::get, std::regex("/api/boards/([^/]+)/([^/]+)")},
        {http::verb::get, std::regex("/api/runs/([0-9]{1,18})/replay")},
        {http::verb::get, std::regex("/")},
        {http::verb::get, std::regex("/boards/([^/]+)/([^/]+)")},
        {http::verb::get, std::regex("/runs/([0-9]{1,18})")},
    };
    return routes[name];
}

} // namespace

// Three forms of course are known: a shipped one by its number, "own-" with an identifier, and
// "daily-" with a date. "daily-2024-05-01" and "easy" give "daily-2024-05-01/easy"; a difficulty
// of "Easy" gives an empty string, which the callers turn into a 404 before the store is asked.
std::string board_key(const std::string& course, const std::string& difficulty)
{
    if (difficulty != "easy" && difficulty != "medium" && difficulty != "hard")
        return {};
    // Empty text is refused here, since std::all_of is true of an empty range; the test of name[0]
    // and std::stoi below rely on there being at least one digit.
    auto all_of = [](std::string_view text, auto is) { return !text.empty() && std::all_of(text.begin(), text.end(), is); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
    const std::string_view name = course;
    // The order of these tests matters: std::stoi runs only on one or two digits, so it can
    // neither throw nor overflow. A leading zero is refused, so "7" has no second board under
    // "07", and "0" is no course.
    const bool shipped = name.size() <= 2 && all_of(name, digit) && name[0] != '0' && std::stoi(course) <= course_count;
    // Twenty characters in all: the prefix of four and sixteen hexadecimal digits, lower case
    // only, so that one identifier has one spelling.
    const bool own = name.starts_with("own-") && name.size() == 4 + 16 && all_of(name.substr(4), hex);
    // substr(6) is reached only once the prefix of six characters has been seen; on a shorter text
    // it would throw.
    const bool daily = name.starts_with("daily-") && is_date(course.substr(6));
    return shipped || own || daily ? course + "/" + difficulty : std::string();
}

// The store and the courses are kept by reference and must outlive this object. Both submission
// limiters are given the same number but count apart, one by network and one by token.
t_routes::t_routes(t_store& store, const t_course_image& shipped, const t_route_limits& limits)
    : store_(store), shipped_(shipped), limits_(limits), submissions_by_network_(limits.submissions_per_minute),
      submissions_by_token_(limits.submissions_per_minute), reads_by_network_(limits.reads_per_minute)
{
}

t_answer t_routes::answer(const t_request& request, const std::string& client)
{
    const std::string_view target = request.target();
    try {
        // The limiters count by what client_network makes of the address, not by the address
        // itself.
        return routed(request, client_network(client));
    } catch (const t_database_down& e) {
        log_fault(std::string(path_of(target)) + ": " + e.what());
        t_answer answer = refusal(503, target, "the boards' database is out of reach: try again soon");
        answer.set(http::field::retry_after, "5");
        return answer;
    } catch (const std::exception& e) {
        // What failed is for the operator's log, not for whoever asked.
        log_fault(std::string(path_of(target)) + ": " + e.what());
        return refusal(500, target, "the server failed");
    } catch (...) {
        log_fault(std::string(path_of(target)) + ": a fault of no known kind");
        return refusal(500, target, "the server failed");
    }
}

t_answer t_routes::routed(const t_request& request, const std::string& network)
{
    const std::string_view target = request.target();
    // A named string, not a temporary: MATCH holds iterators into it, and they are read as late as
    // the switch below.
    const std::string path(path_of(target));
    // HEAD is routed as GET, so the table needs no rows for it; the answer built here is the same
    // for both.
    const http::verb method = request.method() == http::verb::head ? http::verb::get : request.method();
    std::smatch match;
    int found = route_count;
    bool path_known = false;
    // The search ends at the first route that fits by path and method, which leaves MATCH holding
    // that route's captures. A path that fits under another method is only remembered, to tell a
    // 405 from a 404.
    for (int name = 0; name < route_count && found == route_count; ++name) {
        // regex_match wants the whole path, so the route "/" does not swallow every address that
        // begins with a slash.
        if (!std::regex_match(path, match, route(name).path))
            continue;
        path_known = true;
        if (route(name).method == method)
            found = name;
    }
    if (found == route_count && path_known) {
        t_answer answer = refusal(405, target, "not a method this address answers");
        // A 405 must name the methods that would do. Only the races' address takes POST; the
        // table's other rows are all GET, which brings HEAD with it.
        answer.set(http::field::allow, path == "/api/races" ? "POST" : "GET, HEAD");
        return answer;
    }
    // Submissions leave before the reads are counted: they have limiters of their own. An address
    // that fits no route does go on to the limiter below and is counted as a read.
    if (found == post_race)
        return submit(request, network);
    if (!reads_by_network_.take(network, std::chrono::steady_clock::now())) {
        t_answer answer = refusal(429, target, "too many requests: wait a little");
        answer.set(http::field::retry_after, "10");
        return answer;
    }
    switch (found) {
    case api_board: {
        const std::string key = board_key(match[1], match[2]);
        if (key.empty())
            return refusal(404, target, "no such board");
        // The header's presence decides, not its content: a request with an empty token still gets
        // the "rank" and "own" fields.
        const bool with_own = has_header(request, token_header);
        t_answer answer = json_answer(200, board_json(store_.board(key, header(request, token_header)), with_own));
        // The answer depends on the token, so a cache must not hand one player's answer to
        // another.
        answer.set(http::field::vary, token_header);
        return answer;
    }
    case api_replay: {
        // The route lets through 18 digits at most, and 999999999999999999 fits a 64-bit number,
        // so std::stoll cannot overflow here or for the run's page.
        const std::optional<t_stored_run> run = store_.run(std::stoll(match[1]));
        if (!run)
            return refusal(404, target, "no such run");
        // 11 is how Beast writes HTTP/1.1.
        t_answer answer(http::status::ok, 11, run->replay);
        answer.set(http::field::content_type, "application/octet-stream");
        answer.set(http::field::content_disposition, "attachment; filename=\"run-" + std::to_string(run->run.id) + ".replay\"");
        return answer;
    }
    case front:
        return html_answer(200, front_page(store_.boards()));
    case board_page_route: {
        const std::string key = board_key(match[1], match[2]);
        if (key.empty())
            return refusal(404, target, "There is no such board.");
        t_answer answer = html_answer(200, board_page(store_.board(key, header(request, token_header))));
        answer.set(http::field::vary, token_header);
        return answer;
    }
    case run_page_route: {
        const std::optional<t_stored_run> run = store_.run(std::stoll(match[1]));
        if (!run)
            return refusal(404, target, "There is no such run.");
        const QByteArray replay(run->replay.data(), static_cast<qsizetype>(run->replay.size()));
        // The run is passed through run_track on every view of its page; when that yields no
        // track, run_page says so in words and the answer is still a 200.
        return html_answer(200, run_page(*run, run_track(replay, shipped_)));
    }
    // route_count lands here, the value FOUND keeps when no path fitted.
    default:
        return refusal(404, target, is_api(target) ? "no such address" : "There is no page at this address.");
    }
}

// The checks run from cheap to dear: the name and token, then the limiters, then the judging of
// the race, and the store last. A malformed name or token is therefore refused without using up
// any of the sender's allowance.
t_answer t_routes::submit(const t_request& request, const std::string& network)
{
    const std::string_view target = request.target();
    const std::string sent_name = header(request, "X-Brenmarl-Name");
    const std::string token = header(request, token_header);
    if (const std::string fault = name_fault(sent_name); !fault.empty())
        return refusal(400, target, "bad name: " + fault);
    // One name however it was typed: composed, and checked again as composed.
    const std::string name = normal_name(sent_name);
    if (const std::string fault = name_fault(name); !fault.empty())
        return refusal(400, target, "bad name: " + fault);
    if (const std::string fault = token_fault(token); !fault.empty())
        return refusal(400, target, "bad token: " + fault);
    const auto now = std::chrono::steady_clock::now();
    // The token's limiter is asked only when the network's has agreed, so a request refused for
    // its network costs the token nothing. One refused for its token has already been counted
    // against the network.
    if (!submissions_by_network_.take(network, now) || !submissions_by_token_.take(token, now)) {
        t_answer answer = refusal(429, target, "too many submissions: wait a minute");
        answer.set(http::field::retry_after, "60");
        return answer;
    }
    const std::string& body = request.body();
    const QByteArray bytes(body.data(), static_cast<qsizetype>(body.size()));
    // A judgement without a run carries the status and the reason to answer with; nothing has been
    // stored by then.
    const t_judgement judgement = judge_submission(bytes, shipped_, limits_.demo_races_ranked);
    if (!judgement.run)
        return refusal(judgement.status, target, judgement.reason);
    // The store is given the composed name, not the one sent, and the body byte for byte as it
    // came.
    const t_submitted submitted = store_.submit(*judgement.run, name, token, body, QDateTime::currentMSecsSinceEpoch());
    if (submitted.outcome == t_submit_outcome::wrong_token)
        return refusal(403, target, "the name belongs to another player");
    if (submitted.outcome == t_submit_outcome::look_alike)
        return refusal(403, target, "the name is taken: it looks like " + submitted.copied_from);
    if (submitted.outcome == t_submit_outcome::copy)
        return refusal(http_conflict, target, "a copy of " + submitted.copied_from + "'s run");
    // Refusals have all returned above. 201 is for an accepted run; an outcome that is neither
    // accepted nor refused gets 200 with the same fields, filled from what the store reported.
    t_answer answer = json_answer(submitted.outcome == t_submit_outcome::accepted ? 201 : 200,
                                  "{\"board\": " + json_string(submitted.board) + ", \"rank\": " + std::to_string(submitted.rank)
                                      + ", \"seconds\": " + std::to_string(submitted.seconds) + ", \"id\": "
                                      + std::to_string(submitted.id) + ", \"count\": " + std::to_string(submitted.sailors)
                                      + ", \"title\": " + json_string(submitted.title) + "}");
    answer.set(http::field::location, "/runs/" + std::to_string(submitted.id));
    return answer;
}
