/* server_bench.cpp: how many submitted races the server sails again a second on one core: a
   ten-minute race, and the autopilot's finished races on the first courses. */
#include "sailed_races.h"

#include "records/replay_file.h"
#include "server/submission.h"

#include <benchmark/benchmark.h>

namespace {

const t_course_image& shipped()
{
    static const t_course_image courses = courses_in(QStringLiteral(BRENMARL_DATA_DIR));
    return courses;
}

// Ten minutes of racing from the gun, then Stop Racing: judged in full before it is refused, so
// it costs what a finished ten-minute race costs.
void judging_a_ten_minute_race(benchmark::State& state)
{
    constexpr std::int64_t countdown_ticks = 4 * 90, race_ticks = 4 * 600;
    const std::optional<t_race_record> record =
        sailed_race(shipped(), {.level = 40, .difficulty = hard, .seed = 7, .stop_after_ticks = countdown_ticks + race_ticks});
    if (!record) {
        state.SkipWithError("no race was sailed");
        return;
    }
    const QByteArray bytes = replay_bytes(*record);
    std::int64_t ticks = 0;
    for (auto _ : state) {
        const t_judgement judgement = judge_submission(bytes, shipped());
        benchmark::DoNotOptimize(judgement);
        ticks += static_cast<std::int64_t>(record->tick_times.size());
    }
    state.counters["races_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["race_s"] = static_cast<double>(record->tick_times.size()) / 4;
}
BENCHMARK(judging_a_ten_minute_race)->Unit(benchmark::kMillisecond);

// Races the autopilot finished, at every difficulty, each accepted.
void judging_finished_races(benchmark::State& state)
{
    std::vector<QByteArray> races;
    double race_seconds = 0;
    for (std::uint32_t i = 0; i < 12; ++i) {
        const std::optional<t_race_record> record =
            sailed_race(shipped(), {.level = static_cast<std::int32_t>(1 + i), .difficulty = difficulty_of(static_cast<std::uint8_t>(i % 3)), .seed = i});
        if (record && record->summary.end == t_race_end_kind::finished) {
            races.push_back(replay_bytes(*record));
            race_seconds += record->summary.clock_seconds;
        }
    }
    if (races.empty()) {
        state.SkipWithError("no race finished");
        return;
    }
    std::size_t next = 0;
    std::int64_t accepted = 0;
    for (auto _ : state) {
        const t_judgement judgement = judge_submission(races[next++ % races.size()], shipped());
        accepted += judgement.run ? 1 : 0;
    }
    if (accepted != state.iterations())
        state.SkipWithError("a finished race was refused");
    state.counters["races_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["mean_race_s"] = race_seconds / static_cast<double>(races.size());
}
BENCHMARK(judging_finished_races)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
