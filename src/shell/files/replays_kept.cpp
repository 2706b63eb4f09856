/* replays_kept.cpp: the replays folder, oldest out first. */
#include "shell/files/replays_kept.h"

#include "platform/save_file.h"
#include "records/replay_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// Named by the time the race began, so that names sort as the races came; two in the same
// millisecond take the next free one.
QString free_name(const QDir& folder, std::int64_t recorded_at)
{
    // UTC keeps the names in order when local clocks go back an hour, and the fixed-width digits
    // make name order equal time order. With recorded_at 0 the stem is 19700101-000000-000, or
    // 19700101-000000-001 if that is taken.
    for (std::int64_t ms = recorded_at;; ++ms) {
        const QString name = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))
                             + replay_file_suffix;
        if (!folder.exists(name))
            return name;
    }
}

} // namespace

bool keep_replay(const QString& player_dir, const t_race_record& record)
{
    // The folder name is appended as it stands, so player_dir must end with a separator.
    QDir folder(player_dir + replays_folder_name);
    if (!folder.mkpath(QStringLiteral(".")))
        return false;
    const bool kept = save_file(folder.filePath(free_name(folder, record.recorded_at)), replay_bytes(record));
    const QStringList kept_now = kept_replays(player_dir);
    // The list runs from newest to oldest, so with 21 files the one at index 20, the oldest, is
    // removed.
    for (qsizetype i = replays_kept; i < kept_now.size(); ++i)
        QFile::remove(kept_now[i]);
    return kept;
}

QStringList kept_replays(const QString& player_dir)
{
    const QDir folder(player_dir + replays_folder_name);
    QStringList paths;
    // Reversed name order puts the newest first, which the trimming in keep_replay() relies on.
    // Subfolders are not entered, so named replays are neither listed here nor trimmed.
    for (const QString& name : folder.entryList({QLatin1Char('*') + replay_file_suffix}, QDir::Files, QDir::Name | QDir::Reversed))
        paths << folder.filePath(name);
    return paths;
}

QString replay_file_stem(const QString& name)
{
    // Nothing of the name can lead the file elsewhere: no separators, no dots.
    QString stem;
    // Other characters are dropped, not replaced: "../a.b" becomes "ab".
    for (const QChar c : name.trimmed())
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            stem += c;
    // Trimmed again, as the cut at 60 can leave a space at the end.
    return stem.left(60).trimmed();
}

QString keep_named_replay(const QString& player_dir, const QString& name, const t_race_record& record)
{
    const QString stem = replay_file_stem(name);
    QDir folder(player_dir + named_replays_folder_name);
    if (stem.isEmpty() || !folder.mkpath(QStringLiteral(".")))
        return {};
    QString path = folder.filePath(stem + replay_file_suffix);
    // Numbering starts at 2, the first file of that name having none. The stem cannot hold a
    // percent sign, so the second arg() fills its own place.
    for (int n = 2; QFile::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2)").arg(stem).arg(n) + replay_file_suffix);
    return save_file(path, replay_bytes(record)) ? path : QString();
}

QStringList named_replays(const QString& player_dir)
{
    const QDir folder(player_dir + named_replays_folder_name);
    QStringList paths;
    for (const QString& name : folder.entryList({QLatin1Char('*') + replay_file_suffix}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}
