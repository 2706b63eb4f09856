/* game_tick_bench.cpp: how long one game tick takes in a running race, offscreen. */
#include "platform/clock.h"
#include "platform/random.h"
#include "shell/headless.h"
#include "shell/main_form.h"
#include "sim/autopilot.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A Hard race in a window of a common size, driven tick by tick on a settable clock.
template <class Each> void run_ticks(benchmark::State& state, Each each)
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
    form.game().current_level = 15;
    form.start_race();
    t_autopilot pilot(form.game());
    pilot.reset();
    int tick = 0;
    for (auto _ : state) {
        // The helm and a fresh race when one ends are not part of the tick.
        state.PauseTiming();
        if (!form.racing()) {
            form.start_race();
            pilot.reset();
        }
        pilot.steer();
        each(form, tick++);
        state.ResumeTiming();
        form.MainTimerTimer();
        if (tick % 4 == 0)
            form.ClockTimerTimer();
        clock.advance(250);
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

}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
