/* course_draft.cpp: drafts to and from the record's plan, their limits and their history. */
#include "model/course_draft.h"

#include <algorithm>

// Turns the editor's draft, where a gate names a buoy by its place, into the record's plan, where
// a buoy is defined once for each line direction and side, and back again. The history keeps whole
// drafts in a list, the current one at an index. An edit runs on a copy, which must pass
// holding_fault before change or amend stores it. Undo and redo only move the index, so the saved
// index is dropped when its draft is cut off or overwritten.
t_course_plan plan_of(const t_course_draft& draft)
{
    t_course_plan plan;
    plan.title = draft.title;
    auto definition = [&](const t_course_buoy& wanted) {
        const auto found = std::ranges::find(plan.buoys, wanted);
        if (found != plan.buoys.end())
            return static_cast<int>(found - plan.buoys.begin());
        plan.buoys.push_back(wanted);
        return static_cast<int>(plan.buoys.size() - 1);
    };
    // Definitions are laid down buoy by buoy first, so that they follow the draft's buoys and not
    // its gates. A buoy with the lines (1, false) and (3, true) gives two definitions in one
    // place.
    for (std::size_t b = 0; b < draft.buoys.size(); ++b) {
        const t_buoy_place& place = draft.buoys[b];
        bool used = false;
        for (const t_draft_gate& g : draft.gates)
            if (g.buoy == static_cast<int>(b)) {
                definition({place.x_pct, place.y_pct, g.direction, g.starboard});
                used = true;
            }
        if (!used)
            definition({place.x_pct, place.y_pct, 0, false});
    }
    for (const t_draft_gate& g : draft.gates) {
        const bool known = g.buoy >= 0 && static_cast<std::size_t>(g.buoy) < draft.buoys.size();
        // A gate that names no buoy gets a place off the water, which plan_fault then refuses.
        const t_buoy_place place = known ? draft.buoys[static_cast<std::size_t>(g.buoy)] : t_buoy_place{-1, -1};
        plan.gates.push_back(definition({place.x_pct, place.y_pct, g.direction, g.starboard}));
    }
    return plan;
}

t_course_draft draft_of(const t_course_plan& plan)
{
    t_course_draft draft;
    draft.title = plan.title;
    auto place_of = [&](const t_course_buoy& b) {
        const t_buoy_place place{b.x_pct, b.y_pct};
        const auto found = std::ranges::find(draft.buoys, place);
        if (found != draft.buoys.end())
            return static_cast<int>(found - draft.buoys.begin());
        draft.buoys.push_back(place);
        return static_cast<int>(draft.buoys.size() - 1);
    };
    for (const t_course_buoy& b : plan.buoys)
        place_of(b);
    for (const int g : plan.gates) {
        const t_course_buoy& b = plan.buoys[static_cast<std::size_t>(g)];
        draft.gates.push_back({place_of(b), b.direction, b.starboard});
    }
    return draft;
}

std::string holding_fault(const t_course_draft& draft)
{
    for (std::size_t i = 0; i < draft.buoys.size(); ++i)
        for (std::size_t j = i + 1; j < draft.buoys.size(); ++j)
            if (draft.buoys[i] == draft.buoys[j])
                return "two buoys in one place";
    t_course_plan plan = plan_of(draft);
    // A course still being built is held as if it had its start and finish.
    if (plan.buoys.empty())
        plan.buoys.push_back({});
    // A draft without gates is measured with two gates on definition 0, so the checked length has
    // room for a start and a finish.
    while (plan.gates.size() < 2)
        plan.gates.push_back(0);
    return plan_fault(plan);
}

std::string whole_course_fault(const t_course_draft& draft)
{
    // Asked before holding_fault, which fills in missing gates and would let a single one pass.
    if (draft.gates.size() < 2)
        return "a course needs a start and a finish";
    if (const std::string fault = holding_fault(draft); !fault.empty())
        return fault;
    return plan_fault(plan_of(draft));
}

std::optional<t_course_draft> t_draft_history::edited(const std::function<void(t_course_draft&)>& edit,
                                                     std::string& fault) const
{
    t_course_draft next = draft();
    edit(next);
    // The fault stays empty here, so change and amend answer an edit without effect as they answer
    // success.
    if (next == draft())
        return std::nullopt;
    fault = holding_fault(next);
    if (!fault.empty())
        return std::nullopt;
    return next;
}

std::string t_draft_history::change(const std::function<void(t_course_draft&)>& edit)
{
    std::string fault;
    std::optional<t_course_draft> next = edited(edit, fault);
    if (!next)
        return fault;
    drafts_.resize(at_ + 1);
    // Saved at 3, undone to 1, then changed: drafts 2 and 3 go and the new one takes index 2, so 3
    // must not stay marked.
    if (saved_ && *saved_ > at_)
        saved_.reset(); // the saved draft can no longer be reached by redo
    drafts_.push_back(std::move(*next));
    ++at_;
    return {};
}

std::string t_draft_history::amend(const std::function<void(t_course_draft&)>& edit)
{
    std::string fault;
    std::optional<t_course_draft> next = edited(edit, fault);
    if (!next)
        return fault;
    drafts_[at_] = std::move(*next);
    drafts_.resize(at_ + 1);
    // Equal counts too, unlike in change, because the draft at at_ has itself been overwritten.
    if (saved_ && *saved_ >= at_)
        saved_.reset();
    return {};
}

void t_draft_history::undo()
{
    if (can_undo())
        --at_;
}

void t_draft_history::redo()
{
    if (can_redo())
        ++at_;
}
