/* http_connection.cpp: a request's life on its connection: wait for its first byte, read
   its header, check it, read its body, hand it to the workers, write the answer, and on to
   the next, already in the buffer when it was sent at once with this one. */
#include "server/http_connection.h"

#include "server/request_log.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/core/string.hpp>

#include <algorithm>

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// How long and how much a refused client's last bytes are read and thrown away after the
// refusal, so that the refusal reaches it instead of being lost in a reset.
constexpr auto linger_time = std::chrono::seconds(2);
constexpr std::size_t most_drained = 1024 * 1024;

// The method and target of the request line at the start of the buffer, as far as it came:
// for a refusal before its header was read whole.
std::pair<std::string, std::string> start_line(const beast::flat_buffer& buffer)
{
    const std::string_view bytes(static_cast<const char*>(buffer.data().data()), std::min<std::size_t>(buffer.size(), 4096));
    const std::string_view line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const auto space = line.find(' ');
    if (space == std::string_view::npos)
        return {"-", ""};
    const std::string_view rest = line.substr(space + 1);
    return {std::string(line.substr(0, space)), std::string(rest.substr(0, rest.find(' ')))};
}

// The reason a header was refused for a byte HTTP does not allow in it: the name and token
// get the words the game uses of them.
std::string bad_header_reason(const beast::flat_buffer& buffer)
{
    // What is left unread: the line refused first.
    const std::string_view bytes(static_cast<const char*>(buffer.data().data()), std::min<std::size_t>(buffer.size(), 4096));
    for (std::size_t begin = 0; begin < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        std::string_view field = bytes.substr(begin, end - begin);
        if (!field.empty() && field.back() == '\r')
            field.remove_suffix(1);
        const bool control = std::any_of(field.begin(), field.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && c != '\t') || byte == 0x7f;
        });
        if (control) {
            const std::string_view name = field.substr(0, field.find(':'));
            if (beast::iequals(name, "X-Brenmarl-Name"))
                return "bad name: the name holds a control character";
            if (beast::iequals(name, "X-Brenmarl-Token"))
                return "bad token: the token holds a control character";
            return "a header holds a control character";
        }
        begin = end + 1;
    }
    return "not a request this server reads";
}

bool is_http_fault(const beast::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_target).category();
}

} // namespace

t_http_connection::t_http_connection(net::ip::tcp::socket socket, const t_connection_context& context)
    : stream_(std::move(socket)), context_(context),
      buffer_(context.limits.header_bytes + 16 * 1024)
{
    beast::error_code error;
    const auto remote = stream_.socket().remote_endpoint(error);
    client_ = error ? "-" : remote.address().to_string();
    enter(t_connection_state::idle);
}

t_http_connection::~t_http_connection()
{
    if (place_)
        context_.open->remove(*place_);
}

void t_http_connection::start()
{
    place_ = context_.open->add(shared_from_this());
    wait_for_request();
}

std::chrono::steady_clock::time_point t_http_connection::since() const
{
    return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since_.load()));
}

void t_http_connection::enter(t_connection_state state)
{
    // A connection being closed from another thread stays so.
    t_connection_state now = state_;
    while (now != t_connection_state::closing && !state_.compare_exchange_weak(now, state)) {
    }
    since_ = std::chrono::steady_clock::now().time_since_epoch().count();
}

void t_http_connection::close()
{
    state_ = t_connection_state::closing;
    net::post(stream_.get_executor(), [self = shared_from_this()] {
        beast::error_code ignored;
        self->stream_.socket().close(ignored);
    });
}

void t_http_connection::wait_for_request()
{
    if (buffer_.size() > 0)
        return begin_request();
    enter(t_connection_state::idle);
    // Thousands of connections may wait at once: none keeps the room its last request took.
    buffer_.shrink_to_fit();
    stream_.expires_after(context_.limits.idle_time);
    const std::size_t room = std::min<std::size_t>(4096, buffer_.max_size() - buffer_.size());
    stream_.async_read_some(buffer_.prepare(room), [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
        self->buffer_.commit(bytes);
        if (error || self->state_ == t_connection_state::closing)
            return; // closed, or idle too long: nothing was asked
        self->begin_request();
    });
}

void t_http_connection::begin_request()
{
    enter(t_connection_state::reading);
    request_began_ = std::chrono::steady_clock::now();
    method_ = "-";
    target_.clear();
    version_ = 11;
    keep_alive_ = false;
    head_ = false;
    // One deadline for the whole request, however its bytes trickle in.
    stream_.expires_after(context_.limits.request_time);
    parser_.emplace();
    parser_->header_limit(context_.limits.header_bytes);
    parser_->body_limit(context_.limits.body_bytes);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_header(error); });
}

void t_http_connection::on_header(beast::error_code error)
{
    if (error == http::error::header_limit || error == http::error::buffer_overflow)
        return refuse(431, "the request's headers are too large");
    if (error == http::error::body_limit)
        return refuse(413, "too large: no replay of a race is that long");
    if (error == beast::error::timeout) {
        name_request();
        return log(408, 0);
    }
    if (error && is_http_fault(error) && error != http::error::end_of_stream && error != http::error::partial_message)
        return refuse(400, bad_header_reason(buffer_));
    if (error)
        return; // the client went away

    const t_request& request = parser_->get();
    method_ = std::string(request.method_string());
    target_ = std::string(request.target());
    version_ = request.version();
    head_ = request.method() == http::verb::head;
    if (std::distance(request.begin(), request.end()) > context_.limits.most_fields)
        return refuse(431, "too many headers");
    const auto length = parser_->content_length();
    if (request.method() == http::verb::post && !length)
        return refuse(411, "a request with a body must give its length (Content-Length)");
    if (length && *length > context_.limits.body_bytes)
        return refuse(413, "too large: no replay of a race is that long");
    if (parser_->is_done())
        return on_body({});
    if (beast::iequals(request[http::field::expect], "100-continue")) {
        static const std::string go_on = "HTTP/1.1 100 Continue\r\n\r\n";
        return net::async_write(stream_, net::buffer(go_on), [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (!error)
                self->read_body();
        });
    }
    read_body();
}

void t_http_connection::read_body()
{
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_body(error); });
}

void t_http_connection::on_body(beast::error_code error)
{
    if (error == http::error::body_limit)
        return refuse(413, "too large: no replay of a race is that long");
    if (error == beast::error::timeout) {
        name_request();
        return log(408, 0);
    }
    if (error && is_http_fault(error) && error != http::error::end_of_stream && error != http::error::partial_message)
        return refuse(400, "not a request this server reads");
    if (error)
        return;
    keep_alive_ = parser_->get().keep_alive();
    auto request = std::make_shared<const t_request>(parser_->release());
    parser_.reset();
    enter(t_connection_state::working);
    stream_.expires_never();
    context_.handle(std::move(request), client_, [self = shared_from_this()](t_answer answer) {
        auto shared = std::make_shared<t_answer>(std::move(answer));
        net::post(self->stream_.get_executor(), [self, shared] { self->write(std::move(*shared)); });
    });
}

void t_http_connection::name_request()
{
    if (!target_.empty())
        return;
    // The parser takes the start line as soon as it has come whole; before, it is in the buffer.
    if (parser_ && !parser_->get().target().empty()) {
        method_ = std::string(parser_->get().method_string());
        target_ = std::string(parser_->get().target());
        version_ = parser_->get().version();
        return;
    }
    std::tie(method_, target_) = start_line(buffer_);
}

void t_http_connection::refuse(int status, std::string_view reason)
{
    name_request();
    keep_alive_ = false;
    write(refusal(status, target_, reason));
}

void t_http_connection::write(t_answer answer)
{
    if (state_ == t_connection_state::closing)
        return;
    enter(t_connection_state::writing);
    finish_answer(answer, version_, keep_alive_, head_);
    answer_ = std::make_shared<t_answer>(std::move(answer));
    stream_.expires_after(context_.limits.write_time);
    http::async_write(stream_, *answer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->on_written(error);
    });
}

void t_http_connection::on_written(beast::error_code error)
{
    log(answer_->result_int(), answer_->body().size());
    const bool keep = answer_->keep_alive();
    answer_.reset();
    if (error)
        return;
    if (!keep)
        return linger_then_close();
    wait_for_request();
}

void t_http_connection::linger_then_close()
{
    enter(t_connection_state::closing);
    beast::error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    buffer_.consume(buffer_.size());
    stream_.expires_after(linger_time);
    drain();
}

void t_http_connection::drain()
{
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
        self->drained_ += bytes;
        if (error || self->drained_ > most_drained) {
            beast::error_code ignored;
            self->stream_.socket().close(ignored);
            return;
        }
        self->drain();
    });
}

void t_http_connection::log(int status, std::size_t bytes)
{
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request_began_).count();
    log_request({client_, method_, target_, status, ms, bytes});
}
