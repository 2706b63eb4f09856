/* course_verdict_test.cpp: the autopilot's verdict on hand-made courses, and the faults of
   their layout it names. */
#include "model/course_plan.h"
#include "model/course_verdict.h"
#include "model/race.h"

#include <QFile>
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

TEST(CourseVerdict, marks_on_one_spot_or_nearer_than_a_leg_and_a_course_given_no_time_are_refused)
{
    const t_course_buoy start{40, 20, 1, false}, finish{60, 20, 1, false};
    const t_course_buoy spot{50, 50, 1, false};
    struct {
        const char* name;
        t_course_plan plan;
        std::vector<const char*> told; // each in the verdict's words
    } cases[] = {
        {"one buoy with three gates on it", {"one buoy", {spot}, {0, 0, 0}},
         {"mark 1: on the same spot as the start", "the finish: on the same spot as mark 1",
          "too short to be given any time"}},
        {"four buoys all at one spot", {"one spot", {spot, spot, spot, spot}, {0, 1, 2, 3}},
         {"mark 1: on the same spot as the start", "too short to be given any time"}},
        {"two marks at one spot", {"twins", {start, {50, 70, 0, true}, {50, 70, 0, true}, finish}, {0, 1, 2, 3}},
         {"mark 2: on the same spot as mark 1"}},
        // A tenth of the water's height apart: shorter than any leg of the shipped courses.
        {"two marks a short hop apart", {"hop", {start, {50, 60, 1, true}, {50, 70, 0, true}, finish}, {0, 1, 2, 3}},
         {"mark 2: too close to mark 1 before it"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(plan_fault(c.plan), "") << c.name;
        const t_course_verdict verdict = try_course(image_of(c.plan), 1, {large_water, small_water});
        EXPECT_FALSE(verdict.finished()) << c.name;
        EXPECT_TRUE(has_fault(verdict.faults, t_fault_kind::too_close)) << c.name << "\n" << verdict.why;
        for (const char* words : c.told)
            EXPECT_NE(verdict.why.find(words), std::string::npos) << c.name << ": " << words << "\n" << verdict.why;
    }
}

TEST(CourseVerdict, a_race_finished_on_a_course_given_no_time_is_no_pass)
{
    t_trial trial{easy, large_water, {}, {}};
    trial.sailed.outcome = "finished";
    trial.sailed.seconds = 12;
    trial.sailed.allowed = 60;
    EXPECT_TRUE(trial_passed(trial));
    EXPECT_EQ(trial_words(trial).find("too short"), std::string::npos);
    trial.sailed.allowed = 0;
    EXPECT_FALSE(trial_passed(trial));
    EXPECT_NE(trial_words(trial).find("of 0:00 allowed (0.00): the course is too short to be given any time"),
              std::string::npos)
        << trial_words(trial);
    trial.sailed.outcome = "buoy hit";
    trial.sailed.allowed = 60;
    EXPECT_FALSE(trial_passed(trial));
}

// The shipped course with the shortest leg, on the water where that leg is shortest.
TEST(CourseVerdict, the_shipped_course_with_the_shortest_leg_still_passes)
{
    QFile file(QStringLiteral(BRENMARL_DATA_DIR) + "courses.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const t_course_image image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    ASSERT_EQ(image.fault, "");
    constexpr int shortest_leg_course = 48;
    EXPECT_EQ(course_faults(image, shortest_leg_course, small_water).size(), 0u);
    const t_course_verdict verdict = try_course(image, shortest_leg_course, {large_water, small_water});
    EXPECT_TRUE(verdict.finished()) << verdict.why;
}

} // namespace
