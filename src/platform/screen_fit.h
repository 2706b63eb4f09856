/* screen_fit.h: windows that open wholly on their screen, at every zoom. */
#pragma once

#include <QMargins>

class QWidget;

// A usual desktop's frame and title bar round a window, before there is one to measure.
QMargins usual_window_frame();

// The frame and title bar the desktop draws round the window, in its logical pixels: measured
// once the window is shown with one, the usual frame before.
QMargins window_frame(const QWidget& window);

// Places a top-level window inside its screen's available area (panels and taskbars left
// out), its frame and title bar included: smaller where it would not fit (never below what
// its layout allows), moved where it would stick out. A shown window's own frame is used; a
// window not shown yet is allowed a usual one.
void fit_on_screen(QWidget& window);
