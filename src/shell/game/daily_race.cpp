/* daily_race.cpp: the day's course and wind from the day alone. */
#include "shell/game/daily_race.h"

#include "model/course_generator.h"

#include <QDateTime>

QDate today_utc()
{
    return QDateTime::currentDateTimeUtc().date();
}

QString daily_race_title(QDate day)
{
    return QStringLiteral("Daily Race ") + day.toString(Qt::ISODate);
}

std::optional<t_offered_course> daily_course(QDate day)
{
    const std::uint64_t seed = daily_seed(day.year(), day.month(), day.day());
    t_course_plan plan = generate_course(seed);
    if (plan.gates.empty())
        return std::nullopt;
    plan.title = daily_race_title(day).toStdString();
    // The wind's own seed, apart from the course's, from the same day.
    return t_offered_course{0, std::move(plan), static_cast<std::uint32_t>(seed >> 32)};
}

QString no_daily_race(QDate day)
{
    return QStringLiteral("No daily race could be laid out for %1.").arg(day.toString(Qt::ISODate));
}
