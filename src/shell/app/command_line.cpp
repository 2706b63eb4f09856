/* command_line.cpp: the table of options, which reads them and tells their usage. */
#include "shell/app/command_line.h"

#include "game_version.h"
#include "model/daily_course.h"
#include "model/levels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using t_action = t_command_line::t_action;

// Turns the program's arguments into a t_command_line, or into one error line, by looking each
// argument up in a table of rows of this type. A row names an option and holds the function that
// checks its value and stores it; the reader and the usage text walk the same table. The reading
// loop deals with joined, missing and repeated values, and combinations of options are judged
// after it, once all are known. The checks of the demo's course and the daily day stand apart,
// because they need the number of the player's own courses and today's date.
struct t_option {
    std::string_view name;  // with its dashes
    std::string_view value; // the value's name in the usage; empty for an option without one
    std::string_view help;
    // Takes the option's value into the command line; gives why it cannot, or nothing.
    // Nothing for the value of an option whose value may be left out, and was.
    std::string (*take)(std::optional<std::string_view> value, t_command_line& line);
    bool value_may_be_left_out = false; // then it is only taken from the next argument if that is no option
};

std::string take_demo(std::optional<std::string_view> given, t_command_line& line)
{
    // Only a bare --demo comes without a value: "--demo=" brings an empty text, which is refused
    // below as no number.
    if (!given) {
        line.demo_of_daily = true; // checked once all is read: the day's race must be asked for
        return {};
    }
    const std::string_view value = *given;
    int course = 0;
    // from_chars stops at the first character that is no digit and still reports success, so the
    // end is compared too: "12x" gives 12 with end on the x, and is refused. An empty value, or
    // one too large for an int, comes back as a fault.
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), course);
    // Past the shipped courses come the player's own, in the order of their file; how many
    // there are is known once the player's folder is.
    if (fault != std::errc() || end != value.data() + value.size() || course < first_level)
        return "--demo needs a course from " + std::to_string(first_level) + " to " + std::to_string(last_level) +
               " (or " + std::to_string(last_level + 1) + " on, your own courses), not '" +
               std::string(value) + "'";
    line.demo_course = course;
    return {};
}

std::string take_rivals(std::optional<std::string_view> given, t_command_line& line)
{
    // The reader refuses a missing value before it gets here, since this row does not let it be
    // left out; "--rivals=" does arrive, as an empty text, and fails in from_chars.
    const std::string_view value = given.value_or("");
    std::int32_t count = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), count);
    if (fault != std::errc() || end != value.data() + value.size() || count < 0 || count > most_rivals)
        return "--rivals needs a number of boats from 0 to " + std::to_string(most_rivals) + ", not '" + std::string(value) + "'";
    // An optional keeps 0 boats asked for apart from no --rivals at all, which leaves the settings
    // in force.
    line.rivals = count;
    return {};
}

std::string take_skill(std::optional<std::string_view> given, t_command_line& line)
{
    const std::string_view value = given.value_or("");
    // Stored before it is tested: on a bad name the reader returns a fresh line with the error, so
    // the empty skill goes no further.
    line.skill = skill_named(value);
    if (!line.skill)
        return "--skill needs novice, club or expert, not '" + std::string(value) + "'";
    return {};
}

// An option whose value names a file: kept in into, or the option's words for a missing name.
std::string take_file_name(std::optional<std::string_view> value, std::string& into, const char* no_name)
{
    // Catches "--record=" and an empty quoted argument, which would otherwise look like an option
    // not given, as an empty name means none.
    if (!value || value->empty())
        return no_name;
    into = *value;
    return {};
}

std::string take_record(std::optional<std::string_view> value, t_command_line& line)
{
    return take_file_name(value, line.record_file, "--record needs the name of a file");
}

std::string take_replay(std::optional<std::string_view> value, t_command_line& line)
{
    // The reader puts back an earlier action after this call, so --help before --verify-replay
    // still wins.
    line.action = t_action::verify_replay;
    return take_file_name(value, line.replay_file, "--verify-replay needs the name of a file");
}

std::string take_watch(std::optional<std::string_view> value, t_command_line& line)
{
    return take_file_name(value, line.watch_file, "--replay needs the name of a file");
}

std::string take_ghost(std::optional<std::string_view> value, t_command_line& line)
{
    return take_file_name(value, line.ghost_file, "--ghost needs the name of a replay file");
}

std::string take_server(std::optional<std::string_view> value, t_command_line& line)
{
    const std::string_view url = value.value_or("");
    const bool web = (url.starts_with("http://") && url.size() > 7) || (url.starts_with("https://") && url.size() > 8);
    if (!web)
        return "--server needs an address beginning http:// or https://, not '" + std::string(url) + "'";
    line.server = url;
    return {};
}

// YYYY-MM-DD, a day there was: from 2000 to the year 9999.
std::optional<std::chrono::year_month_day> day_named(std::string_view value)
{
    // Reads exactly the given count of digits, so "1x" yields nothing. It checks no bounds itself
    // and relies on the length test below having passed.
    auto number = [&](std::size_t from, std::size_t digits) -> std::optional<int> {
        int n = 0;
        const char* first = value.data() + from;
        const auto [end, fault] = std::from_chars(first, first + digits, n);
        return fault == std::errc() && end == first + digits ? std::optional<int>(n) : std::nullopt;
    };
    // Must come before the parts are read: it makes sure that the fixed places 0, 5 and 8 lie
    // within the text.
    if (value.size() != 10 || value[4] != '-' || value[7] != '-')
        return std::nullopt;
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *year < 2000)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    // ok() knows the months' lengths and the leap years: 2024-02-29 is kept, while 2024-02-30 gets
    // this far and is refused.
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string take_daily(std::optional<std::string_view> value, t_command_line& line)
{
    if (!value) {
        // A marker, not a date: its month and day are 0, so day_named can never return it for a
        // day that was typed.
        line.daily = t_command_line::today;
        return {};
    }
    line.daily = day_named(*value);
    if (!line.daily)
        return "--daily needs a day as YYYY-MM-DD, not '" + std::string(*value) + "'";
    return {};
}

// A new option is one more row.
constexpr std::array options{
    t_option{"--demo", "[N]", "sail a demo race of course N (1 to 70, 71 on: your own), or with --daily of the day's race, as soon as the game is up", take_demo, true},
    t_option{"--daily", "[DAY]", "race the daily race of DAY (YYYY-MM-DD; today, by UTC, when left out) as soon as the game is up", take_daily, true},
    t_option{"--record", "FILE", "keep the replay of the --demo race in FILE", take_record},
    t_option{"--replay", "FILE", "watch the replay in FILE as soon as the game is up", take_watch},
    t_option{"--ghost", "FILE", "race against the replay in FILE, sailed again beside you, as soon as the game is up", take_ghost},
    t_option{"--server", "URL", "use the leaderboards at URL this time, without changing the settings", take_server},
    t_option{"--verify-replay", "FILE", "sail the replay in FILE again, without a window, and check its end", take_replay},
    t_option{"--rivals", "K", "race K rival boats (0 to 5) in the Racing Simulation, this time only", take_rivals},
    t_option{"--skill", "NAME", "the rivals sail as a novice, club or expert sailor, this time only", take_skill},
    t_option{"--help", "", "print this help and exit",
             [](std::optional<std::string_view>, t_command_line& line) { line.action = t_action::help; return std::string(); }},
    t_option{"--version", "", "print the name and version and exit",
             [](std::optional<std::string_view>, t_command_line& line) { line.action = t_action::version; return std::string(); }},
};

t_command_line failed(std::string error)
{
    // Starts from a fresh line, so nothing taken from earlier options travels with the error.
    t_command_line line;
    line.action = t_action::error;
    line.error = "brenmarl: " + std::move(error);
    return line;
}

} // namespace

t_command_line read_command_line(std::span<char* const> arguments)
{
    t_command_line line;
    std::vector<std::string_view> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        const std::size_t equals = argument.find('=');
        // Without an '=' the position is npos and the name is the whole argument. Only the first
        // '=' divides: "--record=a=b" names the file "a=b".
        const std::string_view name = argument.substr(0, equals);
        const auto option = std::ranges::find(options, name, &t_option::name);
        if (option == options.end())
            return failed((argument.starts_with('-') ? "unknown option '" : "unexpected argument '") + std::string(argument) + "'");
        std::optional<std::string_view> value;
        // An empty value name in the row marks an option without a value; even "--help=", with
        // nothing after the sign, is refused.
        if (option->value.empty()) {
            if (equals != std::string_view::npos)
                return failed(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()
                   && !(option->value_may_be_left_out && std::string_view(arguments[i + 1]).starts_with("--"))) {
            // Moving i on keeps the value from being read again as an argument. After --demo, a
            // following "--daily" is left for the next round, but "-5" is taken, and then refused
            // as a course.
            value = arguments[++i];
        } else if (!option->value_may_be_left_out) {
            return failed(std::string(name) + " needs a value (" + std::string(option->value) + ")");
        }
        // Compares the names alone, so a repeat is an error even with the same value, and no take
        // function has to deal with an earlier value of its own.
        if (std::ranges::find(given, option->name) != given.end())
            return failed(std::string(option->name) + " is given twice");
        given.push_back(option->name);
        // The first of --help, --version and --verify-replay is done, once all is read.
        const t_action first = line.action;
        if (std::string error = option->take(value, line); !error.empty())
            return failed(std::move(error));
        // play is the starting action and so means that none was chosen yet. With "--help
        // --version", the second sets version and this line restores help.
        if (first != t_action::play)
            line.action = first;
    }
    // Tested only after the loop, so that "--demo --daily" and "--daily --demo" are equally good.
    if (line.demo_of_daily && !line.daily)
        return failed("--demo needs a course N, or --daily to sail the day's race");
    if (line.demo_course != 0 && line.daily)
        return failed("--demo N and --daily cannot both be raced at once: --daily --demo sails the day's race");
    // The checks below concern only a race about to be sailed: "--help --record FILE" prints the
    // help, while "--help --demo" has already failed above.
    if (line.action != t_action::play)
        return line;
    const bool demo = line.demo_course != 0 || line.demo_of_daily;
    if (!line.record_file.empty() && !demo)
        return failed("--record needs --demo: only a demo race is recorded to a file");
    // One of the two holds here, so when it is not the demo it is the daily race; --daily with
    // --demo is reported as --demo.
    if (!line.watch_file.empty() && (demo || line.daily))
        return failed(std::string("--replay and ") + (demo ? "--demo" : "--daily") + " cannot both be watched at once");
    // The message names the first clash in the order of the test; with neither a demo nor a daily
    // race, it can only be --replay.
    if (!line.ghost_file.empty() && (demo || line.daily || !line.watch_file.empty()))
        return failed(std::string("--ghost and ") + (demo ? "--demo" : line.daily ? "--daily" : "--replay")
                      + " cannot both be raced at once");
    return line;
}

std::string demo_course_fault(int demo_course, int own_courses)
{
    // 0, for no demo, passes too; take_demo has already refused numbers below the first course.
    // With 70 shipped courses and 3 own, 73 passes and 74 does not.
    if (demo_course <= last_level + own_courses)
        return {};
    // Three wordings, so that a single own course is not shown as a range from a number to itself.
    const std::string own = own_courses == 0 ? " (you have no courses of your own)"
                            : own_courses == 1
                                ? " (or " + std::to_string(last_level + 1) + ", your own course)"
                                : " (or " + std::to_string(last_level + 1) + " to " + std::to_string(last_level + own_courses) +
                                      ", your own courses)";
    return "brenmarl: --demo needs a course from " + std::to_string(first_level) + " to " + std::to_string(last_level) +
           own + ", not '" + std::to_string(demo_course) + "'";
}

std::string daily_day_fault(const std::optional<std::chrono::year_month_day>& daily, std::chrono::year_month_day today)
{
    using namespace std::chrono;
    // The marker has to leave here, since it is no valid date to turn into a count of days below.
    if (!daily || *daily == t_command_line::today)
        return {};
    // Today is itself one of the days offered, hence the 1 less. Were 3 offered, on 2024-03-01 the
    // first would be 2024-02-28; counting in sys_days carries it across the month's end.
    const sys_days first = sys_days(today) - days(daily_days_offered - 1);
    if (sys_days(*daily) >= first && sys_days(*daily) <= sys_days(today))
        return {};
    auto text = [](sys_days d) {
        const year_month_day ymd(d);
        char line[16];
        std::snprintf(line, sizeof line, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                      static_cast<unsigned>(ymd.day()));
        return std::string(line);
    };
    return "brenmarl: --daily races today or one of the " + std::to_string(daily_days_offered - 1) + " days before it ("
           + text(first) + " to " + text(sys_days(today)) + ", by UTC), not " + text(sys_days(*daily));
}

std::string usage_text()
{
    std::string text = "Usage: brenmarl [OPTION]...\nA dinghy-sailing race game: trim the sails and race round the marks.\n\n";
    const auto shown = [](const t_option& option) {
        return std::string(option.name) + (option.value.empty() ? "" : " ") + std::string(option.value);
    };
    // The widest option is found first, so that the help texts line up in one column whatever rows
    // are added.
    std::size_t width = 0;
    for (const t_option& option : options)
        width = std::max(width, shown(option).size());
    // Pads to the widest and 3 more: "--verify-replay FILE" has 20 characters, so "--help", with
    // 6, gets 17 spaces. The width is never below an option's size, so the subtraction cannot wrap
    // round.
    for (const t_option& option : options)
        text += "  " + shown(option) + std::string(width - shown(option).size() + 3, ' ') + std::string(option.help) + '\n';
    return text;
}

std::string version_text()
{
    return std::string("brenmarl ") + game_version + '\n';
}
