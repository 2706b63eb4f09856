/* raw_http.h: HTTP written byte by byte over a plain socket to the server under test, for
   requests no well-behaved client would send, and its answers read back as they come. */
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct t_raw_answer {
    std::string version; // "HTTP/1.1"
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    std::string header(const std::string& name) const
    {
        const auto at = headers.find(name);
        return at == headers.end() ? std::string() : at->second;
    }
};

class t_raw_connection {
public:
    // To 127.0.0.1:PORT; connected() says whether it took.
    explicit t_raw_connection(int port);
    ~t_raw_connection();
    t_raw_connection(const t_raw_connection&) = delete;
    t_raw_connection& operator=(const t_raw_connection&) = delete;

    bool connected() const { return socket_ >= 0; }
    // All of the bytes, or false when the server would take no more.
    bool send(std::string_view bytes);
    // The next answer, whole, within the time; nothing when the connection closed or the
    // time ran out first. A HEAD request's answer has no body whatever its length says.
    std::optional<t_raw_answer> answer(std::chrono::milliseconds most = std::chrono::seconds(30), bool head = false);
    // True when the server closed the connection within the time, every byte before it read.
    bool closed_by_server(std::chrono::milliseconds most = std::chrono::seconds(30));
    void close();

private:
    // More bytes into the buffer; false at the end of the connection or of the time.
    bool read_more(std::chrono::steady_clock::time_point deadline);

    int socket_ = -1;
    std::string buffer_;
};

// The resident memory of this process, in bytes.
long resident_bytes();
