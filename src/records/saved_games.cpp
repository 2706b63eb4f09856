/* saved_games.cpp: the saved-games file's text. */
#include "records/saved_games.h"

#include "records/record_name.h"

#include <algorithm>
#include <array>

namespace {

bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The file read as a text file: whole lines (ended by CR LF, CR or LF), and numbers found past
// blanks, tabs and line ends.
class t_games_reader {
public:
    explicit t_games_reader(QByteArrayView text) : text_(text)
    {
        for (qsizetype i = 0; i < text_.size(); ++i) {
            if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')
                ++i;
            if (text_[i] == '\r' || text_[i] == '\n')
                line_starts_.push_back(i + 1);
        }
    }

    // The line the next read starts on, counted from 1.
    int line() const
    {
        const auto later_starts = std::upper_bound(line_starts_.begin(), line_starts_.end(), pos_);
        return 1 + static_cast<int>(later_starts - line_starts_.begin());
    }
    bool rest_blank() const { return std::all_of(text_.begin() + pos_, text_.end(), is_separator); }

    // The rest of the line, without its end.
    QByteArrayView rest_of_line()
    {
        qsizetype end = pos_;
        while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n')
            ++end;
        const QByteArrayView text = text_.sliced(pos_, end - pos_);
        go_to_line(line() + 1);
        return text;
    }

    // The next word, if any, as a whole number; nothing when it is not one.
    struct t_word {
        bool found = false;
        std::optional<std::int32_t> number;
    };
    t_word integer()
    {
        while (pos_ < text_.size() && is_separator(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end < text_.size() && !is_separator(text_[end]))
            ++end;
        const QByteArrayView word = text_.sliced(pos_, end - pos_);
        pos_ = end;
        if (word.isEmpty())
            return {};
        const qsizetype first_digit = word[0] == '+' || word[0] == '-' ? 1 : 0;
        if (word.size() == first_digit
            || !std::all_of(word.begin() + first_digit, word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {true, std::nullopt};
        bool ok = false;
        const int number = word.toInt(&ok, 10);
        return {true, ok ? std::optional<std::int32_t>(number) : std::nullopt};
    }

    void go_to_line(int line)
    {
        pos_ = line <= 1 ? 0 : line - 2 < static_cast<int>(line_starts_.size()) ? line_starts_[line - 2] : text_.size();
    }

private:
    QByteArrayView text_;
    std::vector<qsizetype> line_starts_; // of every line but the first
    qsizetype pos_ = 0;
};

// Right-aligned in its field, or in full when wider. A number that fills its field gets a
// blank in front, or an eight-digit score would run into the boats before it.
QByteArray field(std::int32_t value, int width)
{
    const QByteArray digits = QByteArray::number(value);
    return digits.size() < width ? digits.rightJustified(width, ' ') : ' ' + digits;
}

enum class t_game_read { whole, damaged, cut_short };

// The game numbered number in the file, its name line then five numbers; the rest of the line
// after them is skipped.
t_game_read read_game(t_games_reader& reader, int number, saved_game& game, t_damage_list& damage)
{
    game.name = name_from_file(reader.rest_of_line());
    static constexpr std::array<const char*, 5> fields = {"boats", "score", "level", "difficulty", "sound effects"};
    std::array<std::int32_t, 5> values{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto word = reader.integer();
        if (!word.found) {
            damage.push_back({reader.line(), QStringLiteral("the file ends in game %1").arg(number)});
            return t_game_read::cut_short;
        }
        if (!word.number) {
            damage.push_back({reader.line(), // that of the word just read
                              QStringLiteral("the %1 of game %2 is not a number")
                                  .arg(QLatin1String(fields[i]))
                                  .arg(number)});
            return t_game_read::damaged;
        }
        values[i] = *word.number;
    }
    reader.rest_of_line();
    game.boats = values[0];
    game.score = values[1];
    game.level = values[2];
    game.difficulty = static_cast<std::uint8_t>(values[3] & 0xff);
    game.sound_effects = (values[4] & 0xff) != 0;
    return t_game_read::whole;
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

t_damage_list read_saved_games_text(const QByteArray& text, t_saved_games& games, std::int32_t& count)
{
    games.fill({});
    count = 0;
    t_damage_list damage;
    // A byte-order mark, as some editors put before the count, is no damage.
    const QByteArrayView mark("\xEF\xBB\xBF");
    t_games_reader reader(text.startsWith(mark) ? QByteArrayView(text).sliced(mark.size()) : QByteArrayView(text));
    if (reader.rest_blank())
        return damage; // no games
    const auto declared = t_games_reader(reader.rest_of_line()).integer().number;
    if (!declared || *declared < 0)
        damage.push_back({1, QStringLiteral("the first line holds no count of games")});
    // The games are read to the end of the file, whatever the count says, and a damaged game
    // is left out: the next one starts two lines after its name.
    int met = 0; // the damaged too
    while (!reader.rest_blank()) {
        if (count == saved_game_slots) {
            damage.push_back({reader.line(), QStringLiteral("more than %1 games; from here on nothing is read")
                                                 .arg(saved_game_slots)});
            return damage;
        }
        const int name_line = reader.line();
        saved_game game;
        const t_game_read read = read_game(reader, ++met, game, damage);
        if (read == t_game_read::cut_short)
            return damage;
        if (read == t_game_read::whole)
            games[static_cast<std::size_t>(count++)] = std::move(game);
        else
            reader.go_to_line(name_line + 2);
    }
    if (declared && *declared > met)
        damage.push_back({reader.line(), QStringLiteral("the file ends before game %1 of the %2 its first line counts")
                                             .arg(met + 1)
                                             .arg(*declared)});
    else if (declared && *declared >= 0 && *declared < met)
        damage.push_back({1, QStringLiteral("its first line counts %1 games, but %2 follow").arg(*declared).arg(met)});
    return damage;
}

std::int32_t find_game(const t_saved_games& games, std::int32_t count, const saved_game& game, std::int32_t slot)
{
    const auto at = [&](std::int32_t i) { return i >= 0 && i < count && games[static_cast<std::size_t>(i)] == game; };
    if (at(slot))
        return slot;
    for (std::int32_t i = 0; i < count; ++i)
        if (at(i))
            return i;
    return -1;
}

std::int32_t apply(t_saved_games& games, std::int32_t& count, const t_saved_game_change& change)
{
    if (change.replaces) {
        const std::int32_t slot = find_game(games, count, *change.replaces, change.slot);
        if (slot >= 0) {
            games[static_cast<std::size_t>(slot)] = change.game;
            return slot;
        }
    }
    if (count >= most_saved_games)
        return -1;
    games[static_cast<std::size_t>(count)] = change.game;
    return count++;
}
