/* request_log.h: one line on standard error for each request, for journald or a terminal. */
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

struct t_logged_request {
    std::string client;  // the address the request came from
    std::string method;  // "-" when the request never got as far as its start line
    std::string target;  // as sent; the query is left out, where a token might be
    int status = 0;
    double ms = 0;       // from the request's first byte to its answer's last
    std::size_t bytes = 0; // of the answer's body
};

// "2026-12-18T10:04:05.123Z 203.0.113.7 GET /api/boards/1/easy 200 12 ms 2345 bytes"
std::string request_log_line(const t_logged_request& request, std::chrono::system_clock::time_point when);

void log_request(const t_logged_request& request);
// A fault the client was not told the details of: "2026-... fault: TEXT".
void log_fault(std::string_view text);
