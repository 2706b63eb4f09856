/* running_server.h: the leaderboard server on a free loopback port of its own, with a store in
   a fresh SQLite file, for the length of a test. */
#pragma once

#include "server/http_server.h"
#include "server/store.h"

#include <QTemporaryDir>
#include <httplib.h>
#include <memory>
#include <thread>

class t_running_server {
public:
    t_running_server(const t_course_image& courses, const t_server_limits& limits = {})
    {
        store_ = std::make_unique<t_store>(open_database(dir_.filePath(QStringLiteral("boards.sqlite")).toStdString(), 1));
        server_ = std::make_unique<t_leaderboard_server>(*store_, courses, limits);
        port_ = server_->bind("127.0.0.1", 0);
        thread_ = std::thread([this] { server_->serve(); });
    }
    ~t_running_server()
    {
        server_->stop();
        thread_.join();
    }
    t_running_server(const t_running_server&) = delete;
    t_running_server& operator=(const t_running_server&) = delete;

    int port() const { return port_; }
    httplib::Client client() const { return httplib::Client("127.0.0.1", port_); }
    t_store& store() { return *store_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<t_store> store_;
    std::unique_ptr<t_leaderboard_server> server_;
    int port_ = -1;
    std::thread thread_;
};
