/* key_map.cpp: the keys of the controls. */
#include "shell/main_window/key_map.h"

namespace {

// The first button code of each row: "<<", then "<", ">", ">>".
constexpr int boom_row = 1;
constexpr int jib_row = 5;
constexpr int tiller_row = 9;

// Codes in a row rise from big step down to big step up, so the jib row holds 5 to 8: up with
// Shift is 5 + 3 = 8, down without it 5 + 1 = 6.
t_key_action press(int row, bool up, bool big)
{
    const int offset = up ? (big ? 3 : 2) : (big ? 0 : 1);
    return {t_key_action::t_kind::button, row + offset};
}

int row_of(t_focused_box box)
{
    switch (box) {
    case t_focused_box::jib: return jib_row;
    case t_focused_box::tiller: return tiller_row;
    default: return boom_row;
    }
}

} // namespace

t_key_action key_action(int key, Qt::KeyboardModifiers modifiers, t_focused_box focused)
{
    // Qt marks keypad keys with a modifier of their own; left in, it would make a keypad arrow or
    // Enter look like a menu combination and be turned away below.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Shift must be the only modifier: Ctrl+Shift is not a big step but goes the way of the menu
    // keys.
    const bool big = held == Qt::ShiftModifier;
    if (held != Qt::NoModifier && !big) {
        // Ctrl and Alt keys belong to the menus; in a box they would only type a letter.
        if (focused != t_focused_box::none && (held & Qt::AltModifier))
            return {t_key_action::t_kind::swallow};
        // The default action is of kind none, on which key_down() returns false and leaves the key
        // to others.
        return {};
    }
    switch (key) {
    case Qt::Key_Left: return press(tiller_row, false, big);
    case Qt::Key_Right: return press(tiller_row, true, big);
    case Qt::Key_Up: return press(row_of(focused), true, big);
    case Qt::Key_Down: return press(row_of(focused), false, big);
    case Qt::Key_PageUp: return press(jib_row, true, big);
    case Qt::Key_PageDown: return press(jib_row, false, big);
    case Qt::Key_Space: return {t_key_action::t_kind::spinnaker};
    case Qt::Key_Tab: return {t_key_action::t_kind::fast_forward};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focused != t_focused_box::none)
            return {t_key_action::t_kind::apply_box};
        return {};
    default: return {};
    }
}
