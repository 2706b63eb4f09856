/* unsent_races.cpp: one file per race, named by its order and its bytes' digest. */
#include "shell/online/unsent_races.h"

#include "platform/plain_file.h"
#include "platform/save_file.h"
#include "records/replay_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

namespace {

// Keeps each waiting race as a replay file, or in memory when it could not be written. The file's
// name carries the queue's state: the number gives the order, and the digest finds duplicates in
// add and lets read check the bytes. claim puts a lock file beside a race, so that copies of the
// game sharing the folder can keep off each other's.
constexpr int sequence_digits = 10;

const QRegularExpression& entry_name()
{
    // Anchored at both ends, so lock files and strays in the folder are passed over. The widths 10
    // and 64 must agree with sequence_digits and digest_in.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{10})-([0-9a-f]{64})\\.replay$"));
    return pattern;
}

QString digest_of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString digest_in(const QString& name)
{
    return name.mid(sequence_digits + 1, 64);
}

qint64 sequence_in(const QString& name)
{
    return name.left(sequence_digits).toLongLong();
}

} // namespace

t_unsent_races::t_unsent_races(const QString& player_dir) : folder_(player_dir + unsent_races_folder_name + QLatin1Char('/'))
{
}

std::vector<t_unsent_race> t_unsent_races::list() const
{
    std::vector<t_unsent_race> races;
    // A folder not yet made gives an empty list; add makes it.
    const QStringList names = QDir(folder_).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        if (entry_name().match(name).hasMatch())
            races.push_back({name});
    for (const auto& [race, bytes] : in_memory_)
        races.push_back(race);
    // The fixed width of the sequence makes the order of names the order of adding.
    std::sort(races.begin(), races.end(), [](const t_unsent_race& a, const t_unsent_race& b) { return a.name < b.name; });
    return races;
}

std::optional<t_unsent_race> t_unsent_races::oldest() const
{
    const std::vector<t_unsent_race> races = list();
    if (races.empty())
        return std::nullopt;
    return races.front();
}

t_unsent_races::t_added t_unsent_races::add(const QByteArray& bytes)
{
    const QString digest = digest_of(bytes);
    qint64 last = 0;
    for (const t_unsent_race& race : list()) {
        if (digest_in(race.name) == digest)
            return {race, false, {}};
        last = std::max(last, sequence_in(race.name));
    }
    t_added added;
    // One above the highest number still queued: with 3 and 7 left the next is 8, and an empty
    // queue starts again at 1.
    added.race.name = QStringLiteral("%1-%2.replay").arg(last + 1, sequence_digits, 10, QLatin1Char('0')).arg(digest);
    if (!QDir().mkpath(folder_) || !save_file(folder_ + added.race.name, bytes)) {
        added.fault = QStringLiteral("the folder %1 cannot be written").arg(QDir::toNativeSeparators(folder_));
        // The race keeps its name, so list, the numbering and the duplicate check treat it like
        // one on disc.
        in_memory_.emplace_back(added.race, bytes);
    }
    return added;
}

t_unsent_read t_unsent_races::read(const t_unsent_race& race) const
{
    for (const auto& [kept, bytes] : in_memory_)
        if (kept == race)
            return {bytes, {}};
    if (!entry_name().match(race.name).hasMatch())
        return {std::nullopt, QStringLiteral("it is not a race of the queue")};
    QFile file(folder_ + race.name);
    // Both fields empty means gone, which callers must tell from a fault.
    if (!file.exists())
        return {};
    if (const QString fault = open_own_plain_file(file); !fault.isEmpty())
        return {std::nullopt, fault};
    // Asked before readAll, so a huge file is not loaded into memory.
    if (file.size() > largest_replay_file)
        return {std::nullopt, QStringLiteral("it is far larger than any replay")};
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("it cannot be read")};
    // Only what the game put there is sent: the race its name was made from.
    if (digest_of(bytes) != digest_in(race.name))
        return {std::nullopt, QStringLiteral("its bytes are not the race its name was made from")};
    if (const t_replay_read replay = read_replay_bytes(bytes); !replay.record)
        return {std::nullopt, QStringLiteral("it is not a replay: ") + replay.fault};
    return {std::move(bytes), {}};
}

std::optional<std::shared_ptr<QLockFile>> t_unsent_races::claim(const t_unsent_race& race) const
{
    // A full optional holding a null pointer: claimed, with no lock needed. Callers must test the
    // optional, not the pointer.
    if (std::any_of(in_memory_.begin(), in_memory_.end(), [&](const auto& kept) { return kept.first == race; }))
        return std::shared_ptr<QLockFile>();
    // The lock is released when the last shared pointer to it goes.
    auto lock = std::make_shared<QLockFile>(folder_ + race.name + QStringLiteral(".lock"));
    // Not waited for: the other copy is sending it, and this one goes on to the next.
    if (!lock->tryLock(0))
        return std::nullopt;
    return lock;
}

bool t_unsent_races::remove(const t_unsent_race& race)
{
    std::erase_if(in_memory_, [&](const auto& kept) { return kept.first == race; });
    // A name that is not the queue's own never reaches the file removal below.
    if (!entry_name().match(race.name).hasMatch())
        return true;
    QFile file(folder_ + race.name);
    // Removing a file that is already gone fails too, so its absence is what counts as success.
    return file.remove() || !file.exists();
}
