/* daily_race.cpp: the day's course and wind offered as the daily race. */
#include "shell/game/daily_race.h"

#include <QDateTime>

QDate today_utc()
{
    return QDateTime::currentDateTimeUtc().date();
}

std::optional<t_offered_course> daily_course(QDate day)
{
    std::optional<t_daily_course> daily = daily_course_of(day);
    if (!daily)
        return std::nullopt;
    return t_offered_course{0, std::move(daily->plan), daily->wind_seed};
}

QString no_daily_race(QDate day)
{
    return QStringLiteral("No daily race could be laid out for %1.").arg(day.toString(Qt::ISODate));
}
