/* http_connection.h: one client's connection, served on a strand of its own: it costs no
   thread while it waits, its requests are read whole within a deadline and answered in the
   order they came, and a request over a limit is refused before it is read further. */
#pragma once

#include "server/http_answers.h"
#include "server/open_connections.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

struct t_http_limits {
    std::chrono::milliseconds request_time{10'000}; // from a request's first byte to its body's last
    std::chrono::milliseconds idle_time{15'000};    // waiting for a request's first byte
    std::chrono::milliseconds write_time{10'000};   // to write an answer
    std::uint32_t header_bytes = 16 * 1024;
    int most_fields = 64;
    std::uint64_t body_bytes = 1024 * 1024;
};

using t_answered = std::function<void(t_answer)>;
// Answers a request elsewhere and calls back, once, from any thread.
using t_handler = std::function<void(std::shared_ptr<const t_request>, const std::string& client, t_answered)>;

struct t_connection_context {
    t_http_limits limits;
    t_open_connections* open = nullptr;
    t_handler handle;
};

class t_http_connection : public t_open_connection, public std::enable_shared_from_this<t_http_connection> {
public:
    t_http_connection(boost::asio::ip::tcp::socket socket, const t_connection_context& context);
    ~t_http_connection() override;

    // Registers with the open connections and reads the first request.
    void start();

    t_connection_state state() const override { return state_; }
    std::chrono::steady_clock::time_point since() const override;
    void close() override;

private:
    void enter(t_connection_state state);
    void wait_for_request();
    void begin_request();
    void on_header(boost::beast::error_code error);
    void read_body();
    void on_body(boost::beast::error_code error);
    // The method and target of a request not read whole, as far as they came.
    void name_request();
    // Refused before the request was read whole: answered, and the connection closed.
    void refuse(int status, std::string_view reason);
    void write(t_answer answer);
    void on_written(boost::beast::error_code error);
    void linger_then_close();
    void drain();
    void log(int status, std::size_t bytes);

    boost::beast::tcp_stream stream_;
    const t_connection_context& context_;
    std::string client_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::shared_ptr<t_answer> answer_;
    // Of the request being served, for its answer and its line in the log.
    std::string method_ = "-", target_;
    unsigned version_ = 11;
    bool keep_alive_ = false;
    bool head_ = false;
    std::chrono::steady_clock::time_point request_began_;
    std::size_t drained_ = 0;

    std::atomic<t_connection_state> state_{t_connection_state::idle};
    std::atomic<std::chrono::steady_clock::rep> since_{0};
    std::optional<t_open_connections::t_place> place_;
};
