/* course_draft.h: a course as the editor holds it while the player builds it: buoys by their
   place, gates naming a buoy with their line's direction and side, and the history of its
   changes for undo and redo. */
#pragma once

#include "model/course_plan.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct t_buoy_place {
    int x_pct = 50, y_pct = 50;
    bool operator==(const t_buoy_place&) const = default;
};

struct t_draft_gate {
    int buoy = 0;
    int direction = 0; // of the line: 0 up, 1 right, 2 down, 3 left
    bool starboard = false;
    bool operator==(const t_draft_gate&) const = default;
};

struct t_course_draft {
    std::string title;
    std::vector<t_buoy_place> buoys;  // no two in one place
    std::vector<t_draft_gate> gates; // the start, the marks, the finish
    bool operator==(const t_course_draft&) const = default;
};

// The record's definitions: each buoy once for every line it carries, or once when it carries
// none, so that a buoy placed and not yet used is kept.
t_course_plan plan_of(const t_course_draft& draft);
t_course_draft draft_of(const t_course_plan& plan);

// Why the course file could not hold the draft (too many gates, too long a record, a value out
// of range, a title it cannot keep), or empty. An unfinished course, without its start or
// finish, can still be held.
std::string holding_fault(const t_course_draft& draft);
// Empty when the draft is a whole course the game can sail as a level.
std::string whole_course_fault(const t_course_draft& draft);

// The draft's changes, each undoable; a change the file could not hold is refused.
class t_draft_history {
public:
    explicit t_draft_history(t_course_draft draft = {}) : drafts_{std::move(draft)} {}

    const t_course_draft& draft() const { return drafts_[at_]; }
    // The change applied to a copy; kept when the file can hold the result (empty returned),
    // else refused with why. A change that changes nothing is not kept.
    std::string change(const std::function<void(t_course_draft&)>& edit);
    // The current draft replaced without a change of its own: a drag's steps as one change.
    // Refused as change is.
    std::string amend(const std::function<void(t_course_draft&)>& edit);
    bool can_undo() const { return at_ > 0; }
    bool can_redo() const { return at_ + 1 < drafts_.size(); }
    void undo();
    void redo();

    // Saved: the draft as now is the one on disc.
    void mark_saved() { saved_ = at_; }
    bool unsaved() const { return !saved_ || drafts_[*saved_] != draft(); }

private:
    // The current draft as edit leaves it; nothing when it is unchanged, or when the file could
    // not hold it (fault then says why).
    std::optional<t_course_draft> edited(const std::function<void(t_course_draft&)>& edit, std::string& fault) const;

    std::vector<t_course_draft> drafts_;
    std::size_t at_ = 0;
    std::optional<std::size_t> saved_ = 0;
};
