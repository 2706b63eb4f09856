/* records_kept.cpp: the hi-scores, best times and ghosts read at start and written as they
   change, merged with what another copy of the game wrote meanwhile. */

#include "platform/save_file.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/own_course_times.h"
#include "shell/game/game.h"
#include "shell/game/kept_file.h"
#include "shell/game/records_kept.h"

#include <QFile>

namespace {

const QString hi_scores_kept =
    QStringLiteral("The hi-scores that could be read are kept; the rest start again from the defaults.");
const QString best_times_kept =
    QStringLiteral("The best times that could be read are kept; the rest start again from the defaults.");
const QString own_times_kept =
    QStringLiteral("The records of your courses that could be read are kept; the rest start again.");

QString unable_to_write(const QString& path)
{
    return QStringLiteral("Unable to write to %1").arg(path);
}

void tell(t_game& game, const QStringList& told)
{
    for (const QString& message : told)
        game.services.ui.message_box(message);
}

// A damaged or oversized file gives the tracks that are sound in it, or none.
t_ghost_tracks read_ghosts_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest_ghosts_file())
        return {};
    return read_ghosts_bytes(file.readAll());
}

t_damage_list read_own_times_into(const QByteArray& bytes, t_own_course_times& table)
{
    t_own_times_read read = read_own_times_bytes(bytes);
    table = std::move(read.table);
    return read.damage;
}

// Under the file's lock: when another copy of the game wrote it since this one last did, the
// table becomes what is on the disc with this game's unsaved changes applied again; then it is
// written back.
template <class Table, class Change>
bool write_merged(t_game& game, const QString& file_name, const QString& kept_words, Table& table,
                  t_file_state<Change>& state, t_damage_list (*read)(const QByteArray&, Table&),
                  QByteArray (*bytes_of)(const Table&))
{
    QStringList told;
    bool written = false;
    {
        const QString path = game.program_dir + file_name;
        t_kept_file file(path, told);
        Table on_disc{};
        file.check(read(file.bytes(), on_disc), kept_words, false);
        if (file.changed_since(state.known)) {
            for (const Change& change : state.unsaved)
                apply(on_disc, change);
            table = std::move(on_disc);
        }
        const QByteArray bytes = bytes_of(table);
        written = file.write(bytes, unable_to_write(path));
        if (written)
            state.written(bytes);
    }
    tell(game, told);
    return written;
}

} // namespace

void read_hi_scores(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + scores_file_name, told);
        file.check(read_hi_scores_text(file.bytes(), game.records.hi_scores), hi_scores_kept, true);
        game.records.scores_file = {file.as_read(), {}};
    }
    tell(game, told);
}

void read_best_times(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + times_file_name, told);
        file.check(read_best_times_text(file.bytes(), game.records.best_times), best_times_kept, true);
        game.records.times_file = {file.as_read(), {}};
        game.records.ghosts = read_ghosts_file(game.program_dir + ghosts_file_name);
        keep_tracks_of_best_times(game.records.ghosts, game.records.best_times);
    }
    tell(game, told);
}

void read_own_times(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + own_times_file_name, told);
        file.check(read_own_times_into(file.bytes(), game.records.own_times), own_times_kept, true);
        game.records.own_times_file = {file.as_read(), {}};
    }
    tell(game, told);
}

bool write_hi_scores(t_game& game)
{
    return write_merged(game, scores_file_name, hi_scores_kept, game.records.hi_scores, game.records.scores_file, read_hi_scores_text,
                        hi_scores_text);
}

bool write_best_times(t_game& game)
{
    QStringList told;
    bool written = false;
    {
        const QString path = game.program_dir + times_file_name;
        const QString ghosts_path = game.program_dir + ghosts_file_name;
        t_kept_file file(path, told); // its lock covers the ghosts too
        t_best_times on_disc{};
        file.check(read_best_times_text(file.bytes(), on_disc), best_times_kept, false);
        const t_ghost_tracks tracks_on_disc = read_ghosts_file(ghosts_path);
        if (file.changed_since(game.records.times_file.known)) {
            t_ghost_tracks tracks = tracks_on_disc;
            for (const t_best_time_change& change : game.records.times_file.unsaved)
                apply(on_disc, tracks, change);
            game.records.best_times = on_disc;
            game.records.ghosts = std::move(tracks);
        }
        keep_tracks_of_best_times(game.records.ghosts, game.records.best_times);
        // The tracks go first, so that a failure between the two writes leaves a track whose
        // time is not the best, which is then not shown. A ghost is not worth a message.
        if (file.may_write() && game.records.ghosts != tracks_on_disc)
            save_file(ghosts_path, ghosts_bytes(game.records.ghosts));
        const QByteArray text = best_times_text(game.records.best_times);
        written = file.write(text, unable_to_write(path));
        if (written)
            game.records.times_file.written(text);
    }
    tell(game, told);
    return written;
}

bool change_hi_scores(t_game& game, const t_hi_score_change& change)
{
    apply(game.records.hi_scores, change);
    game.records.scores_file.unsaved.push_back(change);
    return write_hi_scores(game);
}

bool change_best_times(t_game& game, const t_best_time_change& change)
{
    apply(game.records.best_times, game.records.ghosts, change);
    game.records.times_file.unsaved.push_back(change);
    return write_best_times(game);
}

bool change_own_times(t_game& game, const t_own_time_change& change)
{
    apply(game.records.own_times, change);
    game.records.own_times_file.unsaved.push_back(change);
    return write_merged(game, own_times_file_name, own_times_kept, game.records.own_times, game.records.own_times_file, read_own_times_into,
                        own_times_bytes);
}
