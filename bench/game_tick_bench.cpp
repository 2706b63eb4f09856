/* game_tick_bench.cpp: how long one game tick takes in a running race, offscreen. */
#include "course/flotsam.h"
#include "course/mines.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/headless.h"
#include "course/course.h"
#include "shell/main_form.h"
#include "sim/autopilot.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

// A Hard race in a window of a common size, driven tick by tick on a settable clock; a
// race that ends is followed by a fresh one of the same level.
template <class Each> void run_ticks(benchmark::State& state, Each each, std::int32_t level = 15, bool percentiles = false)
{
    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_headless_ui ui;
    t_services services{clock, random, player, ui, [] { QCoreApplication::processEvents(); }, true};
    // A program folder of its own, with the courses beside the benchmark.
    QTemporaryDir dir;
    const QString program_dir = dir.path() + QLatin1Char('/');
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/courses.dat"), program_dir + "courses.dat");
    TMainForm form(services, program_dir);
    form.resize(1280, 800);
    form.show();
    QCoreApplication::processEvents();
    form.HardItmClick();
    auto new_race = [&] {
        form.game().current_level = level;
        form.game().race_result = 0;
        form.start_race();
    };
    new_race();
    t_autopilot pilot(form.game());
    pilot.reset();
    int tick = 0;
    std::vector<double> tick_us;
    for (auto _ : state) {
        // The helm and a fresh race when one ends are not part of the tick.
        state.PauseTiming();
        if (!form.racing()) {
            new_race();
            pilot.reset();
        }
        pilot.steer();
        each(form, tick++);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        form.MainTimerTimer();
        if (percentiles)
            tick_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
        if (tick % 4 == 0)
            form.ClockTimerTimer();
        clock.advance(250);
    }
    if (percentiles && !tick_us.empty()) {
        std::sort(tick_us.begin(), tick_us.end());
        state.counters["median_us"] = tick_us[tick_us.size() / 2];
        state.counters["p99_us"] = tick_us[tick_us.size() * 99 / 100];
    }
}

void game_tick_sailing(benchmark::State& state)
{
    run_ticks(state, [](TMainForm&, int) {});
}
BENCHMARK(game_tick_sailing)->Unit(benchmark::kMicrosecond);

void game_tick_with_a_button_held(benchmark::State& state)
{
    // A step, a new text in the box and a redrawn sail diagram on every tick.
    run_ticks(state, [](TMainForm& form, int tick) { form.ButtonMouseDown(9 + tick % 4); });
}
BENCHMARK(game_tick_with_a_button_held)->Unit(benchmark::kMicrosecond);

void game_tick_redrawing_every_instrument(benchmark::State& state)
{
    run_ticks(state, [](TMainForm& form, int tick) {
        form.ButtonMouseDown(9 + tick % 4);
        form.game().instr_panel->invalidate_speedo();
        form.game().info_panel->invalidate_sock();
    });
}
BENCHMARK(game_tick_redrawing_every_instrument)->Unit(benchmark::kMicrosecond);

void game_tick_at_level_70_with_every_hazard(benchmark::State& state)
{
    // 80 mines and 70 items in play, smart-mines creeping towards the boat, and every
    // instrument redrawn; a race lost to a mine is followed by another.
    run_ticks(
        state,
        [](TMainForm& form, int) {
            form.game().instr_panel->invalidate_speedo();
            form.game().info_panel->invalidate_sock();
        },
        70, true);
}
BENCHMARK(game_tick_at_level_70_with_every_hazard)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void placing_the_hazards_of_a_race(benchmark::State& state)
{
    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_headless_ui ui;
    t_headless_shell shell;
    QTemporaryDir dir;
    const QString program_dir = dir.path() + QLatin1Char('/');
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/courses.dat"), program_dir + "courses.dat");
    t_game game(t_services{clock, random, player, ui, [] {}});
    game.shell = &shell;
    game.program_dir = program_dir;
    game.create_model();
    game.course->read_courses();
    game.headless_water_size = QSize(1735, 900);
    game.current_level = 70;
    game.course->init();
    for (auto _ : state) {
        setup_mines(game);
        setup_flotsam(game);
    }
}
BENCHMARK(placing_the_hazards_of_a_race)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
