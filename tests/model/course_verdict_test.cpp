/* course_verdict_test.cpp: the autopilot's verdict on hand-made courses, and the faults of
   their layout it names. */
#include "model/course_plan.h"
#include "model/course_verdict.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

bool has_fault(const std::vector<t_course_fault>& faults, t_fault_kind kind)
{
    return std::ranges::any_of(faults, [&](const t_course_fault& f) { return f.kind == kind; });
}

TEST(CourseVerdict, the_autopilot_finishes_a_good_course_and_names_what_stops_a_bad_one)
{
    const t_course_buoy start{40, 20, 1, false};
    struct {
        const char* name;
        t_course_plan plan;
        bool finishes;
        std::optional<t_fault_kind> fault;
    } cases[] = {
        {"a reach up and a run back", {"good", {start, {50, 70, 0, true}, {60, 20, 1, false}}, {0, 1, 2}}, true, {}},
        {"a mark on the top edge", {"edge", {start, {50, 100, 1, false}}, {0, 1}}, false, t_fault_kind::near_edge},
        {"a start line through the finish buoy",
         {"through", {start, {36, 72, 1, false}, {44, 20, 1, false}}, {0, 1, 2}}, false, t_fault_kind::through_buoy},
        {"a mark crossed upward just under the top edge",
         {"wrong way", {start, {50, 93, 1, false}, {60, 20, 1, false}}, {0, 1, 2}}, false, t_fault_kind::wrong_way},
        // The race ends on the finish line: no water is needed beyond it.
        {"a finish crossed upward just under the top edge", {"finish", {start, {50, 93, 1, false}}, {0, 1}}, true, {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(plan_fault(c.plan), "") << c.name;
        const t_course_image image = image_of(c.plan);
        const t_course_verdict verdict = try_course(image, 1, {large_water, small_water}, true);
        EXPECT_EQ(verdict.trials.size(), 6u) << c.name;
        EXPECT_EQ(verdict.finished(), c.finishes) << c.name << "\n" << verdict.why;
        if (c.finishes) {
            EXPECT_EQ(verdict.why, "") << c.name;
            for (const t_trial& trial : verdict.trials) {
                EXPECT_GT(trial.sailed.seconds, 0) << c.name;
                EXPECT_FALSE(trial.track.empty()) << c.name;
            }
        } else {
            EXPECT_TRUE(has_fault(verdict.faults, *c.fault)) << c.name << "\n" << verdict.why;
            EXPECT_NE(verdict.why, "") << c.name;
        }
    }
}

TEST(CourseVerdict, marks_too_close_in_a_row_are_named)
{
    const t_course_plan plan{"tight", {{40, 20, 1, false}, {50, 60, 0, true}, {51, 62, 0, true}, {60, 20, 1, false}},
                             {0, 1, 2, 3}};
    const auto faults = course_faults(image_of(plan), 1, large_water);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, t_fault_kind::too_close);
    EXPECT_EQ(faults[0].gate, 2);
}

} // namespace
