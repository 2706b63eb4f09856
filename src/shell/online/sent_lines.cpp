/* sent_lines.cpp: the lines' words. */
#include "shell/online/sent_lines.h"

#include "model/mode_and_difficulty.h"

namespace {
// Words the fate of a sent race as one sentence. A ranked answer goes through sent_line, which
// joins ordinal's place to course_words' course; other kinds go to not_sent_line, which picks by
// kind between a given reason and a general line.
constexpr int longest_course_title = 100;
}

QString ordinal(int n)
{
    // The teens are ruled out first: 111 leaves 11 and keeps "th", while 121 leaves 21 and takes
    // "st" from its last digit.
    const int last_two = n % 100;
    const int last = n % 10;
    const char* suffix = "th";
    if (last_two < 11 || last_two > 13)
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    return QString::number(n) + QLatin1String(suffix);
}

QString course_words(const t_race_start& start)
{
    const QString difficulty = QString::fromLatin1(difficulty_name(start.difficulty));
    if (start.course.own_record.empty())
        return QStringLiteral("course %1, %2").arg(start.level).arg(difficulty);
    // A title of blanks alone comes out empty here and gets the general words below.
    const QString title = shown_line(QString::fromStdString(start.course.own_title), longest_course_title).simplified();
    return (title.isEmpty() ? QStringLiteral("a course of your own") : title) + QStringLiteral(", ") + difficulty;
}

QString sent_line(const t_send_answer& answer, const std::optional<t_race_start>& start)
{
    const QString place =
        answer.count ? QStringLiteral("%1 of %2").arg(ordinal(answer.rank)).arg(*answer.count) : ordinal(answer.rank);
    const QString course = start ? course_words(*start) : answer.title.isEmpty() ? answer.board : answer.title;
    // Both values go in at once, so a "%2" inside a title stays as it is.
    return QStringLiteral("Sent: %1 on %2").arg(place, course);
}

QString not_sent_line(const t_send_answer& answer)
{
    switch (answer.kind) {
    case t_send_kind::refused_race:
        return QStringLiteral("Not sent: ") + answer.reason;
    case t_send_kind::refused_player:
        return QStringLiteral("Not sent: %1; change your name in Mode > Online...").arg(answer.reason);
    case t_send_kind::away:
        // Matched by its text, so a timed-out request must carry this very string.
        if (answer.reason == server_too_slow)
            return QStringLiteral("Not sent: ") + server_too_slow;
        break;
    case t_send_kind::ranked:
    case t_send_kind::busy:
        break;
    }
    return QStringLiteral("Not sent: the server is away; it will go when it is back");
}
