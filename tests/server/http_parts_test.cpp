/* http_parts_test.cpp: the pieces of the server's HTTP face that an operator relies on: the
   networks the rate limits count by, and the log's line. */
#include "server/client_network.h"
#include "server/request_log.h"

#include <gtest/gtest.h>

namespace {

// Checks two plain functions through tables of cases, with no server running: a row holds an input
// and the exact text wanted back. client_network gives the network an address is counted under;
// request_log_line makes one log line of a request and a time. The expected texts are literals, so
// a change in either format must be made here too.
TEST(ClientNetwork, an_address_counts_under_its_ipv4_24_or_its_ipv6_64)
{
    const struct {
        const char* address;
        const char* network;
    } cases[] = {
        {"203.0.113.7", "203.0.113.0/24"},
        {"203.0.113.250", "203.0.113.0/24"},
        {"203.0.114.7", "203.0.114.0/24"},
        {"::ffff:203.0.113.7", "203.0.113.0/24"}, // IPv4 on an IPv6 socket
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(client_network(c.address), c.network) << c.address;
}

TEST(RequestLog, a_line_holds_the_request_without_its_query_and_nothing_that_could_forge_a_line)
{
    // A fixed instant keeps the lines exact: 1797588245 seconds after the epoch is
    // 2026-12-18T10:04:05 UTC, and the last 123 are the milliseconds.
    const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1'797'588'245'123));
    const struct {
        const char* what;
        t_logged_request request;
        std::string line;
    } cases[] = {
        {"a board read", {"203.0.113.7", "GET", "/api/boards/1/easy", 200, 12.4, 2345},
         "2026-12-18T10:04:05.123Z 203.0.113.7 GET /api/boards/1/easy 200 12 ms 2345 bytes"},
        {"a token in the query", {"::1", "GET", "/api/boards/1/easy?token=secret-token", 200, 1, 10},
         "2026-12-18T10:04:05.123Z ::1 GET /api/boards/1/easy 200 1 ms 10 bytes"},
        {"a line break and a space in the path", {"::1", "GET", "/a b\r\n2026 forged", 404, 0, 0},
         "2026-12-18T10:04:05.123Z ::1 GET /a\\x20b\\x0d\\x0a2026\\x20forged 404 0 ms 0 bytes"},
        {"a request never read whole", {"::1", "-", "", 408, 10000, 0},
         "2026-12-18T10:04:05.123Z ::1 - - 408 10000 ms 0 bytes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(request_log_line(c.request, when), c.line) << c.what;
    // The client picks the path's length, so the line has to cut it: 1000 characters go in, fewer
    // than 300 come out.
    const std::string long_path(1000, 'p');
    EXPECT_LT(request_log_line({"::1", "GET", long_path, 404, 0, 0}, when).size(), 300u);
}

} // namespace
