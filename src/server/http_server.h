/* http_server.h: the server's HTTP face: connections served by a few threads that never
   block, requests answered by a pool of workers that do (the sailing, the database). */
#pragma once

#include "model/course_file.h"
#include "server/store.h"

#include <memory>
#include <string>

struct t_server_limits {
    int submissions_per_minute = 30; // from one network, and by one token; 0 for none
    int reads_per_minute = 600;      // from one network; 0 for none
    int threads = 16;                // workers: sailing races again, and the database
    int io_threads = 2;              // reading and writing the connections
    int seconds_per_request = 10;    // from a request's first byte to its body's last; and to write its answer
    int seconds_idle = 15;           // a connection waiting for its next request
    int header_bytes = 16 * 1024;
    int most_headers = 64;
    int most_connections = 4000;
    int most_waiting = 512;          // requests waiting for a worker; past it, 503 at once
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
    struct t_parts;
    std::unique_ptr<t_parts> parts_;
};

// COURSE and DIFFICULTY of a board's address, checked: "15/hard"; empty when no board can
// have that address.
std::string board_key(const std::string& course, const std::string& difficulty);
