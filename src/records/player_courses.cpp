/* player_courses.cpp: the player's course file read, checked and written. */
#include "records/player_courses.h"

#include "platform/plain_file.h"
#include "platform/save_file.h"

#include <QFile>
#include <algorithm>

// A file that is there but cannot be opened gives its reason in fault, so that the caller can tell
// it from a missing file, which gives no courses and no fault.
t_player_courses read_player_courses_file(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (const QString why = open_plain_file(file); !why.isEmpty())
        return {{}, why};
    // One byte past the largest file the game reads is enough to refuse a larger one.
    return read_player_courses(file.read(max_courses_file_bytes + 1));
}

t_player_courses read_player_courses(const QByteArray& bytes)
{
    t_player_courses read;
    if (bytes.size() > max_courses_file_bytes) {
        read.fault = QStringLiteral("the file is larger than any course file");
        return read;
    }
    // The trimmed copy serves this test alone; the reader below gets the bytes as they are.
    if (bytes.trimmed().isEmpty())
        return read;
    std::vector<std::string> titles;
    const t_course_image image =
        read_course_image(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), 1, &titles);
    read.plans = plans_of(image, titles);
    // A fault here does not end the reading: the plans made from the image stay and still go
    // through the check below, whose own fault then replaces this one.
    if (!image.fault.empty())
        read.fault = QString::fromStdString(image.fault);
    // A record the reader takes may still hold what no course made here holds (a buoy off the
    // water, a line turned a fifth way): the file is then not one of ours.
    for (std::size_t i = 0; i < read.plans.size(); ++i)
        if (const std::string fault = plan_fault(read.plans[i]); !fault.empty()) {
            // The bad plan goes and so do those after it, sound or not: with the third of five at
            // fault, i is 2 and the first two stay.
            read.plans.resize(i);
            read.fault = QString::fromStdString(fault);
            break;
        }
    return read;
}

QString courses_fault(const std::vector<t_course_plan>& plans)
{
    std::size_t total = 0;
    for (const t_course_plan& plan : plans) {
        if (const std::string fault = plan_fault(plan); !fault.empty())
            return QString::fromStdString(fault);
        // Lengths are added only for plans that passed the check above. A total of exactly
        // course_image_capacity still fits.
        total += record_length(plan);
    }
    if (total > course_image_capacity)
        return QStringLiteral("the courses take more than %1 bytes").arg(course_image_capacity);
    return {};
}

QByteArray player_courses_bytes(const std::vector<t_course_plan>& plans)
{
    return QByteArray::fromStdString(courses_text(plans));
}

bool save_player_courses(const QString& path, const std::vector<t_course_plan>& plans)
{
    // Checked before anything is encoded, since player_courses_bytes needs sound courses.
    if (!courses_fault(plans).isEmpty())
        return false;
    const QByteArray bytes = player_courses_bytes(plans);
    // The bytes go through the same reader that loads the file, and the plans must come out equal.
    // A text that would lose or alter a course is thus refused before save_file is called, and
    // what is at the path stays.
    const t_player_courses again = read_player_courses(bytes);
    if (!again.fault.isEmpty() || again.plans != plans)
        return false;
    return save_file(path, bytes);
}

// All or nothing: plans is assigned only at the very end, so each return with a fault leaves the
// player's courses untouched. A shared file with any fault is refused whole, even when
// read_player_courses kept sound courses from before it.
t_import import_courses(std::vector<t_course_plan>& plans, const QByteArray& bytes)
{
    t_import result;
    const t_player_courses shared = read_player_courses(bytes);
    if (!shared.fault.isEmpty()) {
        result.fault = QStringLiteral("Not a course file the game can read: %1.").arg(shared.fault);
        return result;
    }
    if (shared.plans.empty()) {
        result.fault = QStringLiteral("The file holds no course.");
        return result;
    }
    std::vector<t_course_plan> merged = plans;
    for (const t_course_plan& plan : shared.plans) {
        const std::string key = content_key(plan);
        // The search covers merged, not plans, so that a course found twice in the shared file is
        // added once and its second copy counted in already.
        if (std::ranges::any_of(merged, [&](const t_course_plan& held) { return content_key(held) == key; })) {
            ++result.already;
            continue;
        }
        merged.push_back(plan);
        ++result.added;
    }
    if (const QString fault = courses_fault(merged); !fault.isEmpty()) {
        // The counts made in the loop go back to 0, as none of those courses was taken.
        result = {};
        result.fault = QStringLiteral("The courses would not fit in the course file: %1.").arg(fault);
        return result;
    }
    plans = std::move(merged);
    return result;
}
