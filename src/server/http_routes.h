/* http_routes.h: what the server answers to each request: the JSON interface the game uses
   and the pages a person reads, over one store. Called on the workers' threads: it blocks on
   the sailing and the database. */
#pragma once

#include "model/course_file.h"
#include "server/http_answers.h"
#include "server/rate_limit.h"
#include "server/store.h"

#include <string>

struct t_route_limits {
    int submissions_per_minute = 30; // from one network, and by one token; 0 for none
    int reads_per_minute = 600;      // from one network; 0 for none
    bool demo_races_ranked = false;
};

class t_routes {
public:
    t_routes(t_store& store, const t_course_image& shipped, const t_route_limits& limits);

    // CLIENT: the address the request came from. Never throws: a fault is an answer.
    t_answer answer(const t_request& request, const std::string& client);

private:
    t_answer routed(const t_request& request, const std::string& network);
    t_answer submit(const t_request& request, const std::string& network);

    t_store& store_;
    const t_course_image& shipped_;
    t_route_limits limits_;
    t_rate_limit submissions_by_network_;
    t_rate_limit submissions_by_token_;
    t_rate_limit reads_by_network_;
};
