/* daily_course.h: the race of the day from its date alone: its course, its wind and its title,
   the same for every player, and the day read back from a title. */
#pragma once

#include "model/course_plan.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// A day's race is raced from the start of its day (UTC) for a week: today's and the six
// days' before.
inline constexpr int daily_days_offered = 7;

struct t_daily_course {
    t_course_plan plan; // titled with the day
    std::uint32_t wind_seed = 0;
};

// The day's course and wind; nothing in the rare case that no course of the day's seed sails.
std::optional<t_daily_course> daily_course_of(QDate day);

// "Daily Race 2026-12-18", as the water's title and the records name it.
QString daily_race_title(QDate day);
// The day a title names, only when it is a day's title exactly as daily_race_title writes it.
std::optional<QDate> daily_race_day(const std::string& title);
