/* window_timer.cpp: enabled state over a QTimer. */
#include "platform/window_timer.h"

t_window_timer::t_window_timer(int interval_ms, bool by_hand, std::function<void()> on_tick, QObject* parent)
    : QObject(parent), on_tick_(std::move(on_tick)), by_hand_(by_hand)
{
    timer_.setInterval(interval_ms);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
}

void t_window_timer::set_enabled(bool enabled)
{
    enabled_ = enabled;
    if (enabled && !by_hand_)
        timer_.start(); // a fresh start, as re-enabling the toolkit's timer restarts its interval
    else
        timer_.stop();
}
