/* polar_bench.cpp: how long the Boat Speeds window takes to work out one wind's three curves. */
#include "model/polar.h"

#include <benchmark/benchmark.h>

namespace {

void working_out_one_winds_curves(benchmark::State& state)
{
    double wind = 14.4444;
    for (auto _ : state) {
        benchmark::DoNotOptimize(polar_curves(wind));
        wind += 0.001; // a fresh wind each time, as a cache miss is
    }
}
BENCHMARK(working_out_one_winds_curves)->Unit(benchmark::kMillisecond);

}
