/* sent_lines.h: what the player is told of a race sent to the leaderboards, one line each. */
#pragma once

#include "model/race_record.h"
#include "shell/online/server_answers.h"

#include <QString>
#include <optional>

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "101st", "111th".
QString ordinal(int n);

// The race's course and difficulty as its start tells them: "course 12, Medium" for a shipped
// course, the title for one of the player's own or a daily race: "Daily Race 2026-12-18, Hard".
QString course_words(const t_race_start& start);

// "Sent: 4th of 31 on course 12, Medium"; without a count, "Sent: 4th on course 12, Medium".
// Without the race's start (its bytes would not read), the board's title or name stands in.
QString sent_line(const t_send_answer& answer, const std::optional<t_race_start>& start);

// "Not sent: ..." for an answer that is not ranked.
QString not_sent_line(const t_send_answer& answer);
