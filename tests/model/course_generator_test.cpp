/* course_generator_test.cpp: courses laid out from seeds: one seed, one course wherever it is drawn, every
   layout one the course file and the editor hold, and the course offered one the autopilot
   finishes at every difficulty on both default waters. */
#include "model/course_draft.h"
#include "model/course_generator.h"
#include "model/course_verdict.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

const t_course_buoy& buoy_of(const t_course_plan& plan, std::size_t gate)
{
    return plan.buoys[static_cast<std::size_t>(plan.gates[gate])];
}

// Cheap, so many seeds: the layouts before any is sailed.
TEST(CourseGenerator, every_layout_is_a_course_the_file_and_the_editor_hold)
{
    std::set<std::size_t> marks_seen;
    for (std::uint64_t seed : {0ULL, 1ULL, 2ULL, 77ULL, 0xFFFFFFFFFFFFFFFFULL})
        for (t_course_candidates candidates(seed); candidates.drawn() < 40;) {
            const t_course_plan plan = candidates.next();
            SCOPED_TRACE(plan.title);
            ASSERT_EQ(plan_fault(plan), "");
            const std::size_t marks = plan.gates.size() - 2;
            EXPECT_GE(marks, static_cast<std::size_t>(least_generated_marks));
            EXPECT_LE(marks, static_cast<std::size_t>(most_generated_marks));
            marks_seen.insert(marks);
            for (const t_course_buoy& b : plan.buoys) {
                EXPECT_TRUE(b.x_pct >= 0 && b.x_pct <= 100 && b.y_pct >= 0 && b.y_pct <= 100);
                EXPECT_TRUE(b.direction >= 0 && b.direction <= 3);
            }
            // The start as on every shipped course: its line running right, crossed going up.
            EXPECT_EQ(buoy_of(plan, 0).direction, 1);
            EXPECT_FALSE(buoy_of(plan, 0).starboard);
            // No mark rounded twice in a row, and the finish a buoy of its own.
            for (std::size_t g = 1; g < plan.gates.size(); ++g) {
                const t_course_buoy &a = buoy_of(plan, g - 1), &b = buoy_of(plan, g);
                EXPECT_FALSE(a.x_pct == b.x_pct && a.y_pct == b.y_pct) << "gate " << g;
            }
            // Saved by the editor and read back by the game, it is the same course.
            EXPECT_EQ(plan_of(draft_of(plan)), plan);
            const t_course_image image = image_of(plan);
            ASSERT_EQ(image.fault, "");
            EXPECT_EQ(plans_of(image, {plan.title}), std::vector<t_course_plan>{plan});
        }
    EXPECT_EQ(marks_seen.size(), static_cast<std::size_t>(most_generated_marks - least_generated_marks + 1));
}

TEST(CourseGenerator, a_seed_draws_the_same_layouts_every_time_and_another_seed_others)
{
    t_course_candidates once(12345), again(12345), other(12346);
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) {
        const t_course_plan plan = once.next();
        EXPECT_EQ(again.next(), plan);
        keys.insert(content_key(plan));
        keys.insert(content_key(other.next()));
    }
    EXPECT_EQ(keys.size(), 40u);
}

// Recorded from the generator as it stands: a change of the layouts or of the seeds' order
// shows here, and with it every generated course a player has shared.
TEST(CourseGenerator, fixed_seeds_give_the_recorded_courses_each_finished_at_every_difficulty)
{
    struct {
        std::uint64_t seed;
        int candidates;
        std::size_t gates;
        const char* key;
    } cases[] = {
        {0, 1, 8, "95604020abf436fe"},
        {0xFFFFFFFFFFFFFFFFULL, 1, 6, "6d6e80a1da29c380"},
        {daily_seed(2025, 1, 1), 1, 6, "59d605a9368eb37c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const t_generated_course generated = generate_counted(c.seed);
        EXPECT_EQ(generated.candidates, c.candidates);
        EXPECT_EQ(generated.plan.gates.size(), c.gates);
        EXPECT_EQ(content_key(generated.plan), c.key);
        EXPECT_EQ(generate_course(c.seed), generated.plan);
        // Every layout drawn before the one given was turned down.
        t_course_candidates candidates(c.seed);
        for (int i = 1; i < c.candidates; ++i)
            EXPECT_NE(candidates.next(), generated.plan);
        EXPECT_EQ(candidates.next(), generated.plan);

        const t_course_verdict verdict = try_course(image_of(generated.plan), 1, trial_waters(QSize()));
        EXPECT_TRUE(verdict.finished()) << verdict.why;
        ASSERT_EQ(verdict.trials.size(), 6u);
        for (const t_trial& trial : verdict.trials)
            EXPECT_TRUE(trial_passed(trial)) << trial_words(trial);
    }
}

TEST(CourseGenerator, a_layout_the_verdict_refuses_is_not_accepted)
{
    t_course_plan plan = t_course_candidates(5).next();
    // The first mark moved onto the start: too close, whatever the autopilot does.
    t_course_buoy& mark = plan.buoys[static_cast<std::size_t>(plan.gates[1])];
    mark.x_pct = buoy_of(plan, 0).x_pct;
    mark.y_pct = buoy_of(plan, 0).y_pct + 5;
    EXPECT_FALSE(layout_sound(plan));
    EXPECT_FALSE(course_accepted(plan));
}

// Days counted as the calendar counts them, each day's seed SplitMix64's first number from it.
TEST(CourseGenerator, a_days_seed_follows_the_calendar_and_never_changes)
{
    auto splitmix_first = [](std::uint64_t z) {
        z += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    };
    // SplitMix64's well-known first number from 0: the first day of 1970.
    EXPECT_EQ(daily_seed(1970, 1, 1), 0xE220A8397B1DCDAFULL);
    const QDate epoch(1970, 1, 1);
    std::set<std::uint64_t> seeds;
    for (QDate day(1899, 12, 25); day <= QDate(1900, 3, 5); day = day.addDays(1))
        seeds.insert(daily_seed(day.year(), day.month(), day.day()));
    for (const QDate& day : {QDate(1969, 12, 31), QDate(1900, 3, 1), QDate(2000, 2, 29), QDate(2024, 2, 29), QDate(2024, 3, 1),
                             QDate(2100, 3, 1), QDate(2399, 12, 31)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(daily_seed(day.year(), day.month(), day.day()),
                  splitmix_first(static_cast<std::uint64_t>(epoch.daysTo(day))));
    }
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(QDate(1899, 12, 25).daysTo(QDate(1900, 3, 5)) + 1));
}

}
