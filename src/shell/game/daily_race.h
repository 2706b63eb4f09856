/* daily_race.h: the race of the day: one course and one wind for every player on a day of
   the UTC calendar, raced and kept as a course of the player's own. */
#pragma once

#include "model/daily_course.h"
#include "shell/game/own_courses.h"

#include <QDate>
#include <optional>

// Today, by the UTC calendar, so that players round the world meet the same race.
QDate today_utc();

// The day's course and wind, offered as the daily race; nothing in the rare case that no
// course of the day's seed sails.
std::optional<t_offered_course> daily_course(QDate day);
QString no_daily_race(QDate day);
