/* key_map.h: what each key does to the controls during a race. */
#pragma once

#include <Qt>
#include <cstdint>

// The edit box that has the keyboard focus, if any.
enum class t_focused_box { none, boom, jib, tiller };

struct t_key_action {
    enum class t_kind {
        none,      // not a key of the controls
        button,    // holds down the control button of this code, as the mouse would
        spinnaker, // hoists or lowers the spinnaker
        apply_box, // applies the focused box's number and gives the keys back to the water
        fast_forward, // held down, the race runs at four times the pace
        swallow,   // would only type junk into the focused box
    };
    t_kind kind = t_kind::none;
    int code = 0;
    bool operator==(const t_key_action&) const = default;
};

// Left/Right the tiller by 1 (with Shift by 15); Up/Down the focused box by 1, or the boom
// when no box has the focus (with Shift by the "<<" and ">>" steps); PageUp/PageDown the jib
// by 1 (with Shift by 5); Space the spinnaker; Enter in a box applies it; Tab, held, fast-forwards.
t_key_action key_action(int key, Qt::KeyboardModifiers modifiers, t_focused_box focused);
