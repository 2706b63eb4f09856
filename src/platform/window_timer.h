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
    // Once only: the timer turns itself off as it fires.
    void set_single_shot(bool once)
    {
        single_shot_ = once;
        timer_.setSingleShot(once);
    }
    // By hand: the tick the real timer would bring now, if it is enabled.
    void fire()
    {
        if (enabled_)
            tick();
    }

private:
    void tick()
    {
        if (single_shot_)
            enabled_ = false;
        on_tick_();
    }

    QTimer timer_;
    std::function<void()> on_tick_;
    bool by_hand_;
    bool enabled_ = false;
    bool single_shot_ = false;
};
