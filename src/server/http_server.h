/* http_server.h: the server's HTTP face: the JSON interface the game uses and the pages a
   person reads, over one store. */
#pragma once

#include "model/course_file.h"
#include "server/rate_limit.h"
#include "server/store.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
}

struct t_server_limits {
    int submissions_per_minute = 30; // by one address, and by one token; 0 for none
    int threads = 256;
    int seconds_per_request = 10;    // to read a request, and to write its answer
    int most_headers = 40;
    bool demo_races_ranked = false;
};

class t_leaderboard_server {
public:
    t_leaderboard_server(t_store& store, const t_course_image& shipped, const t_server_limits& limits);
    ~t_leaderboard_server();
    t_leaderboard_server(const t_leaderboard_server&) = delete;
    t_leaderboard_server& operator=(const t_leaderboard_server&) = delete;

    // The port bound (port 0: any free one), or -1 when the address cannot be bound.
    int bind(const std::string& host, int port);
    // Serves until stop(), from another thread or a signal's watcher.
    void serve();
    void stop();

private:
    void route();

    t_store& store_;
    const t_course_image& shipped_;
    t_server_limits limits_;
    t_rate_limit by_address_;
    t_rate_limit by_token_;
    std::unique_ptr<httplib::Server> http_;
    int listening_socket_ = -1;
};

// COURSE and DIFFICULTY of a board's address, checked: "15/hard"; empty when no board can
// have that address.
std::string board_key(const std::string& course, const std::string& difficulty);
