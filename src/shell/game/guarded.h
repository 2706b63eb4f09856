/* guarded.h: the one place where errors of the platform are reported. */
#pragma once

#include <functional>

class t_ui;

// A message box says what went wrong; the action stops and the game goes on.
void guarded(t_ui& ui, const std::function<void()>& handler);

// The handler, guarded, for a timer, a menu item or a widget's signal.
template <class F> auto guard(t_ui& ui, F handler)
{
    return [&ui, handler] { guarded(ui, handler); };
}
