/* clock.h: the millisecond tick counter the game runs on, real or settable. */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <time.h>

class t_clock {
public:
    virtual ~t_clock() = default;
    // Milliseconds since the machine started; 64 bits, so it never wraps.
    virtual std::int64_t tick_count() const = 0;
    // Milliseconds since midnight, where each race's random draws start from.
    virtual std::uint32_t time_of_day_ms() const = 0;
    virtual void sleep_ms(int ms) = 0;
};

class t_system_clock final : public t_clock {
public:
    // Counted from the machine's start, not the program's: the wind's intervals are timed
    // from 0 at each race, and a count starting at 0 too would hold back its first steps.
    std::int64_t tick_count() const override
    {
        timespec now{};
        clock_gettime(CLOCK_BOOTTIME, &now);
        return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    }
    std::uint32_t time_of_day_ms() const override
    {
        using namespace std::chrono;
        auto since_epoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        return static_cast<std::uint32_t>(since_epoch % (24LL * 3600 * 1000));
    }
    void sleep_ms(int ms) override
    {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
};

// The game's own time: another clock's, ahead of it by what fast-forwarding gained. Races
// run on it, so that a stretch sailed at four times the pace keeps every rule's timing.
class t_game_clock final : public t_clock {
public:
    explicit t_game_clock(t_clock& real) : real_(real) {}
    std::int64_t tick_count() const override { return real_.tick_count() + ahead_ms_; }
    std::uint32_t time_of_day_ms() const override { return real_.time_of_day_ms(); }
    void sleep_ms(int ms) override { real_.sleep_ms(ms); }
    // Sets the game's time on to now where it is behind: from here it runs on with the other clock.
    void jump_to(std::int64_t now) { ahead_ms_ = std::max(ahead_ms_, now - real_.tick_count()); }

private:
    t_clock& real_;
    std::int64_t ahead_ms_ = 0;
};

// Time that moves only when told to: sleeping advances it, so waits finish at once.
class t_settable_clock final : public t_clock {
public:
    explicit t_settable_clock(std::int64_t now = 0) : now_(now) {}
    std::int64_t tick_count() const override { return now_; }
    std::uint32_t time_of_day_ms() const override
    {
        return static_cast<std::uint32_t>(now_ % (24LL * 3600 * 1000));
    }
    void sleep_ms(int ms) override { now_ += ms > 0 ? ms : 0; }
    void set(std::int64_t now) { now_ = now; }
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::int64_t now_;
};
