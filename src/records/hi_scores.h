/* hi_scores.h: the ten best scores per difficulty, the three best times per course and
   difficulty, and their files "scores.dat" and "times.dat". */
#pragma once

#include "records/file_damage.h"

#include <QString>
#include <array>
#include <cstdint>

struct t_hi_score {
    QString name;
    std::int32_t value = 0;
    bool operator==(const t_hi_score&) const = default;
};

inline constexpr int hi_score_count = 10;
inline constexpr int best_time_count = 3;
inline constexpr int difficulties = 3;
inline constexpr int courses = 70;

using t_hi_score_list = std::array<t_hi_score, hi_score_count>;
using t_best_time_list = std::array<t_hi_score, best_time_count>;
using t_hi_scores = std::array<t_hi_score_list, difficulties>;
using t_best_times = std::array<std::array<t_best_time_list, courses>, difficulties>;

inline const QString scores_file_name = QStringLiteral("scores.dat");
inline const QString times_file_name = QStringLiteral("times.dat");

void reset_hi_scores(t_hi_scores& table, int first_difficulty, int last_difficulty);
void reset_best_times(t_best_times& table, int first_difficulty, int last_difficulty, int first_course,
                      int last_course);
void reset_best_time_list(t_best_time_list& list);

// The files' text: per entry a name line and a value line, CRLF line ends.
QByteArray hi_scores_text(const t_hi_scores& table);
QByteArray best_times_text(const t_best_times& table);
// Reads what the text holds, in the order written. An entry whose value is not a number is left
// out of its list and reading goes on at the next entry; the entries not read keep their
// defaults, at the end of their lists. Tells where the text was damaged; a text of blanks alone
// holds nothing to lose, and is not.
t_damage_list read_hi_scores_text(const QByteArray& text, t_hi_scores& table);
t_damage_list read_best_times_text(const QByteArray& text, t_best_times& table);

// The dialog's rows: "%2d. %-35s%6d" and "%2d. %-35s%3d:%.2d".
QString hi_score_row(int rank, const t_hi_score& entry);
QString best_time_row(int rank, const t_hi_score& entry);
