/* replay_verifier.cpp: sails replays again tick by tick and compares the race's digest after
   every tick with the list kept beside each replay (NAME.ticks, one digest a line), so that a
   build of the game made another way (another compiler, other flags) shows whether it sails
   the game's races to the same bits as the release build that wrote the lists.

   brenmarl_replay_verifier --courses FILE REPLAY|DIR...           refuses what differs
   brenmarl_replay_verifier --courses FILE --record REPLAY|DIR...  writes the lists
   brenmarl_replay_verifier --courses FILE --make-corpus DIR [--race-seconds N]
                                                                   sails and records the corpus */
#include "corpus_races.h"

#include "model/game_tick.h"
#include "model/race_digest.h"
#include "model/replay.h"
#include "records/replay_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {


std::optional<QByteArray> read_all(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool write_all(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

QString ticks_path(const QString& replay_path)
{
    const QFileInfo info(replay_path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ticks"));
}

// The digest after every tick, and what the replay's own start and end came to.
struct t_sailed_again {
    std::vector<std::uint64_t> digests;
    bool start_matches = false;
    bool end_matches = false;
};

t_sailed_again sail_again(const t_race_record& record, const t_course_image& shipped)
{
    t_sailed_again sailed;
    t_replay replay(record, shipped);
    sailed.start_matches = replay.start_matches();
    sailed.digests.reserve(static_cast<std::size_t>(replay.ticks()));
    t_race_events events;
    while (replay.step(events))
        sailed.digests.push_back(race_digest(replay.race(), replay.fleet()));
    sailed.end_matches = replay.reached_recorded_end();
    return sailed;
}

QByteArray digests_text(const std::vector<std::uint64_t>& digests)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(digests.size() * 17));
    for (const std::uint64_t d : digests)
        text += QByteArray::number(static_cast<qulonglong>(d), 16).rightJustified(16, '0') + '\n';
    return text;
}

std::optional<std::vector<std::uint64_t>> digests_of(const QByteArray& text)
{
    std::vector<std::uint64_t> digests;
    for (const QByteArray& line : text.split('\n')) {
        if (line.isEmpty())
            continue;
        std::uint64_t d = 0;
        const auto [end, error] = std::from_chars(line.constData(), line.constData() + line.size(), d, 16);
        if (error != std::errc{} || end != line.constData() + line.size())
            return std::nullopt;
        digests.push_back(d);
    }
    return digests;
}

// Why the replay is refused, or nothing when it sails to the same bits; with record, the list
// is written instead of compared, and only for a replay that reaches its own recorded end.
std::optional<std::string> check(const QString& path, const t_course_image& shipped, bool record)
{
    const std::optional<QByteArray> bytes = read_all(path);
    if (!bytes)
        return "cannot be read";
    const t_replay_read read = read_replay_bytes(*bytes);
    if (!read.record)
        return "not a replay: " + read.fault.toStdString();
    if (const std::string fault = replay_fault(*read.record, shipped); !fault.empty())
        return "cannot be sailed: " + fault;
    const t_sailed_again sailed = sail_again(*read.record, shipped);
    if (!sailed.start_matches)
        return std::string("the race starts otherwise than recorded");
    const QString list_path = ticks_path(path);
    if (record) {
        if (!sailed.end_matches)
            return std::string("the race ends otherwise than recorded: no list written");
        if (!write_all(list_path, digests_text(sailed.digests)))
            return "cannot write " + list_path.toStdString();
        return std::nullopt;
    }
    const std::optional<QByteArray> text = read_all(list_path);
    if (!text)
        return "no list of digests beside it (" + list_path.toStdString() + ")";
    const std::optional<std::vector<std::uint64_t>> expected = digests_of(*text);
    if (!expected)
        return "its list of digests cannot be read";
    const std::size_t ticks = std::min(expected->size(), sailed.digests.size());
    for (std::size_t tick = 0; tick < ticks; ++tick)
        if (sailed.digests[tick] != (*expected)[tick])
            return "tick " + std::to_string(tick) + " of " + std::to_string(expected->size()) + " first differs";
    if (sailed.digests.size() != expected->size())
        return std::to_string(sailed.digests.size()) + " ticks sailed, " + std::to_string(expected->size()) + " listed";
    if (!sailed.end_matches)
        return std::string("the race ends otherwise than recorded");
    return std::nullopt;
}

// The replays named, and those in each folder named, in the order of their names.
std::vector<QString> replays_in(const std::vector<QString>& names)
{
    std::vector<QString> paths;
    for (const QString& name : names) {
        if (!QFileInfo(name).isDir()) {
            paths.push_back(name);
            continue;
        }
        const QDir dir(name);
        for (const QString& file : dir.entryList({QStringLiteral("*") + replay_file_suffix}, QDir::Files, QDir::Name))
            paths.push_back(dir.filePath(file));
    }
    return paths;
}

int make_corpus(const QString& dir_path, const t_course_image& shipped, std::int64_t most_ticks)
{
    if (!QDir().mkpath(dir_path)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(dir_path));
        return 2;
    }
    const QDir dir(dir_path);
    for (const QString& old : dir.entryList({QStringLiteral("*") + replay_file_suffix, QStringLiteral("*.ticks")}, QDir::Files))
        QFile::remove(dir.filePath(old));
    int written = 0, failed = 0;
    for (const t_corpus_race& race : corpus_races()) {
        const std::optional<t_race_record> record = sail_corpus_race(shipped, race, most_ticks);
        const QString path = dir.filePath(QString::fromStdString(race.name) + replay_file_suffix);
        if (!record || !write_all(path, replay_bytes(*record))) {
            std::printf("%s: no record\n", race.name.c_str());
            ++failed;
            continue;
        }
        if (const std::optional<std::string> why = check(path, shipped, true)) {
            std::printf("%s: %s\n", race.name.c_str(), why->c_str());
            ++failed;
            continue;
        }
        static constexpr const char* ends[] = {"unfinished", "finished", "out of the race", "stopped"};
        std::printf("%s: %s after %zu ticks\n", race.name.c_str(), ends[static_cast<int>(record->summary.end)],
                    record->tick_times.size());
        ++written;
    }
    std::printf("%d replays and their digests written to %s\n", written, qPrintable(dir_path));
    return failed == 0 ? 0 : 1;
}

int usage()
{
    std::fprintf(stderr, "usage: brenmarl_replay_verifier --courses FILE [--record] REPLAY|DIR...\n"
                         "       brenmarl_replay_verifier --courses FILE --make-corpus DIR [--race-seconds N]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QString courses_path;
    QString corpus_dir;
    bool record = false;
    // A corpus race runs at most this long, countdown and all: a few minutes keeps the corpus small.
    std::int64_t race_seconds = 120;
    std::vector<QString> names;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--courses" && i + 1 < argc)
            courses_path = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--make-corpus" && i + 1 < argc)
            corpus_dir = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--race-seconds" && i + 1 < argc)
            race_seconds = std::atoll(argv[++i]);
        else if (arg == "--record")
            record = true;
        else if (arg.starts_with("--"))
            return usage();
        else
            names.push_back(QString::fromLocal8Bit(argv[i]));
    }
    if (courses_path.isEmpty() || (corpus_dir.isEmpty() == names.empty()))
        return usage();
    const std::optional<QByteArray> text = read_all(courses_path);
    const t_course_image shipped =
        text ? read_course_image(std::string_view(text->constData(), static_cast<std::size_t>(text->size()))) : t_course_image{};
    if (!text || shipped.length == 0 || !shipped.fault.empty()) {
        std::fprintf(stderr, "no courses in %s\n", qPrintable(courses_path));
        return 2;
    }
    if (!corpus_dir.isEmpty())
        return make_corpus(corpus_dir, shipped, race_seconds * ticks_a_second);

    const std::vector<QString> paths = replays_in(names);
    int refused = 0;
    for (const QString& path : paths)
        if (const std::optional<std::string> why = check(path, shipped, record)) {
            std::printf("%s %s: %s\n", record ? "not recorded" : "refused", qPrintable(path), why->c_str());
            ++refused;
        }
    std::printf("%zu of %zu replays %s\n", paths.size() - static_cast<std::size_t>(refused), paths.size(),
                record ? "recorded" : "sail to the same bits");
    return refused == 0 && !paths.empty() ? 0 : 1;
}
