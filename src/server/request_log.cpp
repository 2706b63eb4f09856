/* request_log.cpp: the lines written whole, one write each, so that threads never mix them. */
#include "server/request_log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

// Turns a finished request or a fault into one line of text and writes it to standard error. Both
// kinds begin with the same form of UTC time; what the client sent goes through printable, while a
// fault's text only has its line breaks made into spaces. Both end in write_line, whose one mutex
// keeps lines from different threads apart.
std::string utc_time(std::chrono::system_clock::time_point when)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(ms % 1000));
    return text;
}

// The client chooses these bytes: nothing in them may start a line of its own or pass for a
// field, and a long one is cut.
std::string printable(std::string_view text, std::size_t most)
{
    std::string out;
    for (const char c : text.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(c);
        // A space is escaped as \x20, because spaces part the fields, and a backslash as \x5c, so
        // that an escape in the log is never one the client typed.
        if (byte > 0x20 && byte < 0x7f && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (text.size() > most)
        out += "...";
    // An empty field still prints, as "-", so that the fields after it keep their places.
    return out.empty() ? "-" : out;
}

void write_line(const std::string& line)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace

std::string request_log_line(const t_logged_request& request, std::chrono::system_clock::time_point when)
{
    const std::string_view target = request.target;
    // Without a '?' find gives npos, and substr then keeps the whole target.
    const std::string_view path = target.substr(0, target.find('?'));
    char figures[80];
    std::snprintf(figures, sizeof figures, " %d %.0f ms %zu bytes", request.status, request.ms, request.bytes);
    return utc_time(when) + " " + printable(request.client, 64) + " " + printable(request.method, 16) + " "
           + printable(path, 200) + figures;
}

void log_request(const t_logged_request& request)
{
    write_line(request_log_line(request, std::chrono::system_clock::now()) + "\n");
}

void log_fault(std::string_view text)
{
    std::string line = utc_time(std::chrono::system_clock::now()) + " fault: ";
    for (const char c : text)
        line += c == '\n' || c == '\r' ? ' ' : c;
    write_line(line + "\n");
}
