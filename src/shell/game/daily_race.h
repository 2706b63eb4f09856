/* daily_race.h: the race of the day: one course and one wind for every player on a day of
   the UTC calendar, raced and kept as a course of the player's own. */
#pragma once

#include "shell/game/own_courses.h"

#include <QDate>
#include <optional>

// Today, by the UTC calendar, so that players round the world meet the same race.
QDate today_utc();

// "Daily Race 2026-12-18", as the water's title and the records name it.
QString daily_race_title(QDate day);

// The day's course and wind; nothing in the rare case that no course of the day's seed sails.
std::optional<t_offered_course> daily_course(QDate day);
QString no_daily_race(QDate day);
