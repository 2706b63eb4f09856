/* zoom.h: how large the whole window is drawn, as a percentage of the game's own pixels. */
#pragma once

#include <QSize>
#include <array>

inline constexpr int automatic_zoom = 0;
inline constexpr std::array<int, 4> zoom_choices{100, 150, 200, 300};

// The setting as read: one of the choices, anything else automatic.
int zoom_setting(int value);

// The largest choice whose logical screen (the desktop's, divided by the zoom) is still at
// least 800 x 500; 100 when none is.
int automatic_zoom_for(QSize screen);

// What the desktop gives the main window, in its own pixels: the whole screen, and the room
// inside its work area once the frame and title bar the desktop draws round a window are taken.
struct t_desktop_room {
    QSize screen;
    QSize room;
};

// Whether a window needing `needed` of the game's own pixels fits the room at the zoom.
bool zoom_fits(int zoom, QSize room, QSize needed);

// The zoom a setting comes to on this desktop: automatic or chosen on a larger screen, it
// comes down to the largest that fits the room.
int zoom_in_effect(int setting, t_desktop_room desktop, QSize needed);

// Scales every window of the application that is created next, on top of the desktop's own
// scale factor. Qt reads it only when the application object is created.
void set_application_zoom(int zoom);
