/* server_answers.cpp: the server's JSON read field by field, each checked for its type and range. */
#include "shell/online/server_answers.h"

#include "records/replay_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

namespace {

// Turns an HTTP status and body into a sent race's fate, a board or a replay. The size of the body
// is checked first, then the status, and only then is the content read. JSON fields pass through
// whole, whole_int and text, which give nothing for a wrong type, and one bad field that is needed
// turns down the entire answer instead of leaving it half filled. Requests that got no response
// end in the same structs through the unanswered functions.
constexpr int most_runs = 1'000'000'000;
constexpr int most_seconds = 100'000'000;
constexpr std::int64_t most_id = std::int64_t{1} << 53; // JSON's numbers are exact up to here
constexpr int longest_reason = 200;
constexpr int longest_title = 100;
constexpr int longest_board = 64;

const QString unreadable = QStringLiteral("the server's answer could not be read");
const QString too_large = QStringLiteral("the server's answer is far too large");

// Valid JSON is not enough: an array or a bare value at the top gives nothing too.
std::optional<QJsonObject> json_object(const QByteArray& body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// Both bounds are included. 3.0 passes as 3, while 3.5 fails against its truncated self. The range
// is tested on the double, before the cast, because casting a double that does not fit the integer
// type is undefined.
std::optional<std::int64_t> whole(const QJsonValue& value, std::int64_t low, std::int64_t high)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number != std::trunc(number) || number < static_cast<double>(low)
        || number > static_cast<double>(high))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

// The narrowing loses nothing, as whole has already held the number between two int bounds.
std::optional<int> whole_int(const QJsonValue& value, int low, int high)
{
    const auto number = whole(value, low, high);
    return number ? std::optional<int>(static_cast<int>(*number)) : std::nullopt;
}

// A string that is too long is cut, not refused. An empty one counts as a value, so callers that
// need words test for that themselves.
std::optional<QString> text(const QJsonValue& value, int most)
{
    if (!value.isString())
        return std::nullopt;
    return shown_line(value.toString(), most);
}

// The server's one line of an error answer; empty when the body is no such answer.
QString error_reason(const QByteArray& body)
{
    const std::optional<QJsonObject> object = json_object(body);
    return object ? text(object->value(QStringLiteral("error")), longest_reason).value_or(QString()) : QString();
}

t_send_answer send_answer(t_send_kind kind, const QString& reason)
{
    t_send_answer answer;
    answer.kind = kind;
    answer.reason = reason;
    return answer;
}

// A success status alone does not make a race ranked: if the body fails a check the kind is away,
// and the race still counts as not sent.
t_send_answer ranked_of(const QByteArray& body)
{
    const std::optional<QJsonObject> object = json_object(body);
    if (!object)
        return send_answer(t_send_kind::away, unreadable);
    // A missing key reads as an undefined value, which fails the type tests, so absent and
    // mistyped fields end alike in the one check below.
    const auto board = text(object->value(QStringLiteral("board")), longest_board);
    const auto rank = whole_int(object->value(QStringLiteral("rank")), 1, most_runs);
    const auto seconds = whole_int(object->value(QStringLiteral("seconds")), 0, most_seconds);
    const auto id = whole(object->value(QStringLiteral("id")), 1, most_id);
    if (!board || board->isEmpty() || !rank || !seconds || !id)
        return send_answer(t_send_kind::away, unreadable);
    t_send_answer answer = send_answer(t_send_kind::ranked, {});
    answer.board = *board;
    answer.rank = *rank;
    answer.seconds = *seconds;
    answer.id = *id;
    // The fields a newer server adds: absent is fine, wrong is not. No board has fewer runs
    // than the rank of one of them.
    if (const QJsonValue count = object->value(QStringLiteral("count")); !count.isUndefined()) {
        // With rank 4, a count of 4 passes and 3 is refused. A null count is not undefined, so it
        // comes here and is refused as well.
        answer.count = whole_int(count, *rank, most_runs);
        if (!answer.count)
            return send_answer(t_send_kind::away, unreadable);
    }
    if (const QJsonValue title = object->value(QStringLiteral("title")); !title.isUndefined()) {
        // An empty title is accepted; sent_line then falls back on the board's name when it has no
        // race start.
        const auto words = text(title, longest_title);
        if (!words)
            return send_answer(t_send_kind::away, unreadable);
        answer.title = *words;
    }
    return answer;
}

std::optional<t_board_line> board_line_of(const QJsonValue& value)
{
    // Anything but an object becomes an empty one here, so the lookups below are harmless and
    // isObject is asked once, with the other checks.
    const QJsonObject run = value.toObject();
    const auto rank = whole_int(run.value(QStringLiteral("rank")), 1, most_runs);
    const auto name = text(run.value(QStringLiteral("name")), shown_name_length);
    const auto seconds = whole_int(run.value(QStringLiteral("seconds")), 0, most_seconds);
    const auto id = whole(run.value(QStringLiteral("id")), 1, most_id);
    if (!value.isObject() || !rank || !name || !seconds || !id)
        return std::nullopt;
    return t_board_line{*rank, *name, *seconds, *id};
}

// The player's own place: "own" from newer servers, null or {rank, seconds, id}; older ones
// give only "rank", a number or null. Nothing when it is there but not of those shapes.
std::optional<std::optional<t_own_place>> own_place_of(const QJsonObject& object)
{
    const QJsonValue own = object.value(QStringLiteral("own"));
    // The outer optional says whether the answer was well formed, the inner one whether the player
    // has a place. The inner type must be spelled out: a plain std::nullopt would empty the outer
    // one and cost the player the whole board.
    if (own.isNull())
        return std::optional<t_own_place>();
    // When "own" is there it decides alone: a malformed one is refused, even if a good "rank"
    // stands beside it.
    if (!own.isUndefined()) {
        const QJsonObject place = own.toObject();
        const auto rank = whole_int(place.value(QStringLiteral("rank")), 1, most_runs);
        const auto seconds = whole_int(place.value(QStringLiteral("seconds")), 0, most_seconds);
        const auto id = whole(place.value(QStringLiteral("id")), 1, most_id);
        if (!own.isObject() || !rank || !seconds || !id)
            return std::nullopt;
        return std::optional<t_own_place>(t_own_place{*rank, *seconds, *id});
    }
    const QJsonValue rank = object.value(QStringLiteral("rank"));
    if (rank.isUndefined() || rank.isNull())
        return std::optional<t_own_place>();
    const auto number = whole_int(rank, 1, most_runs);
    if (!number)
        return std::nullopt;
    return std::optional<t_own_place>(t_own_place{*number, std::nullopt, std::nullopt});
}

t_board_answer board_fault(const QString& why)
{
    t_board_answer answer;
    answer.fault = QStringLiteral("The board could not be fetched: ") + why;
    return answer;
}

t_run_answer run_fault(const QString& why)
{
    t_run_answer answer;
    answer.fault = QStringLiteral("The run could not be fetched: ") + why;
    return answer;
}

// The server's own words win; a 500 without any becomes "the server answered 500".
QString status_words(int http_status, const QByteArray& body)
{
    const QString reason = error_reason(body);
    return reason.isEmpty() ? QStringLiteral("the server answered %1").arg(http_status) : reason;
}

} // namespace

QString shown_line(const QString& text, int most)
{
    // Held as whole code points, so a character that takes two UTF-16 units counts once towards
    // most and the cut cannot split it.
    QList<uint> shown;
    const auto show = [&](uint c) {
        // Only characters that are kept use up the limit; removed controls cost nothing.
        if (shown.size() < most)
            shown.push_back(c);
    };
    for (const uint c : text.toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            show(' ');
            break;
        case QChar::Other_Control:
            // A line break between words keeps them apart; what else a control does, it does not.
            if (c == '\n' || c == '\r' || c == '\t')
                show(' ');
            break;
        // Format characters include the direction overrides, which could reorder the rest of the
        // line on screen.
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
            break;
        default:
            show(c);
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), shown.size());
}

t_send_answer send_answer_of(int http_status, const QByteArray& body)
{
    // A body of exactly the limit is still read. The test comes before any parsing, so an
    // oversized error answer is not searched for a reason either.
    if (body.size() > largest_send_answer)
        return send_answer(t_send_kind::away, too_large);
    if (http_status == 200 || http_status == 201)
        return ranked_of(body);
    const QString reason = error_reason(body);
    const auto or_else = [&](const char* words) { return reason.isEmpty() ? QString::fromLatin1(words) : reason; };
    switch (http_status) {
    case 400:
        // The server's one status for three faults: only its words tell the race's from the player's.
        if (reason.startsWith(QLatin1String("damaged")))
            return send_answer(t_send_kind::refused_race, reason);
        if (reason.startsWith(QLatin1String("bad name")) || reason.startsWith(QLatin1String("bad token")))
            return send_answer(t_send_kind::refused_player, reason);
        // A 400 in any other words ends as away at the bottom, with those words as its reason, so
        // a race is not given up on an unknown complaint.
        break;
    case 403:
        return send_answer(t_send_kind::refused_player, or_else("the name belongs to another player"));
    case 409:
        return send_answer(t_send_kind::refused_race, or_else("a copy of another player's run"));
    case 413:
        return send_answer(t_send_kind::refused_race, or_else("too large: no replay of a race is that long"));
    case 422:
        return send_answer(t_send_kind::refused_race, or_else("the boards take no such race"));
    case 429:
        return send_answer(t_send_kind::busy, or_else("too many races sent: wait a minute"));
    default:
        break;
    }
    return send_answer(t_send_kind::away, status_words(http_status, body));
}

t_send_answer unanswered_send(const QString& why)
{
    // The reason is passed on unchanged, since not_sent_line compares it with server_too_slow.
    return send_answer(t_send_kind::away, why);
}

t_board_answer board_answer_of(int http_status, const QByteArray& body)
{
    if (body.size() > largest_board_answer)
        return board_fault(too_large);
    if (http_status != 200)
        return board_fault(status_words(http_status, body));
    const std::optional<QJsonObject> object = json_object(body);
    if (!object)
        return board_fault(unreadable);
    const auto board = text(object->value(QStringLiteral("board")), longest_board);
    const QJsonValue title_value = object->value(QStringLiteral("title"));
    // A missing title takes the board's name, and with it the name's failure if that could not be
    // read. A title of the wrong type is not replaced but refused below.
    const auto title = title_value.isUndefined() ? board : text(title_value, longest_title);
    // Zero is allowed here, unlike in a send answer: a board may have no runs yet.
    const auto count = whole_int(object->value(QStringLiteral("count")), 0, most_runs);
    const QJsonValue runs = object->value(QStringLiteral("runs"));
    const auto own = own_place_of(*object);
    if (!board || board->isEmpty() || !title || !count || !runs.isArray() || !own)
        return board_fault(unreadable);
    t_board_answer answer;
    answer.board = *board;
    answer.title = *title;
    answer.count = *count;
    // Takes off the outer optional only; what is stored may still be empty, for a player without a
    // place.
    answer.own = *own;
    for (const QJsonValue& run : runs.toArray()) {
        // Lines past the first 20 are not looked at, so a bad one there does no harm, while a bad
        // one among the 20 refuses the whole board.
        if (answer.runs.size() == shown_board_runs)
            break;
        const std::optional<t_board_line> line = board_line_of(run);
        if (!line)
            return board_fault(unreadable);
        answer.runs.push_back(*line);
    }
    return answer;
}

t_board_answer unanswered_board(const QString& why)
{
    return board_fault(why);
}

t_run_answer run_answer_of(int http_status, const QByteArray& body)
{
    if (body.size() > largest_run_answer)
        return run_fault(too_large);
    if (http_status != 200)
        return run_fault(status_words(http_status, body));
    t_replay_read read = read_replay_bytes(body);
    // The download itself worked, so the fault is worded as a failure to read, not to fetch.
    if (!read.record) {
        t_run_answer answer;
        answer.fault = QStringLiteral("The run could not be read: ") + read.fault;
        return answer;
    }
    // The bytes are handed on only together with a record, so a caller that finds bytes has a
    // replay that was read.
    return {body, std::move(read.record), {}};
}

t_run_answer unanswered_run(const QString& why)
{
    return run_fault(why);
}
