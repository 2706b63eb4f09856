/* records_kept.cpp: the hi-scores, best times and ghosts read at start and written as they
   change, merged with what another copy of the game wrote meanwhile. */

#include "platform/save_file.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/own_course_times.h"
#include "shell/game.h"
#include "shell/kept_file.h"
#include "shell/records_kept.h"

#include <QFile>

namespace {

// Each of these three is passed to check as the closing sentence about a damaged file. The wording
// differs because a damaged table of own courses has no defaults to fall back on.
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

// Called after the block that holds the t_kept_file has ended, so no message box waits for the
// player while the file is still locked.
void tell(t_game& game, const QStringList& told)
{
    for (const QString& message : told)
        game.services.ui.message_box(message);
}

// A damaged or oversized file gives the tracks that are sound in it, or none.
t_ghost_tracks read_ghosts_file(const QString& path)
{
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never brought into memory. A file
    // that cannot be opened, a missing one included, gives no tracks and no message.
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest_ghosts_file())
        return {};
    return read_ghosts_bytes(file.readAll());
}

} // namespace

// Fills the table in place from the file's bytes, then remembers those bytes as the state that
// write_hi_scores later compares the disc with.
void read_hi_scores(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + scores_file_name, told);
        file.check(read_hi_scores_text(file.bytes(), game.hi_scores), hi_scores_kept, true);
        // The bytes as read, with an empty list of unsaved changes: at this point memory and disc
        // agree.
        game.scores_file = {file.as_read(), {}};
    }
    tell(game, told);
}

void read_best_times(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + times_file_name, told);
        file.check(read_best_times_text(file.bytes(), game.best_times), best_times_kept, true);
        game.times_file = {file.as_read(), {}};
        // Read inside the block, under the times file's lock, so that the tracks and the times
        // belong to the same save.
        game.ghosts = read_ghosts_file(game.program_dir + ghosts_file_name);
        // Needs the times already read: they decide which tracks stay.
        keep_tracks_of_best_times(game.ghosts, game.best_times);
    }
    tell(game, told);
}

void read_own_times(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + own_times_file_name, told);
        t_own_times_read read = read_own_times_bytes(file.bytes());
        // The damage is reported before the table is moved out of the same result.
        file.check(read.damage, own_times_kept, true);
        game.own_times = std::move(read.table);
        game.own_times_file = {file.as_read(), {}};
    }
    tell(game, told);
}

// Reads the disc again before writing. If another copy of the game has changed the file, the
// unsaved changes are replayed over its table and the result replaces the one in memory; otherwise
// memory is written as it stands.
bool write_hi_scores(t_game& game)
{
    QStringList told;
    bool written = false;
    {
        const QString path = game.program_dir + scores_file_name;
        t_kept_file file(path, told);
        t_hi_scores on_disc{};
        file.check(read_hi_scores_text(file.bytes(), on_disc), hi_scores_kept, false);
        // Suppose another copy added a score since the last read and this one has one change
        // unsaved. That change is applied to the table on disc, so both scores are written.
        // Writing memory directly would lose the other copy's.
        if (file.changed_since(game.scores_file.known)) {
            for (const t_hi_score_change& change : game.scores_file.unsaved)
                apply(on_disc, change);
            game.hi_scores = on_disc;
        }
        const QByteArray text = hi_scores_text(game.hi_scores);
        written = file.write(text, unable_to_write(path));
        // Noted only on success. After a failure the unsaved changes stay listed, and the next
        // write can still merge them.
        if (written)
            game.scores_file.written(text);
    }
    tell(game, told);
    return written;
}

// Works as write_hi_scores does, but carries two files under one lock: the times and the tracks
// sailed in them. The result speaks for the times alone.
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
        if (file.changed_since(game.times_file.known)) {
            // A copy, because tracks_on_disc must stay as read: it is compared below to decide
            // whether the ghosts file needs writing at all.
            t_ghost_tracks tracks = tracks_on_disc;
            for (const t_best_time_change& change : game.times_file.unsaved)
                apply(on_disc, tracks, change);
            game.best_times = on_disc;
            game.ghosts = std::move(tracks);
        }
        // Run whether or not there was a merge, so the tracks compared and saved below are already
        // those of the final times.
        keep_tracks_of_best_times(game.ghosts, game.best_times);
        // The tracks go first, so that a failure between the two writes leaves a track whose
        // time is not the best, which is then not shown. A ghost is not worth a message.
        if (file.may_write() && game.ghosts != tracks_on_disc)
            save_file(ghosts_path, ghosts_bytes(game.ghosts));
        const QByteArray text = best_times_text(game.best_times);
        written = file.write(text, unable_to_write(path));
        if (written)
            game.times_file.written(text);
    }
    tell(game, told);
    return written;
}

// The change goes both into the table and onto the unsaved list. The table is what gets written
// when the disc is unchanged, the list is what gets replayed when it is not.
bool change_hi_scores(t_game& game, const t_hi_score_change& change)
{
    apply(game.hi_scores, change);
    game.scores_file.unsaved.push_back(change);
    return write_hi_scores(game);
}

bool change_best_times(t_game& game, const t_best_time_change& change)
{
    apply(game.best_times, game.ghosts, change);
    game.times_file.unsaved.push_back(change);
    return write_best_times(game);
}

// Does the change and the write in one, by the same merge as the hi-scores.
bool change_own_times(t_game& game, const t_own_time_change& change)
{
    apply(game.own_times, change);
    game.own_times_file.unsaved.push_back(change);
    QStringList told;
    bool written = false;
    {
        const QString path = game.program_dir + own_times_file_name;
        t_kept_file file(path, told);
        t_own_times_read on_disc = read_own_times_bytes(file.bytes());
        file.check(on_disc.damage, own_times_kept, false);
        if (file.changed_since(game.own_times_file.known)) {
            // The list already holds the change just made, so it survives when the table on disc
            // replaces the one in memory.
            for (const t_own_time_change& unsaved : game.own_times_file.unsaved)
                apply(on_disc.table, unsaved);
            game.own_times = std::move(on_disc.table);
        }
        const QByteArray bytes = own_times_bytes(game.own_times);
        written = file.write(bytes, unable_to_write(path));
        if (written)
            game.own_times_file.written(bytes);
    }
    tell(game, told);
    return written;
}
