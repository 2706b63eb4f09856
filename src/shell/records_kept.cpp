/* records_kept.cpp: the hi-scores, best times and ghosts read at start and written as they change. */

#include "platform/save_file.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "shell/game.h"
#include "shell/records_kept.h"

#include <QFile>

namespace {

QByteArray read_file(const QString& path, bool& exists)
{
    QFile file(path);
    exists = file.exists();
    if (!exists || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool write_file(t_game& game, const QString& name, const QByteArray& text)
{
    const QString path = game.program_dir + name;
    if (save_file(path, text))
        return true;
    game.services.ui.message_box(QStringLiteral("Unable to write to %1").arg(path));
    return false;
}

void tell_damaged(t_game& game, const QString& name, const char* what)
{
    game.services.ui.message_box(
        QStringLiteral("%1 is damaged. The %2 that could be read are kept; the rest start again from the defaults.")
            .arg(name, QLatin1String(what)));
}

} // namespace

void read_hi_scores(t_game& game)
{
    bool exists = false;
    const QByteArray text = read_file(game.program_dir + scores_file_name, exists);
    if (!read_hi_scores_text(text, game.hi_scores) && exists)
        tell_damaged(game, scores_file_name, "hi-scores");
}

void read_best_times(t_game& game)
{
    bool exists = false;
    const QByteArray text = read_file(game.program_dir + times_file_name, exists);
    if (!read_best_times_text(text, game.best_times) && exists)
        tell_damaged(game, times_file_name, "best times");
}

bool write_hi_scores(t_game& game)
{
    return write_file(game, scores_file_name, hi_scores_text(game.hi_scores));
}

bool write_best_times(t_game& game)
{
    return write_file(game, times_file_name, best_times_text(game.best_times));
}

void read_ghosts(t_game& game)
{
    QFile file(game.program_dir + ghosts_file_name);
    game.ghosts = {};
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest_ghosts_file())
        return;
    game.ghosts = read_ghosts_bytes(file.readAll());
    keep_tracks_of_best_times(game.ghosts, game.best_times);
}

bool write_ghosts(t_game& game)
{
    keep_tracks_of_best_times(game.ghosts, game.best_times);
    return save_file(game.program_dir + ghosts_file_name, ghosts_bytes(game.ghosts));
}
