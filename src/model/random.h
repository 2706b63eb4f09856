/* random.h: the one uniform pseudo-random generator the whole game draws from. */
#pragma once

#include <cstdint>
#include <random>

// A generator's position: its last seed and how many numbers it has drawn since. Another
// generator put at this position draws the same numbers from then on, so a replay can resume.
struct t_random_state {
    std::uint32_t seed = 1;
    std::uint64_t draws = 0;
    bool operator==(const t_random_state&) const = default;
};

class t_random {
public:
    explicit t_random(std::uint32_t seed = 1) : engine_(seed), state_{seed, 0} {}

    // A whole number from 0 to n - 1; 0 when n is 0 or less.
    int random(int n)
    {
        if (n <= 0)
            return 0;
        ++state_.draws;
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
    }
    void randomize(std::uint32_t seed)
    {
        engine_.seed(seed);
        state_ = {seed, 0};
    }

    const t_random_state& state() const { return state_; }
    // Reseeds and skips the numbers already drawn, to continue exactly where state was taken.
    void restore(const t_random_state& state)
    {
        engine_.seed(state.seed);
        engine_.discard(state.draws);
        state_ = state;
    }

private:
    std::mt19937 engine_;
    t_random_state state_;
};
