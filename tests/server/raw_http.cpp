/* raw_http.cpp: blocking sockets with poll for the time limits; answers framed by their
   Content-Length, as the server always gives one. */
#include "raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

// Speaks to the server through one blocking TCP socket. Bytes go out through send as they are
// given; what comes back gathers in buffer_, from which answer cuts one whole response at a time
// and leaves the rest for the next call. A waiting call turns its allowance into a deadline on the
// steady clock, so many small reads can't stretch it. A socket_ of -1 means not connected, whether
// the connection failed or was closed, and the reading calls then give up at once.
t_raw_connection::t_raw_connection(int port)
{
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed connect goes through close(), which sets socket_ to -1; connected() relies on that.
    if (socket_ >= 0 && ::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        close();
    // Without this the kernel may hold back a small piece to join it with the next, and a request
    // sent in pieces would not arrive in pieces.
    const int yes = 1;
    if (socket_ >= 0)
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

t_raw_connection::~t_raw_connection()
{
    close();
}

void t_raw_connection::close()
{
    if (socket_ >= 0)
        ::close(socket_);
    // Forgetting the descriptor makes a second close, such as the destructor's, do nothing.
    socket_ = -1;
}

bool t_raw_connection::send(std::string_view bytes)
{
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the test process.
        const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        // The kernel may take only part of the bytes, so the loop goes on with the remainder.
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool t_raw_connection::read_more(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Worked out anew on each pass, so an interrupted poll waits only for what is left. Less
        // than a whole millisecond rounds down to 0 and counts as out of time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || socket_ < 0)
            return false;
        pollfd wait{socket_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        char bytes[65536];
        const ssize_t got = ::recv(socket_, bytes, sizeof bytes, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer_.append(bytes, static_cast<std::size_t>(got));
        return true;
    }
}

std::optional<t_raw_answer> t_raw_connection::answer(std::chrono::milliseconds most, bool head)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    std::size_t end = 0;
    // Searches before reading, since an earlier read may already have brought in this answer.
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
        if (!read_more(deadline))
            return std::nullopt;
    t_raw_answer answer;
    const std::string header = buffer_.substr(0, end);
    std::size_t line_end = header.find("\r\n");
    const std::string status_line = header.substr(0, line_end);
    answer.version = status_line.substr(0, status_line.find(' '));
    // For "HTTP/1.1 404 Not Found" the version is 8 characters long and the number is read from
    // offset 9. The min keeps the offset inside a line that has no space, which then gives status
    // 0.
    answer.status = std::atoi(status_line.c_str() + std::min(status_line.size(), answer.version.size() + 1));
    while (line_end != std::string::npos) {
        const std::size_t begin = line_end + 2;
        line_end = header.find("\r\n", begin);
        const std::string line = header.substr(begin, line_end == std::string::npos ? std::string::npos : line_end - begin);
        const std::size_t colon = line.find(':');
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        answer.headers[name] = value;
    }
    // A HEAD answer may state the length of a body it doesn't send, and a 100 is only an interim
    // answer; waiting for a body would run into the deadline. After a 100, the next call reads the
    // final answer.
    const std::size_t length = head || answer.status == 100 ? 0 : std::stoul(answer.headers.count("content-length") ? answer.headers["content-length"] : "0");
    while (buffer_.size() < end + 4 + length)
        if (!read_more(deadline))
            return std::nullopt;
    answer.body = buffer_.substr(end + 4, length);
    // Bytes past this answer stay, as they may begin the next one on the same connection.
    buffer_.erase(0, end + 4 + length);
    return answer;
}

bool t_raw_connection::closed_by_server(std::chrono::milliseconds most)
{
    const auto deadline = std::chrono::steady_clock::now() + most;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || socket_ < 0)
            return false;
        pollfd wait{socket_, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(left)) <= 0)
            return false;
        char bytes[65536];
        const ssize_t got = ::recv(socket_, bytes, sizeof bytes, 0);
        // A reset counts as closed too: TCP may send one in place of an orderly end when the
        // server closes with our bytes still unread.
        if (got == 0 || (got < 0 && errno == ECONNRESET))
            return true;
        if (got < 0 && errno != EINTR)
            return true;
        if (got > 0)
            buffer_.append(bytes, static_cast<std::size_t>(got));
    }
}

long resident_bytes()
{
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    // The first two numbers of statm are the total and the resident size, both in pages, hence the
    // multiplication by the page size.
    status >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}
