/* daily_course.cpp: the day's course and wind from the day's seed. */
#include "model/daily_course.h"

#include "model/course_generator.h"

std::optional<t_daily_course> daily_course_of(QDate day)
{
    const std::uint64_t seed = daily_seed(day.year(), day.month(), day.day());
    t_course_plan plan = generate_course(seed);
    if (plan.gates.empty())
        return std::nullopt;
    plan.title = daily_race_title(day).toStdString();
    // The wind's own seed, apart from the course's, from the same day.
    return t_daily_course{std::move(plan), static_cast<std::uint32_t>(seed >> 32)};
}

QString daily_race_title(QDate day)
{
    return QStringLiteral("Daily Race ") + day.toString(Qt::ISODate);
}

std::optional<QDate> daily_race_day(const std::string& title)
{
    constexpr std::string_view prefix = "Daily Race ";
    if (!title.starts_with(prefix))
        return std::nullopt;
    const QDate day = QDate::fromString(QString::fromStdString(title.substr(prefix.size())), QStringLiteral("yyyy-MM-dd"));
    // Read back only what the title of that day is, byte for byte: no other spelling of it.
    if (!day.isValid() || daily_race_title(day).toStdString() != title)
        return std::nullopt;
    return day;
}
