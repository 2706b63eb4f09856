/* race_board.cpp: the board's key and title from the course, and its wind from both. */
#include "model/race_board.h"

#include "model/course_plan.h"
#include "model/levels.h"
#include "model/replay.h"

namespace {

// A player's course title as the boards show it: the file may hold any bytes there.
std::string shown_title(const std::string& title)
{
    QString text = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())).simplified();
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format; });
    text = text.left(static_cast<qsizetype>(max_title_length));
    return text.isEmpty() ? std::string("A player's course") : text.toStdString();
}

// FNV-1a of the board's key: the same seed for the board on every machine.
std::uint32_t seed_of(const std::string& key)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : key) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619U;
    }
    return hash;
}

t_race_board board(std::string course, t_difficulty difficulty, std::string title)
{
    t_race_board b;
    b.course = std::move(course);
    b.key = b.course + "/" + difficulty_word(difficulty);
    b.title = std::move(title);
    b.conditions_seed = seed_of(b.key);
    return b;
}

} // namespace

const char* difficulty_word(t_difficulty difficulty)
{
    static const char* const words[] = {"easy", "medium", "hard"};
    return words[index_of(difficulty)];
}

t_race_board race_board_of(const t_race_start& start, const t_daily_lookup& daily_of)
{
    if (start.course.own_record.empty())
        return board(std::to_string(start.level), start.difficulty, level_title(start.level).toStdString());
    const std::optional<t_course_plan> plan = own_course_plan(start.course);
    // The day's course is laid out only for a title that names a day.
    if (const std::optional<QDate> day = daily_race_day(start.course.own_title); day && plan && start.level == first_level) {
        const std::optional<t_daily_course> daily = daily_of(*day);
        if (daily && *plan == daily->plan) {
            t_race_board b = board("daily-" + day->toString(Qt::ISODate).toStdString(), start.difficulty,
                                   daily_race_title(*day).toStdString());
            b.conditions_seed = daily->wind_seed;
            return b;
        }
    }
    return board("own-" + (plan ? content_key(*plan) : std::string("unknown")), start.difficulty, shown_title(start.course.own_title));
}
