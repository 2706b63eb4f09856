/* daily_courses.cpp: a few days' courses kept, each laid out by the first thread to need it. */
#include "server/daily_courses.h"

#include <algorithm>

namespace {
constexpr std::size_t server_days_kept = 16;
}

t_recent_daily_courses::t_recent_daily_courses(std::size_t days_kept, t_lay_out lay_out)
    : days_kept_(std::max<std::size_t>(days_kept, 1)), lay_out_(std::move(lay_out))
{
}

std::optional<t_daily_course> t_recent_daily_courses::of(QDate day)
{
    std::shared_future<std::optional<t_daily_course>> course;
    {
        const std::lock_guard lock(mutex_);
        auto kept = std::find_if(kept_.begin(), kept_.end(), [&](const t_kept& k) { return k.day == day; });
        if (kept == kept_.end()) {
            if (kept_.size() == days_kept_)
                kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                             [](const t_kept& a, const t_kept& b) { return a.last_asked < b.last_asked; }));
            // Deferred: laid out by the first thread to wait for it, outside the lock, so that
            // the other days are answered meanwhile.
            kept_.push_back({day, std::async(std::launch::deferred, lay_out_, day).share()});
            kept = kept_.end() - 1;
        }
        kept->last_asked = ++askings_;
        course = kept->course;
    }
    return course.get();
}

std::optional<t_daily_course> recent_daily_course(QDate day)
{
    static t_recent_daily_courses courses(server_days_kept);
    return courses.of(day);
}
