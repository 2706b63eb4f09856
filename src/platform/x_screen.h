/* x_screen.h: the X server's primary screen, asked before the application starts. */
#pragma once

#include <QSize>
#include <optional>

// The size in pixels of the screen Qt will call primary: RandR's primary output, else the
// first one lit, else the whole root window. Nothing when the game will not run on X (another
// platform chosen, no display) or the server cannot be reached.
std::optional<QSize> x_primary_screen_size();
