/* game_tick_bench.cpp: how long one game tick takes in a running race, offscreen. */
#include "model/autopilot.h"
#include "model/flotsam.h"
#include "model/mines.h"
#include "model/race.h"
#include "model/race_recorder.h"
#include "model/random.h"
#include "platform/clock.h"
#include "shell/game/courses.h"
#include "shell/app/headless.h"
#include "shell/main_window/main_form.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

// A Hard race in a window of a common size, driven tick by tick on a settable clock; a
// race that ends is followed by a fresh one of the same level.
template <class Each>
void run_ticks(benchmark::State& state, Each each, std::int32_t level = 15, bool percentiles = false,
               const std::function<void(TMainForm&)>& prepare = {})
{
    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_headless_ui ui;
    t_services services{clock, random, player, ui, true};
    // A program folder of its own, with the courses beside the benchmark.
    QTemporaryDir dir;
    const QString program_dir = dir.path() + QLatin1Char('/');
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/courses.dat"), program_dir + "courses.dat");
    TMainForm form(services, program_dir);
    form.resize(1280, 800);
    form.show();
    QCoreApplication::processEvents();
    form.HardItmClick();
    if (prepare)
        prepare(form);
    auto new_race = [&] {
        form.game().race.current_level = level;
        form.game().play.race_result = t_race_result::none;
        form.session().start_race();
    };
    new_race();
    t_autopilot pilot(form.game().race);
    pilot.reset();
    int tick = 0;
    std::vector<double> tick_us;
    for (auto _ : state) {
        // The helm and a fresh race when one ends are not part of the tick.
        state.PauseTiming();
        if (!form.session().racing()) {
            new_race();
            pilot.reset();
        }
        form.session().apply_helm(pilot.steer());
        each(form, tick++);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        form.session().MainTimerTimer();
        QCoreApplication::processEvents(); // the event loop's turn after it: the widgets repaint
        if (percentiles)
            tick_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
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

void game_tick_racing_with_rivals(benchmark::State& state)
{
    // The Racing Simulation at Hard with its shifts and gusts, and as many rivals as asked,
    // each sailed by its own helmsman on every tick.
    const auto rivals = static_cast<std::int32_t>(state.range(0));
    run_ticks(state, [](TMainForm&, int) {}, 15, true, [rivals](TMainForm& form) {
        form.RacingItmClick();
        form.session().choose_fleet(rivals, t_skill::club);
    });
}
BENCHMARK(game_tick_racing_with_rivals)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond)->Iterations(8000);

void game_tick_recorded(benchmark::State& state)
{
    // The same race with the recording of every race off (0) and on (1), as the game plays it.
    const bool on = state.range(0) != 0;
    run_ticks(state, [](TMainForm&, int) {}, 15, true, [on](TMainForm& form) { form.session().set_recording(on); });
}
BENCHMARK(game_tick_recorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// The shipped courses, read as the game reads them.
t_course_image shipped_courses()
{
    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_headless_ui ui;
    t_game game(t_services{clock, random, player, ui});
    game.program_dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    read_courses(game);
    return game.courses;
}

// A race of the level laid out on water of the size, its hazards placed, as a race starts.
t_race race_laid_out(const t_course_image& courses, t_random& random, QSize water, std::int32_t level)
{
    t_race race;
    race.water = water;
    race.current_level = level;
    t_race_events events;
    reset_race(race, courses, random, events);
    return race;
}

void placing_the_hazards_of_a_race(benchmark::State& state)
{
    const t_course_image courses = shipped_courses();
    t_random random;
    t_race race = race_laid_out(courses, random, QSize(1735, 900), 70);
    for (auto _ : state) {
        setup_mines(race, random);
        setup_flotsam(race, random);
    }
}
BENCHMARK(placing_the_hazards_of_a_race)->Unit(benchmark::kMicrosecond);

// The model's step alone, without a window: level 70 with every hazard in play, the boat
// sailing a slow circle among the mines so that the smart-mines creep; a race that ends is
// laid out afresh outside the timing.
void race_step_at_level_70(benchmark::State& state)
{
    const t_course_image courses = shipped_courses();
    t_random random;
    t_race race;
    race.water = QSize(1095, 520);
    race.game_mode = arcade_game;
    race.difficulty = hard;
    race.current_level = 70;
    t_race_events events;
    std::int64_t now = 1'000'000;
    auto new_race = [&] {
        new_game_score(race);
        reset_race(race, courses, random, events);
        new_conditions(race, random, 12345);
        race.cannon_fired = true;
        race.racing = true;
        race.boat.commanded_course = 90;
    };
    new_race();
    long long steps = 0;
    for (auto _ : state) {
        if (!race.racing) {
            state.PauseTiming();
            new_race();
            state.ResumeTiming();
        }
        events.clear();
        step_race(race, now, random, events);
        race.boat.commanded_course = (race.boat.commanded_course + 3) % 360;
        now += 250;
        ++steps;
    }
    state.counters["steps_per_s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(race_step_at_level_70);

// The recorder's own part of a tick, without a window: the helm compared and the tick's time
// kept, the helm changed on every tick.
void recording_a_tick(benchmark::State& state)
{
    const t_course_image courses = shipped_courses();
    t_random random;
    t_race race = race_laid_out(courses, random, QSize(1095, 520), 15);
    race.racing = true;
    t_fleet fleet;
    t_race_recorder recorder;
    t_race_start start;
    start.conditions_seed = random.state().seed;
    std::int64_t now = 1'000'000;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        if (ticks++ % most_recorded_ticks == 0) { // a fresh record before one grows too long
            state.PauseTiming();
            recorder.begin(start, race, fleet, 0);
            state.ResumeTiming();
        }
        race.boat.commanded_course = static_cast<std::int32_t>(now / 250 % 360);
        recorder.tick(now, race, random);
        recorder.tick_done(race, fleet);
        now += 250;
    }
}
BENCHMARK(recording_a_tick);

}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
