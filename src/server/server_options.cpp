/* server_options.cpp: options read strictly: an unknown one or a value that does not parse is
   a fault, never ignored. */
#include "server/server_options.h"

#include <charconv>

namespace {

// Reads the command line into one t_server_options, or into a one-line fault at the first argument
// that is wrong. "--name=value" and "--name value" are brought to the same option and value before
// the chain of cases looks at them. Numbers go through whole_number, which takes the entire text
// or nothing ("30x" and a number too big for an int both fail) and holds it to the caller's range.
// The options reach the result only after the last argument has passed, so a fault and options are
// never returned together.
std::optional<int> whole_number(const std::string& text, int least, int most)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

} // namespace

// The defaults in this text are written out by hand, while the ones that take effect stand in
// t_server_options: change both together.
std::string server_help()
{
    return "Usage: brenmarl-server [--db FILE|postgresql://...] [--listen HOST:PORT] [--courses FILE]\n"
           "Serves the Brenmarl leaderboards: every race sent is sailed again before it is ranked.\n"
           "\n"
           "  --db FILE|postgresql://...  where the boards are kept: a SQLite file (default boards.sqlite),\n"
           "                              or a PostgreSQL database that several servers can share\n"
           "  --listen HOST:PORT          the address to serve on (default 127.0.0.1:8080)\n"
           "  --courses FILE              the game's courses.dat (default: the one installed with the server)\n"
           "  --submissions-per-minute N  races one network (an IPv4 /24, an IPv6 /64), or one player's\n"
           "                              token, may send a minute (default 30; 0 for no limit)\n"
           "  --reads-per-minute N        boards, runs and pages one network may read a minute\n"
           "                              (default 600; 0 for no limit)\n"
           "  --connections N             connections to PostgreSQL at most (default 8)\n"
           "  --rank-demo-races           rank the races the game's demo sails too, under the name\n"
           "                              they were sent with: for a server to try the game out on\n"
           "  --help                      this help\n"
           "  --version                   the server's version\n";
}

// When an option is given twice the last one counts. Neither --help nor --version ends the
// reading, so a wrong argument after them is still a fault.
t_options_read read_server_options(const std::vector<std::string>& arguments)
{
    t_options_read read;
    t_server_options options;
    auto fail = [&](std::string fault) {
        read.fault = std::move(fault);
        return read;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> value;
        // The split is at the first '=', so a value may hold others: "--db=a=b" gives "--db" and
        // "a=b". The value is copied out before resize cuts it off the option.
        if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option.resize(equals);
        }
        const bool takes_value = option == "--db" || option == "--listen" || option == "--courses"
                                 || option == "--submissions-per-minute" || option == "--reads-per-minute"
                                 || option == "--connections";
        if (takes_value && !value) {
            if (i + 1 >= arguments.size())
                return fail(option + " needs a value");
            // The next argument is the value whatever it looks like, even another option; stepping
            // i keeps it from being read again as an option.
            value = arguments[++i];
        }
        // A flag given a value, as in "--help=x", matches none of the cases and ends as an unknown
        // option.
        if (option == "--help" && !value) {
            options.help = true;
        } else if (option == "--rank-demo-races" && !value) {
            options.rank_demo_races = true;
        } else if (option == "--version" && !value) {
            options.version = true;
        } else if (option == "--db") {
            if (value->empty())
                return fail("--db needs a file or a postgresql:// address");
            options.db = *value;
        } else if (option == "--listen") {
            // The last colon parts off the port, since an IPv6 host has colons of its own:
            // "[::1]:8080" gives port 8080 and, with the brackets taken off, host "::1". ":8080"
            // is refused for its empty host.
            const auto colon = value->rfind(':');
            const std::optional<int> port =
                colon == std::string::npos ? std::nullopt : whole_number(value->substr(colon + 1), 0, 65535);
            std::string host = colon == std::string::npos ? "" : value->substr(0, colon);
            if (host.size() > 2 && host.front() == '[' && host.back() == ']')
                host = host.substr(1, host.size() - 2);
            if (!port || host.empty())
                return fail("--listen needs HOST:PORT, not " + *value);
            options.host = host;
            options.port = *port;
        } else if (option == "--courses") {
            options.courses = *value;
        } else if (option == "--submissions-per-minute") {
            const std::optional<int> n = whole_number(*value, 0, 1'000'000);
            if (!n)
                return fail("--submissions-per-minute needs a whole number, not " + *value);
            options.submissions_per_minute = *n;
        } else if (option == "--reads-per-minute") {
            const std::optional<int> n = whole_number(*value, 0, 1'000'000);
            if (!n)
                return fail("--reads-per-minute needs a whole number, not " + *value);
            options.reads_per_minute = *n;
        } else if (option == "--connections") {
            const std::optional<int> n = whole_number(*value, 1, 1000);
            if (!n)
                return fail("--connections needs a whole number from 1, not " + *value);
            options.connections = *n;
        } else {
            return fail("unknown option " + arguments[i] + " (see --help)");
        }
    }
    read.options = options;
    return read;
}
