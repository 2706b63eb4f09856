/* x_screen.h: the X server's primary screen, asked before the application starts. */
#pragma once

#include <QRect>
#include <optional>

struct t_x_screen {
    QRect screen;    // in the root window's pixels
    QRect work_area; // the part of it the desktop's panels leave to windows
};

// The screen Qt will call primary: RandR's primary output, else the first one lit, else the
// whole root window; its work area as the window manager gives it, the whole screen where none
// does. Nothing when the game will not run on X (another platform chosen, no display) or the
// server cannot be reached.
std::optional<t_x_screen> x_primary_screen();
