/* course_generator_bench.cpp: how long a seed takes to give a course the autopilot finishes, and
   how many of its layouts are drawn and sailed for one. */
#include "model/course_generator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

void tally(benchmark::State& state, std::uint64_t seed, int seeds)
{
    double candidates = 0, sailed = 0, courses = 0, most = 0;
    for (int i = 0; i < seeds; ++i) {
        const t_generated_course generated = generate_counted(seed + static_cast<std::uint64_t>(i));
        benchmark::DoNotOptimize(generated.plan);
        candidates += generated.candidates;
        sailed += generated.sailed;
        courses += generated.plan.gates.empty() ? 0 : 1;
        most = std::max(most, static_cast<double>(generated.candidates));
    }
    state.counters["candidates_a_course"] = candidates / std::max(courses, 1.0);
    state.counters["sailed_a_course"] = sailed / std::max(courses, 1.0);
    state.counters["accepted_of_drawn"] = courses / std::max(candidates, 1.0);
    state.counters["accepted_of_sailed"] = courses / std::max(sailed, 1.0);
    state.counters["most_candidates"] = most;
}

// One accepted course, a fresh seed each time.
void generating_one_course(benchmark::State& state)
{
    std::uint64_t seed = 1;
    for (auto _ : state)
        tally(state, seed++, 1);
}
BENCHMARK(generating_one_course)->Unit(benchmark::kMillisecond);

// The acceptance over many seeds at once: the time is for them all.
void generating_many_seeds(benchmark::State& state)
{
    for (auto _ : state)
        tally(state, 1000, static_cast<int>(state.range(0)));
}
BENCHMARK(generating_many_seeds)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

}
