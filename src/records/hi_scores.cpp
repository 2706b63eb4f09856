/* hi_scores.cpp: record tables, their defaults and their files. */
#include "records/hi_scores.h"

#include "model/race.h"
#include "records/record_name.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const QString default_name = QStringLiteral("Joe Bloggs");
constexpr std::int32_t default_score = 100;
constexpr std::int32_t default_time = 59940; // 999:00, slower than any finished race


// Lines of a record file: a name is the whole line, a value skips blanks and line ends.
class t_reader {
public:
    explicit t_reader(const QByteArray& text) : text_(text) {}

    // The line the next read starts on, counted from 1.
    int line() const { return line_; }
    // Only blanks and line ends are left.
    bool rest_blank() const
    {
        return std::all_of(text_.begin() + pos_, text_.end(), [](char c) { return is_blank(c); });
    }

    QString name()
    {
        qsizetype end = text_.indexOf('\n', pos_);
        const qsizetype next = end < 0 ? text_.size() : end + 1;
        if (end < 0)
            end = text_.size();
        if (end > pos_ && text_[end - 1] == '\r')
            --end;
        const QString line = name_from_file(QByteArrayView(text_).sliced(pos_, end - pos_));
        go_to(next);
        return line;
    }

    // Nothing, and nothing read, when no number comes next.
    std::optional<std::int32_t> value()
    {
        qsizetype start = pos_;
        while (start < text_.size() && is_blank(text_[start]))
            ++start;
        qsizetype end = text_.indexOf('\n', start);
        const qsizetype next = end < 0 ? text_.size() : end + 1;
        if (end < 0)
            end = text_.size();
        const QByteArray line = text_.mid(start, end - start).trimmed();
        // The number is the line's first word; the rest of the line is skipped.
        qsizetype word_end = 0;
        while (word_end < line.size() && line[word_end] != ' ' && line[word_end] != '\t')
            ++word_end;
        const QByteArray word = line.left(word_end);
        const bool digits = !word.isEmpty() && std::all_of(word.begin() + (word[0] == '+' || word[0] == '-'), word.end(),
                                                           [](char c) { return c >= '0' && c <= '9'; });
        bool ok = false;
        const int number = word.toInt(&ok, 10);
        if (!digits || !ok)
            return std::nullopt;
        go_to(next);
        return number;
    }

    void skip_line()
    {
        const qsizetype end = text_.indexOf('\n', pos_);
        go_to(end < 0 ? text_.size() : end + 1);
    }

private:
    static bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    void go_to(qsizetype pos)
    {
        line_ += static_cast<int>(std::count(text_.begin() + pos_, text_.begin() + pos, '\n'));
        pos_ = pos;
    }

    const QByteArray& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

template <class List> void write_list(QByteArray& text, const List& list)
{
    for (const t_hi_score& entry : list)
        text += name_for_file(entry.name) + "\r\n" + QByteArray::number(entry.value) + "\r\n";
}

// How the damage tells a list: "the score of Easy no." or "the time of Easy course 12 no.".
struct t_list_words {
    const char* value_word;
    QString list;
    QString entry(int rank) const { return list + QStringLiteral(" no. %1").arg(rank); }
};

// Fills a list, whose entries hold their defaults, in file order. A damaged entry is told and
// left out, so that the entries below it move up and a default fills the end; reading goes on
// two lines after its name, where the next entry's name is. False once the text has run out.
template <class List>
bool read_list(t_reader& reader, List& list, const t_list_words& words, t_damage_list& damage)
{
    std::size_t kept = 0;
    for (int rank = 1; rank <= static_cast<int>(list.size()); ++rank) {
        if (reader.rest_blank()) {
            damage.push_back({reader.line(), QStringLiteral("the file ends before ") + words.entry(rank)});
            return false;
        }
        const QString name = reader.name();
        const int value_line = reader.line();
        if (const auto value = reader.value()) {
            list[kept++] = {name, *value};
            continue;
        }
        if (reader.rest_blank()) {
            damage.push_back({value_line, QStringLiteral("the file ends before the %1 of %2")
                                              .arg(QLatin1String(words.value_word), words.entry(rank))});
            return false;
        }
        damage.push_back({value_line, QStringLiteral("the %1 of %2 is not a number")
                                          .arg(QLatin1String(words.value_word), words.entry(rank))});
        reader.skip_line();
    }
    return true;
}

void tell_rest_not_read(const t_reader& reader, t_damage_list& damage)
{
    if (!reader.rest_blank())
        damage.push_back({reader.line(), QStringLiteral("more lines follow the last entry; they are not read")});
}

} // namespace

void reset_hi_scores(t_hi_scores& table, int first_difficulty, int last_difficulty)
{
    for (int d = first_difficulty; d <= last_difficulty; ++d)
        table[static_cast<std::size_t>(d)].fill({default_name, default_score});
}

void reset_best_times(t_best_times& table, int first_difficulty, int last_difficulty, int first_course,
                      int last_course)
{
    for (int d = first_difficulty; d <= last_difficulty; ++d)
        for (int c = first_course; c <= last_course; ++c)
            reset_best_time_list(table[static_cast<std::size_t>(d)][static_cast<std::size_t>(c - 1)]);
}

void reset_best_time_list(t_best_time_list& list)
{
    list.fill({default_name, default_time});
}

QByteArray hi_scores_text(const t_hi_scores& table)
{
    QByteArray text;
    for (const auto& list : table)
        write_list(text, list);
    return text;
}

QByteArray best_times_text(const t_best_times& table)
{
    QByteArray text;
    for (const auto& difficulty : table)
        for (const auto& list : difficulty)
            write_list(text, list);
    return text;
}

t_damage_list read_hi_scores_text(const QByteArray& text, t_hi_scores& table)
{
    reset_hi_scores(table, 0, difficulties - 1);
    t_reader reader(text);
    t_damage_list damage;
    if (reader.rest_blank())
        return damage; // nothing lost: the defaults
    for (std::size_t d = 0; d < table.size(); ++d)
        if (!read_list(reader, table[d], {"score", QLatin1String(difficulty_name(difficulty_of(static_cast<std::uint8_t>(d))))}, damage))
            return damage;
    tell_rest_not_read(reader, damage);
    return damage;
}

t_damage_list read_best_times_text(const QByteArray& text, t_best_times& table)
{
    reset_best_times(table, 0, difficulties - 1, 1, courses);
    t_reader reader(text);
    t_damage_list damage;
    if (reader.rest_blank())
        return damage; // nothing lost: the defaults
    for (std::size_t d = 0; d < table.size(); ++d)
        for (std::size_t c = 0; c < table[d].size(); ++c)
            if (!read_list(reader, table[d][c],
                           {"time", QStringLiteral("%1 course %2").arg(QLatin1String(difficulty_name(difficulty_of(static_cast<std::uint8_t>(d))))).arg(c + 1)},
                           damage))
                return damage;
    tell_rest_not_read(reader, damage);
    return damage;
}

// Rank and name as "%2d. %-35s": pieces joined, never formatted, so a name is shown as typed.
static QString rank_and_name(int rank, const t_hi_score& entry)
{
    return QString::number(rank).rightJustified(2) + QStringLiteral(". ") + shown_name(entry.name).leftJustified(35);
}

QString hi_score_row(int rank, const t_hi_score& entry)
{
    return rank_and_name(rank, entry) + QString::number(entry.value).rightJustified(6);
}

QString best_time_row(int rank, const t_hi_score& entry)
{
    const std::int32_t seconds = entry.value % 60;
    const QString two_digits = QString::number(std::abs(seconds)).rightJustified(2, QLatin1Char('0'));
    return rank_and_name(rank, entry) + QString::number(entry.value / 60).rightJustified(3) + QLatin1Char(':')
           + (seconds < 0 ? QStringLiteral("-") : QString()) + two_digits;
}
