/* form_fixture.h: a main window on a settable clock, in a program folder of its own. */
#pragma once

#include "platform/clock.h"
#include "model/random.h"
#include "platform/window_timer.h"
#include "shell/main_window/main_form.h"
#include "model/autopilot.h"
#include "model/race.h"
#include "shell/game/race_events_played.h"
#include "support/fakes.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class form_fixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    t_settable_clock clock{1'000'000};
    t_random random{7};
    t_recording_player player;
    t_scripted_ui ui;
    std::unique_ptr<TMainForm> form;

    QString folder; // the program folder, when not the temporary one
    QString data_folder; // where the shipped data is read, when not the program folder
    QString program_dir() const { return folder.isEmpty() ? dir.path() + QLatin1Char('/') : folder; }

    void write_file(const QString& name, const QByteArray& bytes)
    {
        QFile file(program_dir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read_file(const QString& name) const
    {
        QFile file(program_dir() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Creates and first shows the window, as the game does at start, with the shipped courses.
    void start_game()
    {
        if (!QFile::exists(program_dir() + "courses.dat"))
            QFile::copy(QStringLiteral(BRENMARL_BIN_DIR) + "courses.dat", program_dir() + "courses.dat");
        t_services services{clock, random, player, ui, true};
        form = std::make_unique<TMainForm>(services, program_dir(), data_folder);
        form->resize(1000, 700);
        form->show();
        QCoreApplication::processEvents();
    }
    void quit_game()
    {
        form->close();
        form.reset();
    }

    t_game& game() { return form->game(); }

    // Fires the game's timers as the real ones would, with the autopilot at the helm,
    // until done() or the tick limit; true when done() came.
    template <class Done> bool sail_until(Done done, long long max_ticks = 200000)
    {
        t_autopilot pilot(game().race);
        pilot.reset();
        std::uint64_t serial = form->session().race_serial();
        return run_until(done, max_ticks, [&] {
            if (form->session().race_serial() != serial) {
                serial = form->session().race_serial();
                pilot.reset(); // a new race
            }
            form->session().apply_helm(pilot.steer());
        });
    }

    // The end of the wait under way, if it is due on the game's clock, and what follows it, as
    // the event loop runs it.
    void fire_due_wait()
    {
        if (form->session().WaitTimer->enabled() && clock.tick_count() >= form->session().wait_due_ms()) {
            form->session().WaitTimer->fire();
            QCoreApplication::processEvents();
        }
    }
    // Looks at the game while each wait is under way.
    std::function<void()> in_the_wait;
    // The waits under way run to their ends, and those that follow them, until the game races
    // again or is at the docks.
    void let_waits_run()
    {
        while (form->session().WaitTimer->enabled()) {
            if (in_the_wait)
                in_the_wait();
            clock.set(std::max(clock.tick_count(), form->session().wait_due_ms()));
            fire_due_wait();
        }
    }

    // Fires the game's timers as the real ones would, until done() or the tick limit;
    // before_tick runs before every game tick. True when done() came.
    template <class Done, class Before>
    bool run_until(Done done, long long max_ticks, Before before_tick)
    {
        for (long long tick = 1; tick <= max_ticks; ++tick) {
            if (form->session().MainTimer->enabled()) {
                before_tick();
                form->session().MainTimerTimer();
            }
            if (done())
                return true;
            fire_due_wait();
            if (done())
                return true;
            clock.advance(250);
        }
        return false;
    }
    template <class Done> bool run_until(Done done, long long max_ticks = 200000)
    {
        return run_until(done, max_ticks, [] {});
    }
    const t_controls& controls() { return form->game().controls; }

    // A rule run on the window's race, its events then played out as a game tick plays them,
    // and the waits after an end run to the next race or the docks.
    template <class Rule> void play(Rule rule)
    {
        play_to_the_wait(rule);
        let_waits_run();
    }
    // The same, stopping in the wait after an end.
    template <class Rule> void play_to_the_wait(Rule rule)
    {
        t_race_events events;
        rule(game().race, events);
        go_on_after(game(), play_race_events(game(), events));
    }
    // One step of the race alone, played out.
    void step_once()
    {
        play([this](t_race& race, t_race_events& events) { step_race(race, clock.tick_count(), random, events); });
    }
};
