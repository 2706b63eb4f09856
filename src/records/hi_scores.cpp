/* hi_scores.cpp: record tables, their defaults and their files. */
#include "records/hi_scores.h"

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

    std::optional<QString> name()
    {
        if (pos_ >= text_.size())
            return std::nullopt;
        qsizetype end = text_.indexOf('\n', pos_);
        const qsizetype next = end < 0 ? text_.size() : end + 1;
        if (end < 0)
            end = text_.size();
        if (end > pos_ && text_[end - 1] == '\r')
            --end;
        const QString line = name_from_file(QByteArrayView(text_).sliced(pos_, end - pos_));
        pos_ = next;
        return line;
    }

    std::optional<std::int32_t> value()
    {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r'
                                       || text_[pos_] == '\n'))
            ++pos_;
        qsizetype end = text_.indexOf('\n', pos_);
        const qsizetype next = end < 0 ? text_.size() : end + 1;
        if (end < 0)
            end = text_.size();
        const QByteArray line = text_.mid(pos_, end - pos_).trimmed();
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
        pos_ = next;
        return number;
    }

private:
    const QByteArray& text_;
    qsizetype pos_ = 0;
};

template <class List> void write_list(QByteArray& text, const List& list)
{
    for (const t_hi_score& entry : list)
        text += name_for_file(entry.name) + "\r\n" + QByteArray::number(entry.value) + "\r\n";
}

// Fills entries in file order until the text runs out or goes wrong.
template <class List> bool read_list(t_reader& reader, List& list)
{
    for (t_hi_score& entry : list) {
        const auto name = reader.name();
        if (!name)
            return false;
        const auto value = reader.value();
        if (!value)
            return false;
        entry = {*name, *value};
    }
    return true;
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
            table[static_cast<std::size_t>(d)][static_cast<std::size_t>(c - 1)].fill({default_name, default_time});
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

bool read_hi_scores_text(const QByteArray& text, t_hi_scores& table)
{
    reset_hi_scores(table, 0, difficulties - 1);
    t_reader reader(text);
    for (auto& list : table)
        if (!read_list(reader, list))
            return false;
    return true;
}

bool read_best_times_text(const QByteArray& text, t_best_times& table)
{
    reset_best_times(table, 0, difficulties - 1, 1, courses);
    t_reader reader(text);
    for (auto& difficulty : table)
        for (auto& list : difficulty)
            if (!read_list(reader, list))
                return false;
    return true;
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
