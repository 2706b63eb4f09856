/* saved_games.cpp: the saved-games file's text. */
#include "records/saved_games.h"

#include "records/record_name.h"

#include <algorithm>
#include <optional>

namespace {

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
    game.name = name_from_file(*name);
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

} // namespace

QByteArray saved_games_text(const t_saved_games& games, std::int32_t count)
{
    count = std::clamp(count, 0, saved_game_slots);
    QByteArray text = QByteArray::number(count) + "\r\n";
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const saved_game& game = games[i];
        text += name_for_file(game.name) + "\r\n";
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

