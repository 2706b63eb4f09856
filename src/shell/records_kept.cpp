/* records_kept.cpp: the hi-scores, best times and ghosts read at start and written as they change. */

#include "platform/save_file.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "shell/game.h"
#include "shell/kept_file.h"
#include "shell/records_kept.h"

#include <QFile>

namespace {

const QString hi_scores_kept = QStringLiteral("The hi-scores that could be read are kept; the rest start again from the defaults.");
const QString best_times_kept = QStringLiteral("The best times that could be read are kept; the rest start again from the defaults.");

// One table's file: its name, its reader and writer, and what is said of a damaged one.
template <class Table> struct t_table_file {
    const QString& name;
    t_damage_list (*read)(const QByteArray&, Table&);
    QByteArray (*text)(const Table&);
    const QString& kept_words;
};
const t_table_file<t_hi_scores> scores_file{scores_file_name, read_hi_scores_text, hi_scores_text, hi_scores_kept};
const t_table_file<t_best_times> times_file{times_file_name, read_best_times_text, best_times_text, best_times_kept};

template <class Table> t_damage_list read_table(const t_file_reading& reading, const t_table_file<Table>& file, Table& table)
{
    return file.read(reading.bytes.value_or(QByteArray()), table);
}

template <class Table> void read_table_file(t_game& game, const t_table_file<Table>& file, Table& table)
{
    const QString path = game.program_dir + file.name;
    const t_file_reading reading = read_player_file(path);
    const t_damage_list damage = read_table(reading, file, table);
    if (!reading.exists)
        return; // the defaults, silently
    const t_damage_told told = keep_if_damaged(path, reading, damage, file.kept_words, true);
    if (!told.message.isEmpty())
        game.services.ui.message_box(told.message);
}

template <class Table> bool write_table_file(t_game& game, const t_table_file<Table>& file, const Table& table)
{
    const QString path = game.program_dir + file.name;
    const t_file_reading reading = read_player_file(path);
    Table on_disc{};
    const t_damage_list damage = reading.exists ? read_table(reading, file, on_disc) : t_damage_list{};
    const t_damage_told told = keep_if_damaged(path, reading, damage, file.kept_words, false);
    if (!told.message.isEmpty())
        game.services.ui.message_box(told.message);
    if (!told.may_write) {
        if (told.message.isEmpty())
            game.services.ui.message_box(QStringLiteral("Unable to write to %1").arg(path));
        return false;
    }
    if (save_file(path, file.text(table)))
        return true;
    game.services.ui.message_box(QStringLiteral("Unable to write to %1").arg(path));
    return false;
}

} // namespace

void read_hi_scores(t_game& game)
{
    read_table_file(game, scores_file, game.hi_scores);
}

void read_best_times(t_game& game)
{
    read_table_file(game, times_file, game.best_times);
}

bool write_hi_scores(t_game& game)
{
    return write_table_file(game, scores_file, game.hi_scores);
}

bool write_best_times(t_game& game)
{
    return write_table_file(game, times_file, game.best_times);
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
