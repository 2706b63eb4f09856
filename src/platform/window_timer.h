/* window_timer.h: a window timer that can also be left to tests to fire by hand. */
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Enabled or not, like the toolkit's timer; by hand, enabling never starts a real timer,
// so that a test decides when each tick comes.
class t_window_timer : public QObject {
    Q_OBJECT
public:
    t_window_timer(int interval_ms, bool by_hand, std::function<void()> on_tick, QObject* parent);

    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }
    int interval() const { return timer_.interval(); }
    void set_interval(int interval_ms) { timer_.setInterval(interval_ms); }
    // By hand: the tick the real timer would bring now, if it is enabled.
    void fire()
    {
        if (enabled_)
            on_tick_();
    }

private:
    QTimer timer_;
    std::function<void()> on_tick_;
    bool by_hand_;
    bool enabled_ = false;
};
