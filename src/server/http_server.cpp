/* http_server.cpp: the listening socket, the connections' threads and the workers. */
#include "server/http_server.h"

#include "server/http_connection.h"
#include "server/http_routes.h"
#include "server/request_log.h"
#include "server/submission.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <thread>

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

t_route_limits route_limits(const t_server_limits& limits)
{
    // Filled by position: the order must follow the fields of t_route_limits. Two of them are
    // ints, so a swap would compile without complaint.
    return {limits.submissions_per_minute, limits.reads_per_minute, limits.demo_races_ranked};
}

// The one setting for seconds per request is used twice, for reading a request and again for
// writing its answer. The body's limit is not an option but the largest submission there can be.
t_http_limits http_limits(const t_server_limits& limits)
{
    t_http_limits http;
    http.request_time = std::chrono::seconds(limits.seconds_per_request);
    http.write_time = std::chrono::seconds(limits.seconds_per_request);
    http.idle_time = std::chrono::seconds(limits.seconds_idle);
    http.header_bytes = static_cast<std::uint32_t>(limits.header_bytes);
    http.most_fields = limits.most_headers;
    http.body_bytes = static_cast<std::uint64_t>(largest_submission);
    return http;
}

} // namespace

// In the order they must be made; they are taken down the other way: the workers first, so
// that none still answers into a connection gone, the connections before the list of them.
struct t_leaderboard_server::t_parts {
    // Members are made in the order they are declared below, whatever the order here, so io exists
    // before the acceptor, the timer and the connections that use it. A setting of zero or less
    // becomes one: cast to size_t, a negative number would turn into a huge one.
    t_parts(t_store& store, const t_course_image& shipped, const t_server_limits& limits)
        : limits(limits), routes(store, shipped, route_limits(limits)),
          open(static_cast<std::size_t>(std::max(limits.most_connections, 1))), acceptor(io), retry(io),
          workers(static_cast<std::size_t>(std::max(limits.threads, 1)))
    {
        context.limits = http_limits(limits);
        context.open = &open;
        // The context keeps a pointer to OPEN and the handler keeps THIS, so the parts must stay
        // where they were made; the server holds them through a unique_ptr.
        context.handle = [this](std::shared_ptr<const t_request> request, const std::string& client, t_answered answered) {
            handle(std::move(request), client, std::move(answered));
        };
    }
    ~t_parts()
    {
        // stop() drops the requests still queued, and join() waits for those already being
        // answered. This happens while the routes and the list of connections still exist.
        workers.stop();
        workers.join();
    }

    // Runs on the connections' threads, so it must not block: it either refuses at once or hands
    // the request to a worker, which calls ANSWERED from its own thread.
    void handle(std::shared_ptr<const t_request> request, const std::string& client, t_answered answered)
    {
        // Counted first and compared after, in one atomic step, so two threads cannot both take
        // the last place. With a limit of 512, the 513th request takes the count to 513, gives its
        // place back and is refused.
        if (++at_work > limits.most_waiting) {
            --at_work;
            t_answer busy = refusal(503, request->target(), "the server is busy: try again soon");
            busy.set(boost::beast::http::field::retry_after, "5");
            return answered(std::move(busy));
        }
        // The client is copied, since the reference may be gone by the time a worker gets to the
        // task; the request is kept alive by its shared pointer.
        net::post(workers, [this, request = std::move(request), client, answered = std::move(answered)] {
            t_answer answer = routes.answer(*request, client);
            // The place is given back before the answer is handed over, so a slow reader of the
            // answer does not hold it.
            --at_work;
            answered(std::move(answer));
        });
    }

    // Each accept starts the next one from its own handler, so there is never more than one
    // pending and the acceptor needs no lock.
    void accept()
    {
        // Every socket gets a strand of its own: with several threads in io.run(), one
        // connection's handlers still run one at a time.
        acceptor.async_accept(net::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
            if (error == net::error::operation_aborted || !acceptor.is_open())
                return;
            if (error) {
                // Out of descriptors, most likely: make room, and try again in a moment
                // rather than at once and for ever.
                open.make_room();
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](boost::system::error_code waited) {
                    if (!waited)
                        accept();
                });
                return;
            }
            boost::system::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            // Without room the socket is simply let go, and closes as it leaves this scope; the
            // accepting goes on either way.
            if (open.make_room())
                std::make_shared<t_http_connection>(std::move(socket), context)->start();
            accept();
        });
    }

    t_server_limits limits;
    t_routes routes;
    t_open_connections open;
    t_connection_context context;
    // Requests queued and requests being answered, both. Raised on the connections' threads and
    // lowered on the workers', hence atomic.
    std::atomic<int> at_work{0};
    net::io_context io;
    tcp::acceptor acceptor;
    net::steady_timer retry;
    net::thread_pool workers;
};

t_leaderboard_server::t_leaderboard_server(t_store& store, const t_course_image& shipped, const t_server_limits& limits)
    : parts_(std::make_unique<t_parts>(store, shipped, limits))
{
}

t_leaderboard_server::~t_leaderboard_server() = default;

int t_leaderboard_server::bind(const std::string& host, int port)
{
    boost::system::error_code error;
    tcp::resolver resolver(parts_->io);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
    if (error)
        return -1;
    // A host may resolve to several addresses; the first that can be opened, bound and listened on
    // is taken, and only that one.
    for (const auto& entry : found) {
        tcp::acceptor& acceptor = parts_->acceptor;
        acceptor.open(entry.endpoint().protocol(), error);
        if (error)
            continue;
        // Not SO_REUSEPORT, under which a second server on the same port would silently
        // share it; a backlog for a crowd of players connecting at once.
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error)
            acceptor.bind(entry.endpoint(), error);
        if (!error)
            acceptor.listen(net::socket_base::max_listen_connections, error);
        // Asked of the socket rather than taken from PORT, which may be 0 for a port the system
        // picks.
        if (!error)
            return acceptor.local_endpoint().port();
        boost::system::error_code ignored;
        // An acceptor left open would make open() fail for the next address.
        acceptor.close(ignored);
    }
    return -1;
}

// Needs a successful bind() first, and returns at once without one. The first accept is queued
// before any thread runs io, since run() returns as soon as it has nothing to wait for.
void t_leaderboard_server::serve()
{
    if (!parts_->acceptor.is_open())
        return;
    parts_->accept();
    std::vector<std::thread> others;
    // Counts from 1 because the calling thread is one of them: with io_threads at 2, one more is
    // started.
    for (int i = 1; i < parts_->limits.io_threads; ++i)
        others.emplace_back([this] { parts_->io.run(); });
    parts_->io.run();
    for (std::thread& thread : others)
        thread.join();
}

void t_leaderboard_server::stop()
{
    // Makes every run() return soon, leaving waiting handlers uncalled. It also holds when it
    // comes before serve(): run() then returns at once.
    parts_->io.stop();
}
