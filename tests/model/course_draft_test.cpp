/* course_draft_test.cpp: the editor's draft of a course, its record, and undo and redo. */
#include "model/course_draft.h"

#include <gtest/gtest.h>

namespace {

// Two marks on one buoy, rounded each way: one place, two definitions.
t_course_draft twice_round()
{
    // Each gate is a buoy's index, a direction and a flag. Gates 1 and 3 share buoy 1 but differ
    // in both of the others; gates 0 and 4 are identical.
    return {"twice", {{40, 20}, {50, 80}, {60, 20}}, {{0, 1, false}, {1, 3, true}, {2, 1, false}, {1, 1, false}, {0, 1, false}}};
}

TEST(CourseDraft, a_buoy_serving_several_gates_is_one_place_in_the_draft_and_a_definition_per_line)
{
    const t_course_draft draft = twice_round();
    const t_course_plan plan = plan_of(draft);
    EXPECT_EQ(plan.buoys.size(), 4u);
    // Definitions follow the order of the buoys, not of the gates: buoy 0 gets 0, buoy 1 gets 1
    // and 2 for its two roundings, buoy 2 gets 3. The third gate, on buoy 2, is therefore 3, and
    // the last reuses 0.
    EXPECT_EQ(plan.gates, (std::vector<int>{0, 1, 3, 2, 0}));
    EXPECT_EQ(draft_of(plan), draft);
    EXPECT_EQ(plan_fault(plan), "");

    // A buoy placed and not used yet is kept.
    t_course_draft spare = draft;
    spare.buoys.push_back({10, 90});
    EXPECT_EQ(draft_of(plan_of(spare)), spare);
}

TEST(CourseDraft, undo_and_redo_over_a_sequence_of_edits)
{
    t_draft_history history;
    EXPECT_FALSE(history.unsaved());
    const std::vector<std::function<void(t_course_draft&)>> edits = {
        [](t_course_draft& d) { d.buoys.push_back({40, 20}); },
        [](t_course_draft& d) { d.buoys.push_back({50, 70}); },
        [](t_course_draft& d) { d.gates.push_back({0, 1, false}); },
        [](t_course_draft& d) { d.gates.push_back({1, 0, true}); },
        [](t_course_draft& d) { d.title = "beat"; },
        [](t_course_draft& d) { d.gates[1].direction = 2; },
    };
    // seen[0] is the draft as opened and seen[i] the draft after edit i, so undoing edit i must
    // give seen[i - 1] and redoing it seen[i].
    std::vector<t_course_draft> seen = {history.draft()};
    for (const auto& edit : edits) {
        ASSERT_EQ(history.change(edit), "");
        seen.push_back(history.draft());
    }
    EXPECT_TRUE(history.unsaved());
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(history.can_undo());
        history.undo();
        EXPECT_EQ(history.draft(), seen[i - 1]);
    }
    EXPECT_FALSE(history.can_undo());
    EXPECT_FALSE(history.unsaved()) << "back to the draft opened";
    for (std::size_t i = 1; i < seen.size(); ++i) {
        history.redo();
        EXPECT_EQ(history.draft(), seen[i]);
    }
    EXPECT_FALSE(history.can_redo());

    // Saved, then a drag: its steps are one change, undone at once.
    history.mark_saved();
    ASSERT_EQ(history.change([](t_course_draft& d) { d.buoys[1] = {51, 70}; }), "");
    // amend changes the draft without adding an undo step: the single undo below goes from {52,
    // 71} straight to {50, 70}, past {51, 70}. That is the saved draft, so nothing is unsaved.
    ASSERT_EQ(history.amend([](t_course_draft& d) { d.buoys[1] = {52, 71}; }), "");
    EXPECT_TRUE(history.unsaved());
    history.undo();
    EXPECT_EQ(history.draft(), seen.back());
    EXPECT_FALSE(history.unsaved());
    // A new change after undo drops what could have been redone.
    ASSERT_EQ(history.change([](t_course_draft& d) { d.title = "run"; }), "");
    EXPECT_FALSE(history.can_redo());
}

TEST(CourseDraft, a_change_the_course_file_cannot_hold_is_refused_and_the_draft_kept)
{
    t_course_draft full;
    full.buoys = {{50, 50}};
    // 24 gates is the most a course may have, so one more is the only fault in the first case.
    full.gates.assign(24, {0, 0, false});
    struct {
        const char* name;
        t_course_draft start;
        std::function<void(t_course_draft&)> edit;
    } cases[] = {
        {"a 25th gate", full, [](t_course_draft& d) { d.gates.push_back({0, 0, false}); }},
        {"a buoy on another", twice_round(), [](t_course_draft& d) { d.buoys[1] = d.buoys[0]; }},
        {"a buoy past the edge", twice_round(), [](t_course_draft& d) { d.buoys[0].x_pct = 101; }},
        {"a title over two lines", twice_round(), [](t_course_draft& d) { d.title = "a\nb"; }},
        {"a record over 255 bytes", twice_round(), [](t_course_draft& d) {
             // The places are distinct and clear of the other buoys, so only the length is at
             // fault. Unused buoys take a definition too: 4 + 62 definitions of 4 bytes, 5 gates
             // and 3 more bytes make 272.
             for (int i = 0; i < 62; ++i)
                 d.buoys.push_back({i, 5});
         }},
    };
    for (const auto& c : cases) {
        // A fresh history for each case, so that can_undo would show even a single step left
        // behind by the refused change.
        t_draft_history history(c.start);
        EXPECT_NE(history.change(c.edit), "") << c.name;
        EXPECT_EQ(history.draft(), c.start) << c.name;
        EXPECT_FALSE(history.can_undo()) << c.name;
    }
    t_draft_history history(full);
    // change accepts unfinished drafts, such as the lone buoy that begins the undo test, while
    // whole_course_fault also refuses an empty one.
    EXPECT_EQ(whole_course_fault(history.draft()), "");
    EXPECT_NE(whole_course_fault({}), "");
}

} // namespace
