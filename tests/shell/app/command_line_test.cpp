/* command_line_test.cpp: the options read, and the one line that tells a wrong command line. */
#include "shell/app/command_line.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

using t_action = t_command_line::t_action;

// Splits a line at whitespace the way a plain shell would, but without quoting, and hands the
// words to read_command_line with no program name in front. So "--demo 71" arrives as two
// arguments, "--demo=70" as one, and "" as none at all. An argument holding a space cannot be
// written in these tables.
t_command_line read(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;)
        words.push_back(word);
    // The pointers aim into the strings of words, so words has to be complete first. A push_back
    // after this point could move the strings and leave the pointers dangling, which is why the
    // two loops are not one.
    std::vector<char*> arguments;
    // Taken by reference: a pointer into a copy would be dead at the end of its turn.
    for (std::string& word : words)
        arguments.push_back(word.data());
    // Both vectors end with this call while the tests go on reading the result, so what is
    // returned must not point into the arguments.
    return read_command_line(arguments);
}

// Checks the action, the demo course and the whole error text of each line together, so a reworded
// message fails its row. A bare "--demo" and "--demo=" are different faults: the first has no
// value, the second has an empty one, told as ''. The next word counts as a value when it is "-1",
// but not when it is another option such as "--help".
TEST(CommandLine, reads_each_option_and_tells_what_is_wrong_in_one_line)
{
    // A refused line gives nothing away: "--demo 2 --rivals 6" expects course 0, although the 2
    // was good and stood before the fault. The parser sets no upper limit on the course, so 71
    // passes here and is judged later by demo_course_fault.
    struct {
        const char* arguments;
        t_action action;
        int demo;
        // Empty when the line is accepted.
        const char* error;
    } cases[] = {
        {"", t_action::play, 0, ""},
        {"--demo 1", t_action::play, 1, ""},
        {"--demo=70", t_action::play, 70, ""},
        {"--demo 71", t_action::play, 71, ""},
        {"--demo 3 --help", t_action::help, 3, ""},
        {"--bogus", t_action::error, 0, "brenmarl: unknown option '--bogus'"},
        {"-h", t_action::error, 0, "brenmarl: unknown option '-h'"},
        {"course", t_action::error, 0, "brenmarl: unexpected argument 'course'"},
        {"--demo", t_action::error, 0, "brenmarl: --demo needs a course N, or --daily to sail the day's race"},
        {"--demo 0", t_action::error, 0, "brenmarl: --demo needs a course from 1 to 70 (or 71 on, your own courses), not '0'"},
        {"--demo -1", t_action::error, 0, "brenmarl: --demo needs a course from 1 to 70 (or 71 on, your own courses), not '-1'"},
        {"--demo 3x", t_action::error, 0, "brenmarl: --demo needs a course from 1 to 70 (or 71 on, your own courses), not '3x'"},
        {"--demo=", t_action::error, 0, "brenmarl: --demo needs a course from 1 to 70 (or 71 on, your own courses), not ''"},
        {"--demo --help", t_action::error, 0, "brenmarl: --demo needs a course N, or --daily to sail the day's race"},
        {"--help=yes", t_action::error, 0, "brenmarl: --help takes no value"},
        {"--demo 2 --rivals 6", t_action::error, 0, "brenmarl: --rivals needs a number of boats from 0 to 5, not '6'"},
        {"--rivals -1", t_action::error, 0, "brenmarl: --rivals needs a number of boats from 0 to 5, not '-1'"},
        {"--skill pro", t_action::error, 0, "brenmarl: --skill needs novice, club or expert, not 'pro'"},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        // The loop goes on after a failed row, so each check prints the arguments to tell which
        // row it was.
        EXPECT_EQ(line.action, c.action) << c.arguments;
        EXPECT_EQ(line.demo_course, c.demo) << c.arguments;
        EXPECT_EQ(line.error, c.error) << c.arguments;
    }
}

// Nothing is done before the whole line is read: a fault anywhere in it is told, whatever
// comes before it; and an option says one thing once.
TEST(CommandLine, every_argument_is_read_before_any_is_acted_on)
{
    // Among several actions in a line without fault the first one stands: "--help --version" is
    // help, "--version --help" is version. A repeated option is refused even when both values
    // agree, as in "--demo=1 --demo=1", and also when other options stand between the two.
    struct {
        const char* arguments;
        t_action action;
        const char* error;
    } cases[] = {
        {"--version --bogus", t_action::error, "brenmarl: unknown option '--bogus'"},
        {"--help course", t_action::error, "brenmarl: unexpected argument 'course'"},
        {"--help --demo", t_action::error, "brenmarl: --demo needs a course N, or --daily to sail the day's race"},
        {"--version --rivals 9", t_action::error, "brenmarl: --rivals needs a number of boats from 0 to 5, not '9'"},
        {"--verify-replay=race.replay --bogus", t_action::error, "brenmarl: unknown option '--bogus'"},
        {"--demo 1 --demo 2", t_action::error, "brenmarl: --demo is given twice"},
        {"--demo=1 --demo=1", t_action::error, "brenmarl: --demo is given twice"},
        {"--demo 3 --rivals 2 --demo=3", t_action::error, "brenmarl: --demo is given twice"},
        {"--skill club --skill=novice", t_action::error, "brenmarl: --skill is given twice"},
        {"--help --help", t_action::error, "brenmarl: --help is given twice"},
        {"--replay a.replay --replay b.replay", t_action::error, "brenmarl: --replay is given twice"},
        // The value joined by '=' is the same option as the value after it.
        {"--demo=3", t_action::play, ""},
        {"--help --version", t_action::help, ""},
        {"--version --help", t_action::version, ""},
        {"--version --verify-replay race.replay", t_action::version, ""},
        {"--verify-replay race.replay --help", t_action::verify_replay, ""},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        EXPECT_EQ(line.action, c.action) << c.arguments;
        EXPECT_EQ(line.error, c.error) << c.arguments;
    }
}

// The parser knows the shipped courses; the player's own are counted where their file is read.
TEST(CommandLine, a_demo_of_a_course_beyond_those_there_are_is_told_in_one_line)
{
    // Own courses are numbered on from the 70 shipped ones, so the last course there is has the
    // number 70 + own_courses: with 3 of them 73 is accepted, and with 1 of them 72 is refused. A
    // demo of 0 means none was asked for and is no fault. The message has three wordings, for no
    // own course, for one and for several.
    struct {
        int demo, own_courses;
        const char* error;
    } cases[] = {
        {0, 0, ""},
        {1, 0, ""},
        {70, 0, ""},
        {71, 0, "brenmarl: --demo needs a course from 1 to 70 (you have no courses of your own), not '71'"},
        {71, 1, ""},
        {72, 1, "brenmarl: --demo needs a course from 1 to 70 (or 71, your own course), not '72'"},
        {73, 3, ""},
        {99999, 3, "brenmarl: --demo needs a course from 1 to 70 (or 71 to 73, your own courses), not '99999'"},
    };
    // Called directly with numbers, as the count of own courses is not known to the parser.
    for (const auto& c : cases)
        EXPECT_EQ(demo_course_fault(c.demo, c.own_courses), c.error) << c.demo << " with " << c.own_courses;
}

// Keeps the three files apart: --record fills record_file, --verify-replay fills replay_file and
// --replay fills watch_file. --record without --demo is refused, except beside --verify-replay,
// where the name is read and kept.
TEST(CommandLine, a_demo_is_recorded_only_into_a_file_named_and_a_replay_checked_or_watched_from_one)
{
    struct {
        const char* arguments;
        t_action action;
        const char* record_file;
        const char* replay_file;
        const char* error;
        // The default lets rows that watch nothing leave this column out; the one accepted
        // --replay row fills it in.
        const char* watch_file = "";
    } cases[] = {
        {"--demo 2 --record demo.replay", t_action::play, "demo.replay", "", ""},
        {"--record=/tmp/a.replay --demo=3", t_action::play, "/tmp/a.replay", "", ""},
        {"--record demo.replay", t_action::error, "", "", "brenmarl: --record needs --demo: only a demo race is recorded to a file"},
        {"--demo 2 --record", t_action::error, "", "", "brenmarl: --record needs a value (FILE)"},
        {"--demo 2 --record=", t_action::error, "", "", "brenmarl: --record needs the name of a file"},
        {"--verify-replay race.replay", t_action::verify_replay, "", "race.replay", ""},
        {"--record x --verify-replay race.replay", t_action::verify_replay, "x", "race.replay", ""},
        {"--verify-replay", t_action::error, "", "", "brenmarl: --verify-replay needs a value (FILE)"},
        {"--verify-replay=", t_action::error, "", "", "brenmarl: --verify-replay needs the name of a file"},
        {"--replay kept/race.replay", t_action::play, "", "", "", "kept/race.replay"},
        {"--replay=", t_action::error, "", "", "brenmarl: --replay needs the name of a file"},
        {"--replay a.replay --demo 3", t_action::error, "", "", "brenmarl: --replay and --demo cannot both be watched at once"},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        EXPECT_EQ(line.error, c.error) << c.arguments;
        // The file names are compared for accepted lines only; a refused row is judged by its
        // message.
        if (!*c.error) {
            EXPECT_EQ(line.action, c.action) << c.arguments;
            EXPECT_EQ(line.record_file, c.record_file) << c.arguments;
            EXPECT_EQ(line.replay_file, c.replay_file) << c.arguments;
            EXPECT_EQ(line.watch_file, c.watch_file) << c.arguments;
        }
    }
}

// Another's run is raced alone: nothing else can be sailed or watched at the same time.
TEST(CommandLine, a_ghost_is_raced_from_a_file_and_a_server_is_named_by_its_web_address)
{
    struct {
        const char* arguments;
        const char* ghost_file;
        const char* server;
        const char* error;
    } cases[] = {
        {"--ghost friend.replay", "friend.replay", "", ""},
        {"--ghost=run-17.replay --server http://127.0.0.1:8080", "run-17.replay", "http://127.0.0.1:8080", ""},
        {"--server=https://boards.example.org/", "", "https://boards.example.org/", ""},
        {"--ghost", "", "", "brenmarl: --ghost needs a value (FILE)"},
        {"--ghost=", "", "", "brenmarl: --ghost needs the name of a replay file"},
        {"--ghost a.replay --demo 3", "", "", "brenmarl: --ghost and --demo cannot both be raced at once"},
        {"--ghost a.replay --daily", "", "", "brenmarl: --ghost and --daily cannot both be raced at once"},
        {"--ghost a.replay --replay b.replay", "", "", "brenmarl: --ghost and --replay cannot both be raced at once"},
        {"--server ftp://boards.example.org", "", "", "brenmarl: --server needs an address beginning http:// or https://, not 'ftp://boards.example.org'"},
        {"--server=http://", "", "", "brenmarl: --server needs an address beginning http:// or https://, not 'http://'"},
        {"--server file:///etc/passwd", "", "", "brenmarl: --server needs an address beginning http:// or https://, not 'file:///etc/passwd'"},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        EXPECT_EQ(line.error, c.error) << c.arguments;
        // A refused row has no file or server to compare, so its two columns stay empty.
        if (!*c.error) {
            EXPECT_EQ(line.ghost_file, c.ghost_file) << c.arguments;
            EXPECT_EQ(line.server, c.server) << c.arguments;
        }
    }
}

// Novice, EXPERT and Club show that the case of a skill does not matter. None of these options
// needs another: --rivals and --skill are accepted with or without --demo.
TEST(CommandLine, the_fleet_of_a_run_is_read_in_any_case_and_left_to_the_settings_when_absent)
{
    struct {
        const char* arguments;
        // Absent and zero are different answers: "--rivals=0" must give 0, a race without rivals,
        // while a line without the option gives nullopt. A plain number could not tell the two
        // apart.
        std::optional<std::int32_t> rivals;
        std::optional<t_skill> skill;
    } cases[] = {
        {"--demo 5", std::nullopt, std::nullopt},
        {"--demo 5 --rivals 3 --skill novice", 3, t_skill::novice},
        {"--rivals=0 --skill=EXPERT", 0, t_skill::expert},
        {"--skill Club", std::nullopt, t_skill::club},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        EXPECT_EQ(line.action, t_action::play) << c.arguments;
        EXPECT_EQ(line.rivals, c.rivals) << c.arguments;
        EXPECT_EQ(line.skill, c.skill) << c.arguments;
    }
}

}

namespace {

// --daily may stand without a value, which gives t_command_line::today, and beside it --demo may
// stand without a course. The order of the two does not matter, but a numbered --demo conflicts
// with --daily. A day has to exist in the calendar: 2024-02-29 is accepted, 2026-02-29 is not, as
// 2026 is no leap year. 1999-12-31 is refused although it is a real day.
TEST(CommandLine, the_daily_race_of_today_or_a_day_named_sailed_by_the_player_or_the_demo)
{
    using namespace std::chrono;
    struct {
        const char* arguments;
        // Left empty in the refused rows, where it is not compared.
        std::optional<year_month_day> daily;
        bool demo;
        const char* error;
    } cases[] = {
        {"--daily", t_command_line::today, false, ""},
        {"--daily 2026-12-17", year{2026} / 12 / 17, false, ""},
        {"--daily=2024-02-29", year{2024} / 2 / 29, false, ""},
        {"--daily --demo", t_command_line::today, true, ""},
        {"--demo --daily 2026-01-05 --record day.replay", year{2026} / 1 / 5, true, ""},
        {"--daily 2026-02-29", {}, false, "brenmarl: --daily needs a day as YYYY-MM-DD, not '2026-02-29'"},
        {"--daily 1999-12-31", {}, false, "brenmarl: --daily needs a day as YYYY-MM-DD, not '1999-12-31'"},
        {"--daily 17.12.2026", {}, false, "brenmarl: --daily needs a day as YYYY-MM-DD, not '17.12.2026'"},
        {"--daily=", {}, false, "brenmarl: --daily needs a day as YYYY-MM-DD, not ''"},
        {"--daily --daily", {}, false, "brenmarl: --daily is given twice"},
        {"--demo 3 --daily", {}, false, "brenmarl: --demo N and --daily cannot both be raced at once: --daily --demo sails the day's race"},
        {"--daily --replay a.replay", {}, false, "brenmarl: --replay and --daily cannot both be watched at once"},
        {"--daily --record day.replay", {}, false, "brenmarl: --record needs --demo: only a demo race is recorded to a file"},
    };
    for (const auto& c : cases) {
        const t_command_line line = read(c.arguments);
        EXPECT_EQ(line.error, c.error) << c.arguments;
        if (!*c.error) {
            EXPECT_EQ(line.daily, c.daily) << c.arguments;
            EXPECT_EQ(line.demo_of_daily, c.demo) << c.arguments;
            // A demo of the day's race is told by demo_of_daily alone; the course number stays 0
            // even with --demo in the line.
            EXPECT_EQ(line.demo_course, 0) << c.arguments;
        }
    }
}

// The parser takes any well-formed day it can read, and daily_day_fault then holds it against the
// week on offer. Both edges are tried from each side: 2026-12-28 and 2027-01-03 pass, 2026-12-27
// and 2027-01-04 do not.
TEST(CommandLine, the_daily_race_is_offered_from_its_day_for_a_week_and_no_other_day)
{
    using namespace std::chrono;
    // Passed in rather than taken from the clock, so the rows hold on any date. Being so early in
    // January, it makes the week cross a year: 3 January less 6 days is 28 December 2026.
    const year_month_day today = year{2027} / 1 / 3;
    // Ends before the day refused, which each row adds, written as YYYY-MM-DD without quotes.
    const std::string refused = "brenmarl: --daily races today or one of the 6 days before it (2026-12-28 to 2027-01-03, by UTC), not ";
    struct {
        std::optional<year_month_day> daily;
        std::string fault;
    } cases[] = {
        {std::nullopt, ""},
        {t_command_line::today, ""},
        {today, ""},
        {year{2026} / 12 / 28, ""},
        {year{2026} / 12 / 27, refused + "2026-12-27"},
        {year{2027} / 1 / 4, refused + "2027-01-04"},
        {year{2000} / 1 / 1, refused + "2000-01-01"},
        {year{9999} / 12 / 31, refused + "9999-12-31"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(daily_day_fault(c.daily, today), c.fault);
}

} // namespace
