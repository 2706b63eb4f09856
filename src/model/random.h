/* random.h: the one uniform pseudo-random generator every part draws from. */
#pragma once

#include <cstdint>
#include <random>

class t_random {
public:
    explicit t_random(std::uint32_t seed = 1) : engine_(seed) {}

    // A whole number from 0 to n - 1; 0 when n is 0 or less.
    int random(int n)
    {
        if (n <= 0)
            return 0;
        return static_cast<int>(engine_() % static_cast<std::uint32_t>(n));
    }
    void randomize(std::uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};
