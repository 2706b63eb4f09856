/* submission_check.cpp: a submission judged on the shipped courses, and what it came to checked. */
#include "submission_check.h"

#include "server/http_server.h"
#include "server/submission.h"
#include "server/shipped_courses.h"

#include <QByteArray>

std::string check_submission(std::string_view bytes)
{
    // Read on the first call and kept for the later ones. The macro is joined straight to the file
    // name, so it has to end in a slash.
    static const t_course_image courses = *read_shipped_courses(QStringLiteral(BRENMARL_DATA_DIR "courses.dat")).image;
    const QByteArray submitted(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const t_judgement judgement = judge_submission(submitted, courses);
    const t_judgement again = judge_submission(submitted, courses);
    // Once this holds, both judgements have a run or neither has, which the use of again.run
    // further down relies on.
    if (judgement.run.has_value() != again.run.has_value() || judgement.reason != again.reason)
        return "the same bytes were judged twice differently";
    if (!judgement.run) {
        if (judgement.status < 400 || judgement.status > 499)
            return "refused with status " + std::to_string(judgement.status);
        if (judgement.reason.empty() || judgement.reason.find('\n') != std::string::npos)
            return "refused without a one-line reason: " + judgement.reason;
        return {};
    }
    const t_accepted_run& run = *judgement.run;
    // Both 0 and 7200 seconds are accepted, but a run needs at least one tick.
    if (run.seconds < 0 || run.seconds > 7200 || run.ticks <= 0)
        return "accepted with a time no race can have: " + std::to_string(run.seconds);
    const std::size_t slash = run.board.find('/');
    // The board is split at its first slash and built again from the two parts. Only a name that
    // board_key itself would give comes back unchanged.
    if (slash == std::string::npos || board_key(run.board.substr(0, slash), run.board.substr(slash + 1)) != run.board)
        return "accepted on a board that has no address: " + run.board;
    if (run.digest != again.run->digest || run.digest.size() != 64)
        return "a digest that is not the same twice";
    return {};
}
