/* server_options.h: the server's command line. */
#pragma once

#include <optional>
#include <string>
#include <vector>

struct t_server_options {
    std::string db = "boards.sqlite"; // a SQLite file, or a postgresql:// address
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string courses;              // empty: the game's own, found from the program's folder
    int submissions_per_minute = 30;
    int reads_per_minute = 600;
    int connections = 8;              // to PostgreSQL, at most
    bool rank_demo_races = false;     // a trial server: the game's own demo races are ranked too
    bool help = false;
    bool version = false;
};

struct t_options_read {
    std::optional<t_server_options> options;
    std::string fault; // one line, when there are no options
};

t_options_read read_server_options(const std::vector<std::string>& arguments);

std::string server_help();
