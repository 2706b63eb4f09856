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

void fit_on_screen(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QMargins frame(usual_border, usual_title_bar, usual_border, usual_border);
    if (window.isVisible() && window.frameGeometry() != window.geometry()) {
        const QRect outer = window.frameGeometry(), inner = window.geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    }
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
