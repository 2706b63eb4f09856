/* leaderboard_client.cpp: requests on QNetworkAccessManager, their answers read by
   server_answers.h; a download is cut off as soon as it passes the largest answer of its kind. */
#include "shell/online/leaderboard_client.h"

#include <QMetaObject>
#include <QTimer>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <algorithm>
#include <memory>

namespace {

const QString too_large = QStringLiteral("the server's answer is far too large");

// What a reply without a usable answer says. A transfer timeout cancels the reply.
QString unanswered_words(const QNetworkReply& reply)
{
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the server did not answer in time");
    default:
        return QStringLiteral("the server cannot be reached (%1)").arg(reply.errorString());
    }
}

// Errors of the connection, a proxy or HTTP itself leave no answer to read; those of content
// and of the server come with a status and a body that say more.
bool answer_is_readable(const QNetworkReply& reply)
{
    const int error = reply.error();
    const bool connection_or_proxy = error > 0 && error < 200;
    const bool protocol = error >= 300 && error < 400;
    return !connection_or_proxy && !protocol && reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

bool has_control(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

QString server_address_fault(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty()
        && !url.hasQuery() && !url.hasFragment() && url.userInfo().isEmpty())
        return {};
    return QStringLiteral("The leaderboard server's address must be an http:// or https:// address: %1").arg(text);
}

t_leaderboard_client::t_leaderboard_client(const QString& base_url, int timeout_ms, QObject* parent, int deadline_ms)
    : QObject(parent), base_(base_url.trimmed(), QUrl::StrictMode), fault_(server_address_fault(base_url)),
      timeout_ms_(timeout_ms), deadline_ms_(deadline_ms)
{
    QString path = base_.path();
    if (!path.endsWith(QLatin1Char('/')))
        base_.setPath(path + QLatin1Char('/'));
}

t_leaderboard_client::~t_leaderboard_client()
{
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
    }
}

template <class F> void t_leaderboard_client::later(F call)
{
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

QNetworkRequest t_leaderboard_client::request(const QString& path) const
{
    QUrl url = base_;
    url.setPath(base_.path() + path);
    QNetworkRequest request(url);
    request.setTransferTimeout(timeout_ms_);
    // A redirect comes back as the answer it is; the token never goes to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Asked for as they are: a small answer unpacked could be as large as it likes.
    request.setRawHeader("Accept-Encoding", "identity");
    return request;
}

void t_leaderboard_client::watch(QNetworkReply* reply, qsizetype largest, t_answered answered, t_unanswered unanswered)
{
    struct t_download {
        QByteArray body;
        bool cut_off = false;
        bool too_slow = false;
    };
    auto download = std::make_shared<t_download>();
    // No more held than the largest answer: the rest waits on the network until cut off.
    reply->setReadBufferSize(largest + 1);
    QTimer::singleShot(deadline_ms_, reply, [reply, download] {
        download->too_slow = true;
        reply->abort();
    });
    // Cut off as soon as the answer is known to be too large: what it says it will send, or
    // what has come.
    const auto cut_off_when_too_large = [reply, largest, download](qint64 coming) {
        if (coming > largest && !download->cut_off) {
            download->cut_off = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, cut_off_when_too_large] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            cut_off_when_too_large(length.toLongLong());
    });
    connect(reply, &QNetworkReply::readyRead, this, [reply, download, cut_off_when_too_large] {
        if (download->cut_off)
            return;
        download->body += reply->readAll();
        cut_off_when_too_large(download->body.size());
    });
    connect(reply, &QNetworkReply::finished, this, [reply, largest, download, answered, unanswered] {
        reply->deleteLater();
        if (!download->cut_off && reply->isOpen())
            download->body += reply->readAll();
        if (download->too_slow)
            unanswered(server_too_slow);
        else if (download->cut_off || download->body.size() > largest)
            unanswered(too_large);
        else if (answer_is_readable(*reply))
            answered(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), download->body);
        else
            unanswered(unanswered_words(*reply));
    });
}

void t_leaderboard_client::send_race(const QByteArray& bytes, const QString& name, const QString& token, t_send_done done)
{
    if (!fault_.isEmpty())
        return later([done, answer = unanswered_send(fault_)] { done(answer); });
    // A line break in a header would end it and start another.
    if (has_control(name) || has_control(token)) {
        t_send_answer refused;
        refused.kind = t_send_kind::refused_player;
        refused.reason = has_control(name) ? QStringLiteral("bad name: the name holds a control character")
                                           : QStringLiteral("bad token: the token holds a control character");
        return later([done, refused] { done(refused); });
    }
    QNetworkRequest post = request(QStringLiteral("api/races"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    post.setRawHeader(QByteArrayLiteral("X-Brenmarl-Name"), name.toUtf8());
    post.setRawHeader(QByteArrayLiteral("X-Brenmarl-Token"), token.toUtf8());
    watch(network_.post(post, bytes), largest_send_answer,
          [done](int status, const QByteArray& body) { done(send_answer_of(status, body)); },
          [done](const QString& why) { done(unanswered_send(why)); });
}

void t_leaderboard_client::fetch_board(const QString& course, t_difficulty difficulty, const QString& token, t_board_done done)
{
    // The server's own names of courses, so that nothing else reaches the address.
    static const QRegularExpression course_name(
        QStringLiteral("^(?:[1-9][0-9]?|own-[0-9a-f]{16}|daily-[0-9]{4}-[0-9]{2}-[0-9]{2})$"));
    if (!fault_.isEmpty())
        return later([done, answer = unanswered_board(fault_)] { done(answer); });
    if (!course_name.match(course).hasMatch())
        return later([done, answer = unanswered_board(QStringLiteral("no such board"))] { done(answer); });
    if (has_control(token))
        return later([done, answer = unanswered_board(QStringLiteral("bad token: the token holds a control character"))] {
            done(answer);
        });
    const QString difficulty_word = QString::fromLatin1(difficulty_name(difficulty)).toLower();
    QNetworkRequest get = request(QStringLiteral("api/boards/%1/%2").arg(course, difficulty_word));
    if (!token.isEmpty())
        get.setRawHeader(QByteArrayLiteral("X-Brenmarl-Token"), token.toUtf8());
    watch(network_.get(get), largest_board_answer,
          [done](int status, const QByteArray& body) { done(board_answer_of(status, body)); },
          [done](const QString& why) { done(unanswered_board(why)); });
}

void t_leaderboard_client::fetch_run(std::int64_t id, t_run_done done)
{
    if (!fault_.isEmpty())
        return later([done, answer = unanswered_run(fault_)] { done(answer); });
    watch(network_.get(request(QStringLiteral("api/runs/%1/replay").arg(id))), largest_run_answer,
          [done](int status, const QByteArray& body) { done(run_answer_of(status, body)); },
          [done](const QString& why) { done(unanswered_run(why)); });
}
