/* course_plan.cpp: a laid-out course to and from the course file's records. */
#include "model/course_plan.h"

#include <cstdio>

// Checks a plan against the limits of the course file, writes it as the file's text and rebuilds
// plans from an image already read. A plan becomes an image by way of its text: image_of writes
// the record and has read_course_image store it, so the reading rule is kept in one place.
// record_text checks nothing itself, so plan_fault is to be asked before a plan is written.
// content_key hashes that same text.
std::size_t record_length(const t_course_plan& plan)
{
    // The length byte, N, the definitions, leg_count and the gates.
    return 3 + 4 * plan.buoys.size() + plan.gates.size();
}

std::string plan_fault(const t_course_plan& plan)
{
    if (plan.title.size() > max_title_length)
        return "a title longer than " + std::to_string(max_title_length) + " characters";
    // A line break would end the title's line early and shift the numbers after it. The cast lets
    // bytes above 127 through.
    for (const char c : plan.title)
        if (static_cast<unsigned char>(c) < ' ')
            return "a title with a line break or a control character";
    if (plan.buoys.empty())
        return "a course without a buoy";
    if (plan.gates.size() < 2)
        return "a course needs a start and a finish";
    if (plan.gates.size() > static_cast<std::size_t>(max_gates))
        return "a course of more than " + std::to_string(max_gates) + " gates";
    if (record_length(plan) > max_record_length)
        return "a course longer than " + std::to_string(max_record_length) + " bytes";
    for (const t_course_buoy& b : plan.buoys)
        if (b.x_pct < 0 || b.x_pct > max_percent || b.y_pct < 0 || b.y_pct > max_percent)
            return "a buoy off the water";
        else if (b.direction < 0 || b.direction > 3)
            return "a line direction other than up, right, down or left";
    for (const int g : plan.gates)
        if (g < 0 || static_cast<std::size_t>(g) >= plan.buoys.size())
            return "a gate that names no buoy of its course";
    return {};
}

std::string record_text(const t_course_plan& plan)
{
    std::string text = plan.title + "\n" + std::to_string(plan.buoys.size()) + "\n";
    for (const t_course_buoy& b : plan.buoys)
        text += std::to_string(b.x_pct) + " " + std::to_string(b.y_pct) + " " + std::to_string(b.direction) + " "
                + (b.starboard ? "1" : "0") + "\n";
    // The file counts legs, one fewer than the gates. With no gates the unsigned subtraction would
    // wrap round, so the plan must have at least one.
    text += std::to_string(plan.gates.size() - 1) + "\n";
    for (const int g : plan.gates)
        text += std::to_string(g) + "\n";
    return text;
}

std::string courses_text(const std::vector<t_course_plan>& plans)
{
    std::string text;
    for (const t_course_plan& plan : plans)
        text += record_text(plan);
    return text;
}

std::vector<t_course_plan> plans_of(const t_course_image& image, const std::vector<std::string>& titles)
{
    std::vector<t_course_plan> plans;
    const auto& d = image.data;
    std::size_t p = 0;
    // Only the sound records are walked: their lengths fit the length byte, so the step at the end
    // lands on the next record.
    for (int r = 0; r < image.sound_records && p < image.sound_length; ++r) {
        t_course_plan plan;
        if (static_cast<std::size_t>(r) < titles.size()) {
            plan.title = titles[static_cast<std::size_t>(r)];
            if (!plan.title.empty() && plan.title.back() == '\r')
                plan.title.pop_back();
        }
        // With p = 0 and two definitions, these take bytes 2 to 9, the leg count is byte 10 and
        // the gates start at byte 11.
        const std::size_t n = d[p + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = p + 2 + 4 * i;
            plan.buoys.push_back({d[at], d[at + 1], d[at + 2], d[at + 3] != 0});
        }
        const std::size_t legs = d[p + 2 + 4 * n];
        for (std::size_t i = 0; i <= legs; ++i)
            plan.gates.push_back(d[p + 3 + 4 * n + i] - 1);
        plans.push_back(std::move(plan));
        p += d[p];
    }
    return plans;
}

t_course_image image_of(const t_course_plan& plan)
{
    return read_course_image(record_text(plan), 1);
}

std::string content_key(const t_course_plan& plan)
{
    // FNV-1a over the record without its title: the numbers the game sails by.
    t_course_plan bare = plan;
    // A new title leaves the key as it was, while the same definitions in another order change the
    // hashed text.
    bare.title.clear();
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : record_text(bare)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits, leading zeros included, and the closing null take 17 of these bytes.
    char key[20];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}
