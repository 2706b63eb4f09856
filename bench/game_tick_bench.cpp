/* game_tick_bench.cpp: how long one game tick takes in a running race, offscreen. */
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "shell/main_form.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

class t_silent_player final : public t_sound_player {
public:
    void play(const QString&, bool) override {}
    void stop() override {}
    bool is_playing() const override { return false; }
};

class t_quiet_ui final : public t_ui {
public:
    void message_box(const QString&) override {}
    QString input_box(const QString&, const QString&, const QString& fallback) override { return fallback; }
    bool input_query(const QString&, const QString&, QString&) override { return false; }
    void show_help(const QString&, const QString&) override {}
    void show_about() override {}
    void show_hi_scores() override {}
    void show_load_game() override {}
    void show_level_chooser() override {}
    int show_between_races() override { return 2; }
};

void game_tick(benchmark::State& state)
{
    t_settable_clock clock;
    t_random random;
    t_silent_player player;
    t_quiet_ui ui;
    t_services services{clock, random, player, ui, [] { QCoreApplication::processEvents(); }};
    TMainForm form(services, QStringLiteral("/nonexistent/"));
    form.resize(1280, 800);
    form.show();
    QCoreApplication::processEvents();
    form.HardItmClick();
    form.start_race();
    form.stop_timers(); // the benchmark drives the ticks itself
    int tick = 0;
    for (auto _ : state) {
        form.ButtonMouseDown(1 + tick % 12); // a held button: a step, a new text, a redraw
        form.MainTimerTimer();
        clock.advance(250);
        ++tick;
    }
}
BENCHMARK(game_tick)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
