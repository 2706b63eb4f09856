/* saved_games.cpp: the saved-games file, and the Save, Save As and Load commands. */
#include "records/saved_games.h"

#include "platform/save_file.h"
#include "records/record_name.h"
#include "shell/game.h"
#include "view/instr_panel.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {

const QString unable_to_open = QStringLiteral("Unable to open games.dat");
const QString unable_to_write = QStringLiteral("Unable to write to games.dat");
const QString maximum_games = QStringLiteral("Maximum games reached - delete or rename games.dat");

bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The file read as a text file: whole lines, and numbers found past blanks, tabs and line ends.
class t_games_reader {
public:
    explicit t_games_reader(const QByteArray& text) : text_(text) {}

    // The rest of the line, without its end; nothing once the text is used up.
    std::optional<QByteArray> line()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        qsizetype end = pos_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        const QByteArray text = text_.mid(pos_, end - pos_);
        pos_ = end;
        if (pos_ < text_.size() && text_[pos_] == '\r')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
        return text;
    }

    std::optional<std::int32_t> integer()
    {
        while (pos_ < text_.size() && is_separator(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end < text_.size() && !is_separator(text_[end]))
            ++end;
        const QByteArray word = text_.mid(pos_, end - pos_);
        pos_ = end;
        const qsizetype first_digit = !word.isEmpty() && (word[0] == '+' || word[0] == '-') ? 1 : 0;
        if (word.size() == first_digit
            || !std::all_of(word.begin() + first_digit, word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        bool ok = false;
        const int number = word.toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        return number;
    }

private:
    const QByteArray& text_;
    qsizetype pos_ = 0;
};

// Right-aligned in its field, or in full when wider. A number that fills its field gets a
// blank in front, or an eight-digit score would run into the boats before it.
QByteArray field(std::int32_t value, int width)
{
    const QByteArray digits = QByteArray::number(value);
    return digits.size() < width ? digits.rightJustified(width, ' ') : ' ' + digits;
}

bool read_game(t_games_reader& reader, saved_game& game)
{
    const auto name = reader.line();
    if (!name)
        return false;
    game.name = QString::fromUtf8(*name);
    for (std::int32_t* number : {&game.boats, &game.score, &game.level}) {
        const auto value = reader.integer();
        if (!value)
            return false;
        *number = *value;
    }
    const auto difficulty = reader.integer();
    if (!difficulty)
        return false;
    game.difficulty = static_cast<std::uint8_t>(*difficulty & 0xff);
    const auto sound_effects = reader.integer();
    if (!sound_effects)
        return false;
    game.sound_effects = (*sound_effects & 0xff) != 0;
    reader.line();
    return true;
}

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
    return QStringLiteral("Brenmarl - Sailing \"") + name + QLatin1Char('"');
}

} // namespace

QByteArray saved_games_text(const t_saved_games& games, std::int32_t count)
{
    count = std::clamp(count, 0, saved_game_slots);
    QByteArray text = QByteArray::number(count) + "\r\n";
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const saved_game& game = games[i];
        text += game.name.toUtf8() + "\r\n";
        text += field(game.boats, 3) + field(game.score, 8) + field(game.level, 4) + field(game.difficulty, 3)
                + field(game.sound_effects ? 1 : 0, 3) + "\r\n";
    }
    return text;
}

bool read_saved_games_text(const QByteArray& text, t_saved_games& games, std::int32_t& count)
{
    games.fill({});
    count = 0;
    t_games_reader reader(text);
    const auto declared = reader.integer();
    if (!declared || *declared < 0)
        return false;
    reader.line();
    // More games than the list holds: those it can hold are read, and the player is told.
    count = std::min(*declared, saved_game_slots);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        if (!read_game(reader, games[i]))
            return false;
    return *declared <= saved_game_slots;
}

void read_games_file(t_game& game)
{
    game.saved_games.fill({});
    game.saved_game_count = 0;
    QFile file(game.program_dir + games_file_name);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)
        || !read_saved_games_text(file.readAll(), game.saved_games, game.saved_game_count))
        game.services.ui.message_box(unable_to_open);
}

bool write_games_file(t_game& game)
{
    const QByteArray text = saved_games_text(game.saved_games, game.saved_game_count);
    if (save_file(game.program_dir + games_file_name, text))
        return true;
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
    QString name = game.current_game_name;
    if (!game.services.ui.input_query(QStringLiteral("Brenmarl"), QStringLiteral("Enter a name for this game: "),
                                      name))
        return;
    game.current_game_name = first_line(name);
    game.shell->set_caption(caption_for(game.current_game_name));
    if (game.saved_game_count >= most_saved_games) {
        game.services.ui.message_box(maximum_games);
        return;
    }
    // The game stays without a slot, or in the one it was loaded from.
    store_game(game, game.saved_game_count);
    ++game.saved_game_count;
    if (write_games_file(game))
        game.instr_panel->set_message(QStringLiteral("Game saved as '") + game.current_game_name + "'.", 4);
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
    game.instr_panel->set_message(QStringLiteral("Game '") + loaded.name + "' loaded.", 4);
}
