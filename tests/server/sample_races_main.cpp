/* sample_races_main.cpp: real replays written to a folder for the server's scripts and
   benchmarks: brenmarl_sample_races DATA_DIR OUT_DIR [COUNT]. good-N.replay are races sailed
   to their finish on the shipped courses; damaged, tampered and unfinished ones beside them,
   a race on a player's own course whose title needs escaping, and forged ones: a clock of its
   own, ticks far apart, draws added before the start, older rules, the autopilot's helm. */
#include "sailed_races.h"

#include "records/replay_file.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Sails races on the courses of the data folder and writes their replays out, first the finished
// ones, then variants made from them. The first finished race is kept as the base: it is damaged
// in its bytes, or copied as a record, changed in one respect and encoded again, so those files
// are well formed but untrue. The unfinished race, the one on an own course and the autopilot's
// are sailed separately. The program returns 2 for wrong usage and 1 when courses, a needed race
// or a write fails.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: brenmarl_sample_races DATA_DIR OUT_DIR [COUNT]\n");
        return 2;
    }
    const QString data_dir = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    const QString out = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    const int count = argc > 3 ? std::stoi(argv[3]) : 6;
    const t_course_image courses = courses_in(data_dir);
    if (courses.length == 0 || !courses.fault.empty()) {
        std::fprintf(stderr, "brenmarl_sample_races: no courses in %s\n", argv[1]);
        return 1;
    }
    int written = 0;
    std::optional<t_race_record> first;
    // Some orders may not end in a finish, so up to four are tried for each race wanted. The order
    // follows from i alone, which makes runs repeatable: i = 9 gives level 2, the difficulty of 0
    // and seed 109.
    for (int i = 0; written < count && i < count * 4; ++i) {
        const t_race_order order{.level = 1 + i % 8, .difficulty = difficulty_of(static_cast<std::uint8_t>(i % 3)),
                                 .seed = static_cast<std::uint32_t>(100 + i)};
        const std::optional<t_race_record> record = sailed_race(courses, order);
        if (!record || record->summary.end != t_race_end_kind::finished)
            continue;
        if (!first)
            first = record;
        // The number grows only with a file written, so a race passed over leaves no gap in
        // good-0, good-1 and so on.
        if (!write(out + QStringLiteral("good-%1.replay").arg(written++), replay_bytes(*record)))
            return 1;
    }
    if (!first)
        return 1;
    QByteArray damaged = replay_bytes(*first);
    // One bit flipped in the finished bytes, after encoding, so the file no longer agrees with
    // itself.
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x20);
    t_race_record tampered = *first;
    // Changed in the record before encoding, so the file is whole but the helm is not the one that
    // led to the recorded end.
    tampered.helm[tampered.helm.size() / 2].helm.course += 20;
    const std::optional<t_race_record> unfinished = sailed_race(courses, {.level = 2, .seed = 4, .stop_after_ticks = 400});
    const std::optional<t_race_record> own =
        sailed_race(courses, {.seed = 6, .own_record = {9, 1, 50, 50, 0, 1, 1, 1, 1}, .own_title = "Round <b>one</b> & \"home\""});
    if (!unfinished || !own)
        return 1;
    t_race_record clock = *first;
    // Adds a clock second at ticks 0, 2, 4 and so on, on top of those the race really had.
    for (std::int64_t t = 0; t < static_cast<std::int64_t>(clock.tick_times.size()); t += 2)
        clock.marks.push_back({t_race_mark_kind::clock_second, t, {}});
    // The added marks were appended at the end and have to be put in tick order. The stable sort
    // keeps a race's own marks ahead of an added one on the same tick.
    std::stable_sort(clock.marks.begin(), clock.marks.end(), [](const auto& a, const auto& b) { return a.tick < b.tick; });
    t_race_record apart = *first;
    // Spaces the ticks 2000 apart from the first, so tick 3 stands at the first time plus 6000;
    // the helm and the marks stay as sailed.
    for (std::size_t i = 1; i < apart.tick_times.size(); ++i)
        apart.tick_times[i] = apart.tick_times[0] + static_cast<std::int64_t>(i) * 2000;
    t_race_record draws = *first;
    draws.draws_before_first_tick += 100;
    t_race_record old_rules = *first;
    old_rules.rules = 1;
    const std::optional<t_race_record> autopilot = sailed_race(courses, {.level = 2, .seed = 8, .by_the_autopilot = true});
    if (!autopilot)
        return 1;
    // The && stops at the first write that fails, and ok below then skips the remaining files.
    const bool forged = write(out + QStringLiteral("forged_clock.replay"), replay_bytes(clock))
                        && write(out + QStringLiteral("forged_ticks_apart.replay"), replay_bytes(apart))
                        && write(out + QStringLiteral("forged_draws.replay"), replay_bytes(draws))
                        && write(out + QStringLiteral("forged_old_rules.replay"), replay_bytes(old_rules))
                        && write(out + QStringLiteral("autopilot.replay"), replay_bytes(*autopilot));
    const bool ok = forged && write(out + QStringLiteral("damaged.replay"), damaged)
                    && write(out + QStringLiteral("tampered.replay"), replay_bytes(tampered))
                    && write(out + QStringLiteral("unfinished.replay"), replay_bytes(*unfinished))
                    && write(out + QStringLiteral("own.replay"), replay_bytes(*own));
    // The 9 are the five files written under forged and the four under ok.
    std::printf("%d races sailed to their finish, and 9 others, in %s\n", written, argv[2]);
    return ok ? 0 : 1;
}
