/* saved_game_flow.cpp: the saved games read at start, and the Save, Save As and Load commands. */

#include "platform/save_file.h"
#include "records/record_name.h"
#include "records/saved_games.h"
#include "shell/game.h"
#include "shell/kept_file.h"
#include "shell/saved_game_flow.h"
#include "view/instr_panel.h"

#include <algorithm>

namespace {

const QString games_kept = QStringLiteral("The games that could be read are kept.");
const QString unable_to_write = QStringLiteral("Unable to write to games.dat");
const QString maximum_games = QStringLiteral("Maximum games reached - delete or rename games.dat");

void store_game(t_game& game, std::int32_t slot)
{
    if (slot < 0 || slot >= saved_game_slots)
        return;
    const auto& snapshot = game.save_snapshot;
    game.saved_games[static_cast<std::size_t>(slot)] = {game.current_game_name, snapshot.boats, snapshot.score,
                                                        snapshot.level, snapshot.sound_effects, snapshot.difficulty};
}

QString caption_for(const QString& name)
{
    return QStringLiteral("Brenmarl - Sailing \"") + shown_name(name) + QLatin1Char('"');
}

} // namespace

void read_games_file(t_game& game)
{
    game.saved_games.fill({});
    game.saved_game_count = 0;
    const QString path = game.program_dir + games_file_name;
    const t_file_reading reading = read_player_file(path);
    if (!reading.exists)
        return;
    const t_damage_list damage =
        read_saved_games_text(reading.bytes.value_or(QByteArray()), game.saved_games, game.saved_game_count);
    const t_damage_told told = keep_if_damaged(path, reading, damage, games_kept, true);
    if (!told.message.isEmpty())
        game.services.ui.message_box(told.message);
}

bool write_games_file(t_game& game)
{
    const QString path = game.program_dir + games_file_name;
    const t_file_reading reading = read_player_file(path);
    t_saved_games on_disc{};
    std::int32_t count_on_disc = 0;
    const t_damage_list damage = reading.bytes ? read_saved_games_text(*reading.bytes, on_disc, count_on_disc)
                                               : t_damage_list{};
    const t_damage_told told = keep_if_damaged(path, reading, damage, games_kept, false);
    if (!told.message.isEmpty())
        game.services.ui.message_box(told.message);
    if (told.may_write && save_file(path, saved_games_text(game.saved_games, game.saved_game_count)))
        return true;
    if (told.message.isEmpty())
        game.services.ui.message_box(unable_to_write);
    return false;
}

void save_game(t_game& game)
{
    if (game.current_game_slot == -1) {
        save_game_as(game);
        return;
    }
    store_game(game, game.current_game_slot);
    if (write_games_file(game))
        game.instr_panel->set_message(QStringLiteral("Game saved."), 4);
}

void save_game_as(t_game& game)
{
    const QString shown = shown_name(game.current_game_name);
    QString name = shown;
    if (!game.services.ui.input_query(QStringLiteral("Brenmarl"), QStringLiteral("Enter a name for this game: "),
                                      name))
        return;
    // Refused, it changes nothing: no name, no caption, no slot.
    if (game.saved_game_count >= most_saved_games) {
        game.services.ui.message_box(maximum_games);
        return;
    }
    // A name left as it was keeps the bytes it was read with.
    if (name != shown)
        game.current_game_name = first_line(name);
    game.shell->set_caption(caption_for(game.current_game_name));
    // The game stays without a slot, or in the one it was loaded from.
    store_game(game, game.saved_game_count);
    ++game.saved_game_count;
    if (write_games_file(game))
        game.instr_panel->set_message(QStringLiteral("Game saved as '") + shown_name(game.current_game_name) + "'.", 4);
}

void load_game(t_game& game, int slot)
{
    if (slot < 0 || slot >= game.saved_game_count)
        return;
    // A copy: the menu commands below run handlers of their own.
    const saved_game loaded = game.saved_games[static_cast<std::size_t>(slot)];
    t_shell& shell = *game.shell;
    game.current_game_slot = slot;
    if (game.race.game_mode == racing_simulation)
        shell.ArcadeItmClick();
    if (loaded.sound_effects != game.sound_effects_on)
        shell.SoundEffectsItmClick();
    if (loaded.difficulty != game.race.difficulty) {
        switch (loaded.difficulty) {
        case easy: shell.EasyItmClick(); break;
        case medium: shell.MediumItmClick(); break;
        case hard: shell.HardItmClick(); break;
        default: break;
        }
    }
    // Boats as the game itself can have them: a hand-edited count must not be drawn boat by boat.
    game.race.boats_left = std::clamp(loaded.boats, 1, most_boats);
    game.race.score = loaded.score;
    // The race goes on at the next level, which must be one of the game's: a game saved after
    // the last level plays the last level again.
    game.race.current_level = std::clamp(loaded.level, first_level - 1, last_level - 1);
    set_next_boat_score(game.race);
    shell.enable_save_items(false);
    game.current_game_name = loaded.name;
    shell.set_caption(caption_for(loaded.name));
    game.race_result = 1;
    shell.start_race();
    // After the start, whose reset empties the message lines.
    game.instr_panel->set_message(QStringLiteral("Game '") + shown_name(loaded.name) + "' loaded.", 4);
}
