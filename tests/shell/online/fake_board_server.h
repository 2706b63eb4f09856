/* fake_board_server.h: a leaderboard server in the test's own event loop, on a local port,
   that answers as the test tells it: well, with garbage, endlessly, or not at all. */
#pragma once

#include <QByteArray>
#include <QEventLoop>
#include <QHostAddress>
#include <QMap>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct t_fake_request {
    QByteArray method;
    QByteArray target; // path and query
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct t_fake_reply {
    int status = 200;
    QByteArray body;
    enum { whole, silent, endless } way = whole;
    QByteArray headers{}; // more header lines, each ending in \r\n
};

class t_fake_board_server : public QObject {
public:
    std::function<t_fake_reply(const t_fake_request&)> answer = [](const t_fake_request&) { return t_fake_reply{}; };
    std::vector<t_fake_request> requests;
    int most_open = 0; // the most requests received and not yet answered at once

    t_fake_board_server()
    {
        listener_.listen(QHostAddress::LocalHost);
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = listener_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        });
    }
    QString url(const QString& folder = "/") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(listener_.serverPort()).arg(folder);
    }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& in = incoming_[socket];
        in += socket->readAll();
        const qsizetype head_end = in.indexOf("\r\n\r\n");
        if (head_end < 0)
            return;
        t_fake_request request;
        const QList<QByteArray> lines = in.left(head_end).split('\n');
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (in.size() < head_end + 4 + length)
            return;
        request.body = in.mid(head_end + 4, length);
        incoming_.remove(socket);
        requests.push_back(request);
        most_open = std::max(most_open, ++open_);
        const t_fake_reply reply = answer(request);
        // A moment's delay, so that a second request sent meanwhile would be seen open.
        QTimer::singleShot(20, socket, [this, socket, reply] {
            --open_;
            respond(socket, reply);
        });
    }

    void respond(QTcpSocket* socket, const t_fake_reply& reply)
    {
        if (reply.way == t_fake_reply::silent)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\nContent-Type: application/json\r\n" + reply.headers;
        if (reply.way == t_fake_reply::endless) {
            // No length, never closed, and a byte now and then so that the client never times
            // out: only the client can end it.
            socket->write(head + "\r\n" + reply.body);
            auto* trickle = new QTimer(socket);
            connect(trickle, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            trickle->start(100);
            return;
        }
        socket->write(head + "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body);
        socket->disconnectFromHost();
    }

    QTcpServer listener_;
    QMap<QTcpSocket*, QByteArray> incoming_;
    int open_ = 0;
};

// Runs the event loop until the callback given to start is called, and returns what it got;
// nothing if it never was, after a long while that only a broken client would reach.
template <class T, class Start> std::optional<T> answer_of(Start start)
{
    auto got = std::make_shared<std::optional<T>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    start([got, waiting](const T& answer) {
        *got = answer;
        if (waiting)
            waiting->quit();
    });
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    if (!*got)
        loop.exec();
    return *got;
}

// Runs the event loop until done() is true, or a long while has passed; whether done.
template <class Done> bool run_until(Done done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(30'000, &loop, &QEventLoop::quit);
    if (!done())
        loop.exec();
    return done();
}
