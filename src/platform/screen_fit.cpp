/* screen_fit.cpp: keeping windows on the screen. */
#include "platform/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {
// What a desktop's frame usually adds, before the window has one to measure.
constexpr int usual_title_bar = 32;
constexpr int usual_border = 4;
}

QMargins usual_window_frame()
{
    return QMargins(usual_border, usual_title_bar, usual_border, usual_border);
}

QMargins window_frame(const QWidget& window)
{
    if (!window.isVisible() || window.frameGeometry() == window.geometry())
        return usual_window_frame();
    const QRect outer = window.frameGeometry(), inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

void fit_on_screen(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = window_frame(window);
    const QSize room = area.size().shrunkBy(frame).expandedTo(window.minimumSize());
    const QSize size = window.size().boundedTo(room);
    // Inside the area, the title bar never above its top; placed by its client area, which
    // is what geometry() gives whether or not the window has its frame yet.
    const QRect client = window.geometry();
    const int left = std::clamp(client.left(), area.left() + frame.left(),
                                std::max(area.left() + frame.left(), area.right() + 1 - frame.right() - size.width()));
    const int top = std::clamp(client.top(), area.top() + frame.top(),
                               std::max(area.top() + frame.top(), area.bottom() + 1 - frame.bottom() - size.height()));
    window.setGeometry(QRect(QPoint(left, top), size));
}
