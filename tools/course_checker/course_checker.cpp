/* course_checker.cpp: reads a course file, prints its records and byte sum, and sails every
   course with the autopilot on two sizes of water, under the Racing Simulation's rules or,
   with --arcade, the Arcade Game's with its flotsam and mines; or writes generated courses
   to a player's course file. */
#include "course_checksum.h"
#include "model/course.h"
#include "model/course_generator.h"
#include "model/course_plan.h"
#include "model/course_sailing.h"
#include "model/course_verdict.h"
#include "model/fleet.h"
#include "model/race.h"
#include "model/random.h"
#include "platform/clock.h"
#include "platform/plain_file.h"
#include "platform/save_file.h"

#include <QCoreApplication>
#include <atomic>
#include <thread>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <charconv>
#include <system_error>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using t_result = t_sailed;

// hands_off_ticks > 0: nobody at the helm, the boat left at its start trim and heading for
// that many ticks at most. With a skill, a rival of that skill sails from the start instead,
// in the race's wind.
t_result sail(const t_course_image& image, int level, t_difficulty difficulty, QSize water, int seed, bool arcade,
              bool trace = false, long long hands_off_ticks = 0, std::optional<t_skill> skill = std::nullopt)
{
    // Filled by position, so the order here must follow the fields of t_sailing. The sailing holds
    // only a pointer to the image, which therefore has to outlive the call.
    t_sailing sailing{&image, level, difficulty, water, seed, arcade, hands_off_ticks, skill, {}, {}};
    if (trace)
        sailing.each_tick = [](const t_race& race, long long tick) {
            // A tick is a quarter of a second, so every fourth one gives a line for each second of
            // the race: tick 8 prints as 2 s, ticks 9 to 11 print nothing.
            if (tick % 4 == 0)
                std::printf("%6.0f s gate %d at %6.1f,%6.1f heading %3d course %3d speed %5.2f wind %2d from %4.1f knots\n",
                            tick / 4.0, race.gates_passed, race.boat.x, race.boat.y, race.boat.heading,
                            race.boat.commanded_course, race.boat.speed, race.wind_dir, race.wind_speed);
        };
    return sail_course(sailing);
}

// Walks the raw image record by record. A record is its own length in bytes, the number of buoys
// n, four bytes a buoy, the number of legs, then one gate byte more than there are legs. With n =
// 3 the buoys fill p + 2 to p + 13, the legs stand at p + 14 and the gates start at p + 15.
// Nothing is checked against the image's end here, so the caller must have found the image without
// a fault; a length byte of zero would keep the loop in place.
void print_records(const t_course_image& image)
{
    std::size_t p = 0;
    // The record number serves the printout alone; the loop is driven by p.
    for (int record = 1; p < image.length; ++record) {
        const auto& d = image.data;
        const int n = d[p + 1];
        std::printf("course %2d: %2d bytes, %d buoys:", record, d[p], n);
        for (int i = 0; i < n; ++i)
            std::printf(" (%d %d %d %d)", d[p + 2 + 4 * i], d[p + 3 + 4 * i], d[p + 4 + 4 * i], d[p + 5 + 4 * i]);
        const int legs = d[p + 2 + 4 * n];
        std::printf("; %d legs, gates", legs);
        // Runs to legs inclusive, as a leg joins two gates: 4 legs have 5 gates. Gates are stored
        // one higher than shown, so a stored 1 prints as 0.
        for (int i = 0; i <= legs; ++i)
            std::printf(" %d", d[p + 3 + 4 * n + static_cast<std::size_t>(i)] - 1);
        std::printf("\n");
        // The first byte counts the whole record, itself included, so adding it lands on the next
        // record's length.
        p += d[p];
    }
}

// The file named on the command line, or nothing when it cannot be had, told in one line.
std::optional<QByteArray> read_named_file(const char* path)
{
    QFile file(QString::fromLocal8Bit(path));
    // An empty answer means the file is open; anything else is the reason to show.
    if (const QString why = open_plain_file(file); !why.isEmpty()) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, qPrintable(why));
        return std::nullopt;
    }
    return file.readAll();
}

// Takes its values by copy, so sorting leaves the caller's order alone. An even count gives the
// mean of the two middle values: 1, 2, 4, 8 gives (2 + 4) / 2 = 3. An empty list gives 0 rather
// than reading past the end.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every course of a file of either kind, the shipped one or a player's, given the verdict the
// editor's trial gives: 0 when all finish, 1 when one does not, 2 when the file cannot be read.
int verdicts(const char* path, std::vector<QSize> waters)
{
    const std::optional<QByteArray> read = read_named_file(path);
    if (!read)
        return 2;
    const QByteArray& text = *read;
    std::vector<std::string> titles;
    // The parser is handed a view of the bytes and not a copy, so the array in read has to stay
    // alive during the call. It also fills titles, where course 1 is at index 0.
    const t_course_image image =
        read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), 1, &titles);
    // A fault anywhere in the file stops the run before any course is tried; the message tells how
    // many courses were sound up to there.
    if (!image.fault.empty()) {
        std::fprintf(stderr, "%s is not a course file: %s (after %d courses)\n", path, image.fault.c_str(),
                     image.sound_records);
        return 2;
    }
    int failed = 0;
    for (int level = 1; level <= image.records; ++level) {
        const t_course_verdict verdict = try_course(image, level, waters);
        // A copy, because its end may be cut. In a file with Windows line ends the title can keep
        // a carriage return, which would throw the terminal's cursor back to the start of the line
        // in the middle of the message.
        std::string title = titles[static_cast<std::size_t>(level - 1)];
        if (!title.empty() && title.back() == '\r')
            title.pop_back();
        std::printf("course %d \"%s\": %s\n", level, title.c_str(), verdict.finished() ? "finishes" : "DOES NOT FINISH");
        for (const t_trial& trial : verdict.trials)
            std::printf("  %s\n", trial_words(trial).c_str());
        if (!verdict.finished()) {
            // Counts courses, not trials: a course that fails on several waters still adds one.
            ++failed;
            std::printf("  why:\n    %s", verdict.why.c_str());
        }
    }
    std::printf("%d of the %d courses do not finish\n", failed, image.records);
    return failed == 0 ? 0 : 1;
}

// N courses generated from the seeds SEED, SEED + 1, ... (wrapping past 2^64 - 1), written as
// the editor saves a player's courses: 0 when written, 1 when a seed gave none, 2 otherwise.
int generate(const char* count_text, const char* seed_text, const char* path)
{
    int count = 0;
    std::uint64_t seed = 0;
    // Takes a number only when the whole text is one. from_chars stops at the first character that
    // does not fit, so "12x" leaves end short of the text's end and is refused; an empty text or a
    // value too large for the type comes back as an error. The type of value sets the range: int
    // for the count, 64 bits without a sign for the seed, which therefore refuses a minus.
    auto whole = [](std::string_view text, auto& value) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc{} && end == text.data() + text.size();
    };
    if (!whole(count_text, count) || count < 1 || !whole(seed_text, seed)) {
        std::fprintf(stderr, "--generate wants a count of at least 1 and a seed from 0 to 18446744073709551615\n");
        return 2;
    }
    std::vector<t_course_plan> plans;
    std::size_t bytes = 0;
    // The seed is unsigned, so stepping past its largest value goes on at 0 with defined
    // behaviour.
    for (int i = 0; i < count; ++i, ++seed) {
        const t_generated_course generated = generate_counted(seed);
        // A plan without gates is how the generator tells that it found no course for the seed.
        // The run ends here with nothing written, as the file is saved only after the last seed.
        if (generated.plan.gates.empty()) {
            std::fprintf(stderr, "seed %llu: no course among %d candidates\n", static_cast<unsigned long long>(seed),
                         generated.candidates);
            return 1;
        }
        // The running total is checked before the course is kept, so a count that is too large
        // stops at the first course over the limit. A total of exactly the capacity still fits.
        bytes += record_length(generated.plan);
        if (bytes > course_image_capacity) {
            std::fprintf(stderr, "%d courses do not fit one course file of %zu bytes\n", count, course_image_capacity);
            return 2;
        }
        std::printf("seed %llu: \"%s\", %zu gates, candidate %d (%d sailed)\n",
                    static_cast<unsigned long long>(seed), generated.plan.title.c_str(), generated.plan.gates.size(),
                    generated.candidates, generated.sailed);
        // Generating sails candidate courses and can take a while. The flush shows each seed as it
        // is done even when the output goes to a pipe, where it would otherwise be held back in a
        // buffer.
        std::fflush(stdout);
        plans.push_back(generated.plan);
    }
    // One write for all the courses, made only when every seed gave one.
    if (!save_file(QString::fromLocal8Bit(path), QByteArray::fromStdString(courses_text(plans)))) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 2;
    }
    return 0;
}

// Returns the exit status for a wrong command line, so that callers can end with return usage().
int usage()
{
    std::fprintf(stderr, "usage: brenmarl_course_checker --courses FILE [--water WIDTHxHEIGHT]...\n"
                         "       brenmarl_course_checker --generate N SEED FILE\n"
                         "           (writes to FILE the courses of the seeds SEED, SEED+1, ... SEED+N-1, each\n"
                         "            one the autopilot finishes at every difficulty on the two default waters)\n"
                         "       brenmarl_course_checker FILE [--arcade] [--seeds N] [--courses FROM-TO] [--require RATIO] [--min-finished FRACTION]\n"
                         "                                    [--water WIDTHxHEIGHT]... [--hands-off SECONDS]\n"
                         "                                    [--skill novice|club|expert]\n"
                         "       brenmarl_course_checker FILE --trace COURSE DIFFICULTY(0-2) SMALL|LARGE|WIDTHxHEIGHT SEED [ARCADE]\n");
    return 2;
}

}

// Picks one of four modes from the leading arguments: --generate, --courses, FILE --trace, and
// otherwise the batch of races that fills the rest of the function. Exit status 2 stands for a
// wrong command line or a file that cannot be read, 1 for races or courses that fail, 0 for
// success. A trace returns 0 however its race ends.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return usage();
    if (std::string(argv[1]) == "--generate")
        return argc == 5 ? generate(argv[2], argv[3], argv[4]) : usage();
    if (argc >= 3 && std::string(argv[1]) == "--courses") {
        // Here --water adds to the two usual waters; in the batch mode below the sizes given take
        // their place.
        std::vector<QSize> waters = {large_water, small_water};
        // Every option here comes with a value, hence the step of two. Both numbers must be read:
        // "800x600" gives 800 and 600, while "800" alone gives one number and ends in the usage
        // text.
        for (int i = 3; i < argc; i += 2) {
            int w = 0, h = 0;
            if (i + 1 >= argc || std::string(argv[i]) != "--water" || std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2
                || w <= 0 || h <= 0)
                return usage();
            waters.emplace_back(w, h);
        }
        return verdicts(argv[2], waters);
    }
    // Seven arguments with the program's name, as in FILE --trace 3 1 SMALL 0. An eighth one,
    // whatever it says, switches on the arcade rules.
    if ((argc == 7 || argc == 8) && std::string(argv[2]) == "--trace") {
        const std::optional<QByteArray> read = read_named_file(argv[1]);
        if (!read)
            return 2;
        const QByteArray& text = *read;
        const t_course_image image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        // SMALL picks the small water and other words start as the large one; a size such as
        // 640x400 then overrides either.
        QSize water = std::string(argv[5]) == "SMALL" ? small_water : large_water;
        if (int w = 0, h = 0; std::sscanf(argv[5], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            water = QSize(w, h);
        const t_result r = sail(image, std::atoi(argv[3]), difficulty_of(static_cast<std::uint8_t>(std::atoi(argv[4]))), water,
                                std::atoi(argv[6]), argc == 8, true);
        std::printf("%s after %.1f s\n", r.outcome.c_str(), r.ticks / 4.0);
        return 0;
    }
    // Without --courses the batch covers as many courses as the shipped set has, counted from 1.
    int seeds = 3, first = 1, last = course_count;
    // The largest share of the allowed time a race may take. 0 switches this test off, and then
    // only a race that does not finish fails.
    double require = 0;
    bool arcade = false;
    double min_finished = 1; // the share of races that must finish within the ratio
    // At least 1 when the option is given, so that 0 can stand for a batch that is sailed in
    // earnest.
    int hands_off_seconds = 0; // nobody at the helm: how long the boat sails before the race ends
    std::vector<QSize> sizes; // the waters sailed on; a large and a small one unless given
    std::optional<t_skill> skill; // rivals of this skill sail, each measured against an expert's race
    // Options are read in pairs of name and value. --courses does its work inside the condition,
    // where sscanf stores both ends, hence its empty body; a value of another form falls through
    // the chain to the usage text.
    for (int i = 2; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--arcade") {
            arcade = true;
            // This option has no value, so the step back turns the loop's step of two into one.
            --i;
        } else if (i + 1 >= argc)
            return usage();
        else if (option == "--seeds")
            seeds = std::atoi(argv[i + 1]);
        else if (option == "--courses" && std::sscanf(argv[i + 1], "%d-%d", &first, &last) == 2) {
        } else if (option == "--require")
            require = std::atof(argv[i + 1]);
        else if (option == "--min-finished")
            min_finished = std::atof(argv[i + 1]);
        else if (option == "--skill") {
            const std::string name = argv[i + 1];
            if (name == "novice")
                skill = t_skill::novice;
            else if (name == "club")
                skill = t_skill::club;
            else if (name == "expert")
                skill = t_skill::expert;
            else
                return usage();
        } else if (option == "--hands-off")
            hands_off_seconds = std::max(1, std::atoi(argv[i + 1]));
        else if (int w = 0, h = 0; option == "--water" && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0)
            sizes.emplace_back(w, h);
        else
            return usage();
    }
    const std::optional<QByteArray> read = read_named_file(argv[1]);
    if (!read)
        return 2;
    const QByteArray& text = *read;
    // From here on the image is only read, which lets all the threads below share it without a
    // lock.
    const t_course_image image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!image.fault.empty()) {
        std::printf("not a course file: %s (after %d records)\n", image.fault.c_str(), image.records);
        return 1;
    }
    print_records(image);
    // A sum that differs from the expected one is shown and has no effect on the exit status, so a
    // file other than the shipped one is still sailed.
    std::printf("records %d, image %zu bytes, byte sum %u (the game expects %u)\n", image.records, image.length,
                image.sum(), course_checksum);

    if (sizes.empty())
        sizes = {large_water, small_water};
    // Indexed by index_of(difficulty), so the names must keep that order.
    const char* difficulty_names[] = {"Easy", "Medium", "Hard"};
    // The three maps share keys such as "Easy 640x400". An entry comes into being with the first
    // finished race of its kind, so a key without finishers is missing from the tables.
    std::map<std::string, double> worst; // by difficulty and size
    std::map<std::string, std::vector<double>> durations; // of the finished races, by difficulty and size
    std::map<std::string, std::vector<double>> against_expert; // a lesser skill's time over an expert's
    struct t_level_tally {
        int races = 0, finished = 0, lost_to_mines = 0;
        long long flotsam_points = 0;
    };
    std::map<int, t_level_tally> by_level;
    int failures = 0, races = 0;
    long long ticks = 0;
    // The steady clock does not jump when the system's time is set, so the rate at the end stays
    // right.
    const auto started = std::chrono::steady_clock::now();
    // Every race is a value of its own: they are sailed side by side, one a core, and told in order.
    struct t_job {
        int level;
        t_difficulty difficulty;
        QSize water;
        int seed;
        t_result result;
        t_result expert; // the same race sailed by an expert rival, when a lesser skill sails
    };
    // The list is complete before the first thread starts and must not grow afterwards, as growing
    // could move the jobs while threads write to them. The nesting of the loops is also the order
    // of the printout: 10 courses, 3 difficulties, 2 waters and 3 seeds make 180 races.
    std::vector<t_job> jobs;
    for (int level = first; level <= last; ++level)
        for (const t_difficulty difficulty : {easy, medium, hard})
            for (const QSize& water : sizes)
                for (int seed = 0; seed < seeds; ++seed)
                    jobs.push_back({level, difficulty, water, seed, {}, {}});
    // The index of the next race to sail. Each fetch and increment is one atomic step, so no two
    // threads get the same job, and as each writes only to its own job the results need no lock.
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> sailors;
    // hardware_concurrency may answer 0 when it does not know; without the minimum of one no race
    // would be sailed.
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        sailors.emplace_back([&] {
            for (std::size_t j = next++; j < jobs.size(); j = next++) {
                // Ticks are quarter seconds, so 60 seconds become 240 ticks; 0 leaves the
                // hands-off limit out.
                jobs[j].result = sail(image, jobs[j].level, jobs[j].difficulty, jobs[j].water, jobs[j].seed, arcade,
                                      false, 4LL * hands_off_seconds, skill);
                // Same course, water, seed and rules as the race above, so the two times differ by
                // skill alone. An expert needs no second race to be measured against.
                if (skill && *skill != t_skill::expert)
                    jobs[j].expert = sail(image, jobs[j].level, jobs[j].difficulty, jobs[j].water, jobs[j].seed,
                                          arcade, false, 0, t_skill::expert);
            }
        });
    // The results may be read only after every thread has been joined; the joins also make their
    // writes visible here.
    for (std::thread& sailor : sailors)
        sailor.join();
    if (hands_off_seconds > 0) {
        // Left alone from the start, each boat should sail the whole time before it meets anything.
        int short_races = 0;
        for (const t_job& job : jobs) {
            // A hands-off boat does well when the time runs out on it, so every outcome but "still
            // racing" counts as short, "finished" included.
            const bool short_race = job.result.outcome != "still racing";
            short_races += short_race;
            std::printf("%s course %2d %-6s %4dx%-3d seed %d: %-13s after %6.2f s\n", short_race ? "SHORT" : "ok   ",
                        job.level, difficulty_names[index_of(job.difficulty)], job.water.width(), job.water.height(), job.seed,
                        job.result.outcome.c_str(), job.result.ticks * 0.25);
        }
        std::printf("%d of the %zu hands-off races ended within %d s\n", short_races, jobs.size(), hands_off_seconds);
        return short_races == 0 ? 0 : 1;
    }
    for (const t_job& job : jobs) {
                    const int level = job.level;
                    const std::size_t difficulty = index_of(job.difficulty);
                    const QSize& water = job.water;
                    const int seed = job.seed;
                    const t_result& r = job.result;
                    if (arcade) {
                        // Names the fields of t_level_tally in the order they are declared, as
                        // references into the map. This races hides the total of the whole batch
                        // inside the block, so the increment here counts for the level and the one
                        // further down for the batch.
                        auto& [races, finished, lost, points] = by_level[level];
                        ++races;
                        finished += r.outcome == "finished";
                        lost += r.lost_to_a_mine;
                        points += r.flotsam_points;
                    }
                    ticks += r.ticks;
                    // The share of the allowed time that was used: 540 s of 600 gives 0.90. A race
                    // that did not finish shows 0, which says nothing about its speed.
                    const double ratio = r.outcome == "finished" ? r.seconds / r.allowed : 0;
                    // With --require 0.8 a race at 0.90 fails although it finished.
                    const bool failed = r.outcome != "finished" || (require > 0 && ratio > require);
                    failures += failed;
                    ++races;
                    const std::string key = std::string(difficulty_names[difficulty]) + " "
                                            + std::to_string(water.width()) + "x" + std::to_string(water.height());
                    if (r.outcome == "finished") {
                        // Too slow a race still finished, so it counts in the worst ratio and the
                        // durations as well.
                        worst[key] = std::max(worst[key], ratio);
                        durations[key].push_back(r.seconds);
                        // Compared only when both boats finished. 1.25 means a quarter more time
                        // than the expert's.
                        if (job.expert.outcome == "finished")
                            against_expert[key].push_back(r.seconds / job.expert.seconds);
                    }
                    std::printf("%s course %2d %-6s %4dx%-3d seed %d: %-13s %7.1f s of %5d s allowed (%.2f)\n",
                                failed ? "FAIL" : "ok  ", level, difficulty_names[difficulty], water.width(),
                                water.height(), seed, r.outcome.c_str(), r.seconds, r.allowed, ratio);
    }
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (arcade) {
        std::printf("\nlevel  races finished lost-to-mines flotsam-points-a-race\n");
        // A level gets its entry together with its first race, so the division by races never
        // meets a zero.
        for (const auto& [level, t] : by_level)
            std::printf("%5d %6d %8d %13d %21.0f\n", level, t.races, t.finished, t.lost_to_mines,
                        static_cast<double>(t.flotsam_points) / t.races);
    }
    std::printf("\nworst time against the time allowed:\n");
    for (const auto& [key, ratio] : worst)
        std::printf("  %-18s %.2f\n", key.c_str(), ratio);
    std::printf("\nfinished races' durations:          median  longest (minutes)\n");
    // Each list holds at least the duration that created it, so there is always a largest element
    // to point to.
    for (auto& [key, seconds] : durations) {
        std::printf("  %-18s %4zu races %7.1f %8.1f\n", key.c_str(), seconds.size(), median(seconds) / 60,
                    *std::ranges::max_element(seconds) / 60);
    }
    if (!against_expert.empty()) {
        std::printf("\ntime against an expert's in the same race: median\n");
        std::vector<double> all;
        for (auto& [key, ratios] : against_expert) {
            // All ratios are pooled, so the last row is the median over the races and not a median
            // of the medians above it.
            all.insert(all.end(), ratios.begin(), ratios.end());
            std::printf("  %-18s %4zu races %.3f\n", key.c_str(), ratios.size(), median(ratios));
        }
        std::printf("  %-18s %4zu races %.3f\n", "all", all.size(), median(all));
    }
    // The lower bound keeps the division sound if the clock shows no time passed.
    std::printf("%lld game ticks in %.1f s: %.0f ticks a second\n", ticks, elapsed, ticks / std::max(elapsed, 1e-9));
    std::printf("%d of the %d races failed\n", failures, races);
    // A race that finished but broke the ratio counts as failed here too. With --min-finished 0.9
    // and 180 races at least 162 must pass.
    return races - failures >= min_finished * races ? 0 : 1;
}
