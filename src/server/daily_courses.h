/* daily_courses.h: the courses of the days lately raced, laid out once and kept a while: the
   generator takes some 80 ms a course, and every daily race sent is checked against its day's. */
#pragma once

#include "model/daily_course.h"

#include <QDate>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

class t_recent_daily_courses {
public:
    using t_lay_out = std::function<std::optional<t_daily_course>(QDate)>;

    explicit t_recent_daily_courses(std::size_t days_kept, t_lay_out lay_out = daily_course_of);

    // The day's course, laid out on the first asking; a thread asking while another lays the
    // day out waits for that one rather than laying it out again. The day asked least lately
    // makes room for a new one.
    std::optional<t_daily_course> of(QDate day);

private:
    struct t_kept {
        QDate day;
        std::shared_future<std::optional<t_daily_course>> course;
        std::uint64_t last_asked = 0;
    };

    const std::size_t days_kept_;
    const t_lay_out lay_out_;
    std::mutex mutex_;
    std::vector<t_kept> kept_;
    std::uint64_t askings_ = 0;
};

// The server's own, shared by its threads: today and the week before it, and some to spare
// for players who race an older day.
std::optional<t_daily_course> recent_daily_course(QDate day);
