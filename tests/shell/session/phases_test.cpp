/* phases_test.cpp: the run of a game, phase by phase, and every way out of each. */
#include "model/fleet.h"
#include "support/form_fixture.h"

namespace {

// Drives a real form through the phases of a game and checks where each way out of a phase leads.
// The helpers start a game, bring it to the cannon, end a race by finishing or losing a boat, and
// run out a wait by moving the test's clock. The single test holds a table of rows: one action
// brings the game into a phase, another leaves it, and the phase, dialog count and timers are then
// compared. Rows share the fixture's form, so each has to leave it at the docks or gone.
class Phases : public form_fixture {
protected:
    void SetUp() override { start_game(); }

    void new_game(t_game_mode mode, std::int32_t rivals = 0)
    {
        // The fleet is chosen on each call, so a row without rivals does not inherit the three of
        // another row.
        form->session().choose_fleet(rivals, t_skill::novice);
        (mode == arcade_game ? form->menus.ArcadeItm : form->menus.RacingItm)->trigger();
        ui.level_choice = 5;
        form->NewGameClick();
    }
    void fire_the_cannon()
    {
        // Does nothing once the cannon has fired, so finish() and lose_a_boat() can be called from
        // the countdown or from a race already under way.
        while (!game().race.cannon_fired) {
            clock.advance(250);
            form->session().MainTimerTimer();
        }
    }
    void finish()
    {
        fire_the_cannon();
        // Passing one gate more than there are legs makes the scoring see a finish. What follows
        // depends on the game: after_finish in the Arcade Game, between_races in a Racing
        // Simulation without rivals, rivals when some are still sailing.
        play_to_the_wait([](t_race& r, t_race_events& e) {
            r.gates_passed = r.leg_count + 1;
            update_scoring(r, e);
        });
    }
    // The count is the one before the loss: with 3 or 2 the game goes to after_out_of_race, with 1
    // that boat was the last and it is game_over.
    void lose_a_boat(std::int32_t boats_left)
    {
        fire_the_cannon();
        game().race.boats_left = boats_left;
        play_to_the_wait([](t_race& r, t_race_events& e) { out_of_race(r, QStringLiteral("Out of bounds!"), "oooh", t_out_cause{}, e); });
    }
    void wait_ends()
    {
        // Jumps the clock straight to the moment the wait is due, so no real time passes.
        clock.set(form->session().wait_due_ms());
        fire_due_wait();
    }
};

TEST_F(Phases, every_phase_goes_where_each_way_out_of_it_leads)
{
    struct t_way {
        const char* name;
        std::function<void()> into;
        t_phase in;
        std::function<void()> out;
        t_phase then;
        int dialogs; // between-races dialogs shown on the way
    };
    auto stop = [this] { form->menus.StopItm->trigger(); };
    auto escape = [this](bool yes) {
        return [this, yes] {
            // Set before the key press, because the question is answered while EscapeKeyPress()
            // runs.
            ui.yes_no_answers = {yes};
            form->EscapeKeyPress();
        };
    };
    auto close = [this] {
        form->close();
        QCoreApplication::processEvents();
    };
    // The between-races dialog comes up when the wait ends, so its answer is set first: 1 sails on
    // to the next countdown, 2 stops play.
    auto answer = [this](int a) {
        return [this, a] {
            ui.between_races_answers = {a};
            wait_ends();
        };
    };
    auto arcade = [this] { new_game(arcade_game); };
    auto racing_finished = [this] {
        new_game(racing_simulation);
        finish();
    };
    auto arcade_lost = [this](std::int32_t left) {
        return [this, left] {
            new_game(arcade_game);
            lose_a_boat(left);
        };
    };
    const t_way ways[] = {
        {"the countdown, stopped", arcade, t_phase::countdown, stop, t_phase::docks, 0},
        {"the countdown, Escape and Yes", arcade, t_phase::countdown, escape(true), t_phase::docks, 0},
        {"the countdown, Escape and No", arcade, t_phase::countdown, escape(false), t_phase::countdown, 0},
        {"the countdown, the window closed", arcade, t_phase::countdown, close, t_phase::docks, 0},
        {"racing, finished in the Arcade Game", [this] { new_game(arcade_game); fire_the_cannon(); },
         t_phase::racing, [this] { finish(); }, t_phase::after_finish, 0},
        {"racing, out of the race", [this] { new_game(arcade_game); fire_the_cannon(); },
         t_phase::racing, [this] { lose_a_boat(3); }, t_phase::after_out_of_race, 0},
        {"the wait before the speed points, over", [this] { new_game(arcade_game); finish(); },
         t_phase::after_finish, [this] { wait_ends(); }, t_phase::between_races, 0},
        {"the wait before the speed points, stopped", [this] { new_game(arcade_game); finish(); },
         t_phase::after_finish, stop, t_phase::docks, 0},
        {"the wait after a loss, over", arcade_lost(2), t_phase::after_out_of_race, [this] { wait_ends(); },
         t_phase::between_races, 0},
        {"the wait after a loss, Escape and Yes", arcade_lost(2), t_phase::after_out_of_race, escape(true),
         t_phase::docks, 0},
        {"the wait after a loss, Escape and No", arcade_lost(2), t_phase::after_out_of_race, escape(false),
         t_phase::after_out_of_race, 0},
        {"the last boat lost, its wait over", arcade_lost(1), t_phase::game_over, [this] { wait_ends(); },
         t_phase::docks, 0},
        {"the last boat lost, the window closed", arcade_lost(1), t_phase::game_over, close, t_phase::docks, 0},
        {"racing, finished without rivals", racing_finished, t_phase::between_races, answer(1), t_phase::countdown, 1},
        {"between races, Stop Play", racing_finished, t_phase::between_races, answer(2), t_phase::docks, 1},
        {"between races, stopped in the wait", racing_finished, t_phase::between_races, stop, t_phase::docks, 0},
        {"finished ahead of the rivals", [this] { new_game(racing_simulation, 3); finish(); },
         t_phase::rivals, [this] { run_until([&] { return form->session().phase() != t_phase::rivals; }, 4 * 60); },
         t_phase::between_races, 0},
    };
    for (const t_way& way : ways) {
        SCOPED_TRACE(way.name);
        // A row that closed the window may have left no form.
        if (!form)
            start_game();
        // Reset before the way in, so a dialog shown too early, on entering the phase, is counted
        // too.
        ui.between_races_shown = 0;
        way.into();
        // An assertion, since the way out means nothing from the wrong phase; a failure here ends
        // the whole test, later rows included.
        ASSERT_EQ(form->session().phase(), way.in);
        way.out();
        QCoreApplication::processEvents(); // whatever a wait's end left for the event loop
        if (form) {
            EXPECT_EQ(form->session().phase(), way.then);
            EXPECT_EQ(ui.between_races_shown, way.dialogs);
            // The phases expected here other than the docks and the countdown are all waits, so
            // the wait timer has to run in them.
            EXPECT_EQ(form->session().WaitTimer->enabled(), way.then != t_phase::docks && way.then != t_phase::countdown);
            // A game never ticks in a wait, nor does its clock run.
            if (way.then != t_phase::countdown && way.then != t_phase::rivals) {
                EXPECT_FALSE(form->session().MainTimer->enabled());
            }
        }
        // A closed window is quit so that the next row starts a new one; a game still going is
        // stopped, so that the next row begins at the docks.
        if (form && !form->isVisible())
            quit_game();
        else if (form && form->session().phase() != t_phase::docks)
            form->StopItmClick();
    }
}

} // namespace
