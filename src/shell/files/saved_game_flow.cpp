/* saved_game_flow.cpp: the saved games read at start, and the Save, Save As and Load commands;
   a save is merged with what another copy of the game saved meanwhile. */

#include "records/record_name.h"
#include "records/saved_games.h"
#include "shell/game/game.h"
#include "shell/game/kept_file.h"
#include "shell/files/saved_game_flow.h"
#include "view/instr_panel.h"

#include <algorithm>

namespace {

const QString games_kept = QStringLiteral("The games that could be read are kept.");
const QString unable_to_write = QStringLiteral("Unable to write to games.dat");
const QString maximum_games = QStringLiteral("Maximum games reached - delete or rename games.dat");

void tell(t_game& game, const QStringList& told)
{
    for (const QString& message : told)
        game.services.ui.message_box(message);
}

saved_game snapshot_named(const t_game& game, const QString& name)
{
    const auto& snapshot = game.play.save_snapshot;
    return {name, snapshot.boats, snapshot.score, snapshot.level, snapshot.sound_effects, byte_of(snapshot.difficulty)};
}

std::optional<saved_game> current_game(const t_game& game)
{
    if (game.play.current_game_slot < 0 || game.play.current_game_slot >= game.records.saved_game_count)
        return std::nullopt;
    return game.records.saved_games[static_cast<std::size_t>(game.play.current_game_slot)];
}

QString caption_for(const QString& name)
{
    return QStringLiteral("Brenmarl - Sailing \"") + shown_name(name) + QLatin1Char('"');
}

struct t_stored {
    std::int32_t slot = -1; // -1: the list was full, and nothing changed
    bool written = false;
};

// The list held becomes the file's as it is now, when another copy has written it since, with
// this copy's games not yet written put on it again.
void catch_up_with(t_game& game, t_kept_file& file)
{
    t_saved_games on_disc{};
    std::int32_t count_on_disc = 0;
    file.check(read_saved_games_text(file.bytes(), on_disc, count_on_disc), games_kept, false);
    if (!file.changed_since(game.records.games_file.known))
        return;
    for (const t_saved_game_change& unsaved : game.records.games_file.unsaved)
        apply(on_disc, count_on_disc, unsaved);
    game.records.saved_games = on_disc;
    game.records.saved_game_count = count_on_disc;
}

// Stores a game as the change says, under the file's lock, in the list as the file holds it
// now, and writes the file. The list held becomes the file's, the game stored or not; a game
// whose file could not be written stays in it, to be written with the next save.
t_stored store_game(t_game& game, const t_saved_game_change& change)
{
    QStringList told;
    t_stored stored;
    {
        t_kept_file file(game.program_dir + games_file_name, told);
        catch_up_with(game, file);
        stored.slot = apply(game.records.saved_games, game.records.saved_game_count, change);
        if (stored.slot >= 0) {
            game.records.games_file.unsaved.push_back(change);
            const QByteArray text = saved_games_text(game.records.saved_games, game.records.saved_game_count);
            stored.written = file.write(text, unable_to_write);
            if (stored.written)
                game.records.games_file.written(text);
        }
    }
    tell(game, told);
    return stored;
}

} // namespace

void read_games_file(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + games_file_name, told);
        file.check(read_saved_games_text(file.bytes(), game.records.saved_games, game.records.saved_game_count), games_kept, true);
        game.records.games_file = {file.as_read(), {}};
    }
    tell(game, told);
}

void read_games_again(t_game& game)
{
    QStringList told;
    {
        t_kept_file file(game.program_dir + games_file_name, told);
        catch_up_with(game, file);
    }
    tell(game, told);
}

void save_game(t_game& game)
{
    const std::optional<saved_game> current = current_game(game);
    if (!current) {
        save_game_as(game);
        return;
    }
    // In place of the game as it was loaded or last saved, wherever another copy's saves have
    // moved it; beside it when another copy saved over it.
    const t_stored stored =
        store_game(game, {current, game.play.current_game_slot, snapshot_named(game, game.play.current_game_name)});
    if (stored.slot < 0) {
        game.play.current_game_slot = find_game(game.records.saved_games, game.records.saved_game_count, *current, game.play.current_game_slot);
        game.services.ui.message_box(maximum_games);
        return;
    }
    game.play.current_game_slot = stored.slot;
    if (stored.written)
        game.instr_panel->set_message(QStringLiteral("Game saved."), 4);
}

void save_game_as(t_game& game)
{
    const QString shown = shown_name(game.play.current_game_name);
    QString typed = shown;
    if (!game.services.ui.input_query(QStringLiteral("Brenmarl"), QStringLiteral("Enter a name for this game: "),
                                      typed))
        return;
    // A name left as it was keeps the bytes it was read with.
    const QString name = typed == shown ? game.play.current_game_name : typed_name(typed);
    // The game stays without a slot, or in the one it was loaded from, wherever that now is.
    const std::optional<saved_game> current = current_game(game);
    const t_stored stored = store_game(game, {std::nullopt, -1, snapshot_named(game, name)});
    if (current)
        game.play.current_game_slot = find_game(game.records.saved_games, game.records.saved_game_count, *current, game.play.current_game_slot);
    // Refused, it changes nothing: no name, no caption, no slot.
    if (stored.slot < 0) {
        game.services.ui.message_box(maximum_games);
        return;
    }
    game.play.current_game_name = name;
    game.shell->set_caption(caption_for(name));
    if (stored.written)
        game.instr_panel->set_message(QStringLiteral("Game saved as '") + shown_name(name) + "'.", 4);
}

void load_game(t_game& game, int slot)
{
    if (slot < 0 || slot >= game.records.saved_game_count)
        return;
    // A copy: the menu commands below run handlers of their own.
    const saved_game loaded = game.records.saved_games[static_cast<std::size_t>(slot)];
    t_shell& shell = *game.shell;
    game.play.current_game_slot = slot;
    if (game.race.game_mode == racing_simulation)
        shell.set_mode(arcade_game);
    if (loaded.sound_effects != game.settings.sound_effects_on)
        shell.set_sound_effects(loaded.sound_effects);
    // A byte no difficulty has leaves the difficulty as it is.
    if (loaded.difficulty <= byte_of(hard) && difficulty_of(loaded.difficulty) != game.race.difficulty)
        shell.set_difficulty(difficulty_of(loaded.difficulty));
    // Boats as the game itself can have them: a hand-edited count must not be drawn boat by boat.
    game.race.boats_left = std::clamp(loaded.boats, 1, most_boats);
    game.race.score = loaded.score;
    // The race goes on at the next level, which must be one of the game's: a game saved after
    // the last level plays the last level again.
    race_shipped_course(game, std::clamp(loaded.level, first_level - 1, last_level - 1));
    set_next_boat_score(game.race);
    shell.enable_save_items(false);
    game.play.current_game_name = loaded.name;
    shell.set_caption(caption_for(loaded.name));
    game.play.race_result = t_race_result::completed;
    shell.start_race();
    // After the start, whose reset empties the message lines.
    game.instr_panel->set_message(QStringLiteral("Game '") + shown_name(loaded.name) + "' loaded.", 4);
}
