/* fast_forward_test.cpp: Tab held runs the race at four times the pace, every rule as at the normal pace. */
#include "model/autopilot.h"
#include "support/form_fixture.h"

#include <QKeyEvent>

namespace {

class FastForward : public form_fixture {
protected:
    struct t_end {
        double x, y;
        std::int32_t clock_seconds, gates, score;
        t_race_result race_result;
        bool operator==(const t_end&) const = default;
    };

    // A Medium race of course 3 sailed by the autopilot from the same start, the ticks
    // coming every real_ms_a_tick milliseconds; before each tick the player may press or let
    // go of Tab.
    t_end sail(std::int64_t real_ms_a_tick, bool fast, const std::function<void(int)>& before_tick = {})
    {
        clock.set(1'000'000);
        random = t_random{7};
        start_game();
        form->MediumItmClick();
        form->RacingItmClick();
        ui.level_choice = 3;
        form->NewGameClick();
        form->session().set_fast_forward(fast);
        t_autopilot pilot(game().race);
        pilot.reset();
        for (int tick = 1; tick <= 40000 && form->session().racing(); ++tick) {
            if (before_tick)
                before_tick(tick);
            if (form->session().MainTimer->enabled()) {
                form->session().apply_helm(pilot.steer());
                form->session().MainTimerTimer();
            }
            clock.advance(real_ms_a_tick);
        }
        const t_race& r = game().race;
        const t_end end{r.boat.x, r.boat.y, r.clock_seconds, r.gates_passed, r.score, game().play.race_result};
        quit_game();
        return end;
    }

    void tab(QEvent::Type type)
    {
        QKeyEvent key(type, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &key);
        if (type == QEvent::KeyRelease)
            form->tab_let_go_timer().fire();
    }

    // A new game's race, Tab pressed in the main window.
    void racing_with_tab_down()
    {
        start_game();
        form->NewGameClick();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &down);
    }
};

TEST_F(FastForward, a_race_sailed_at_four_times_the_pace_ends_as_it_does_at_the_normal_pace)
{
    const t_end normal = sail(250, false);
    ASSERT_GT(normal.gates, 1) << "the race was sailed";
    const t_end fast = sail(62, true);
    EXPECT_EQ(fast, normal);
    // Ticks that come late, on a busy machine, neither, nor do they lose the race a second.
    EXPECT_EQ(sail(400, false), normal);
}

TEST_F(FastForward, tab_tapped_all_race_long_keeps_four_ticks_to_the_second)
{
    const t_end normal = sail(250, false);
    // Pressed for a tick, let go for three, over and over: every change of pace as the race
    // goes, each at another point of the clock's second.
    const t_end tapped = sail(100, false, [this](int tick) {
        if (tick % 5 == 0)
            tab(QEvent::KeyPress);
        else if (tick % 5 == 1)
            tab(QEvent::KeyRelease);
    });
    EXPECT_EQ(tapped, normal);
}

TEST_F(FastForward, tab_held_quickens_the_ticks_and_its_release_brings_them_back)
{
    racing_with_tab_down();
    EXPECT_TRUE(form->session().fast_forward());
    EXPECT_EQ(form->session().MainTimer->interval(), 62);
    QKeyEvent repeat_up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(form.get(), &repeat_up);
    EXPECT_TRUE(form->session().fast_forward()) << "the system's repeat of a held key";
    // X's repeat of a held Tab, a release and a press not marked as the system's: no break in the pace.
    for (int i = 0; i < 3; ++i) {
        QKeyEvent x_up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &x_up);
        EXPECT_TRUE(form->session().fast_forward()) << "a release is only heard once no press follows";
        QKeyEvent x_down(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &x_down);
        form->tab_let_go_timer().fire();
        EXPECT_TRUE(form->session().fast_forward()) << "the press came at once";
    }
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &up);
    form->tab_let_go_timer().fire();
    EXPECT_FALSE(form->session().fast_forward());
    EXPECT_EQ(form->session().MainTimer->interval(), 250);
}

TEST_F(FastForward, a_dialog_over_the_window_ends_it_since_tabs_release_will_go_there)
{
    racing_with_tab_down();
    ASSERT_TRUE(form->session().fast_forward());
    // What a modal dialog tells the window it blocks, whether or not the desktop moves the
    // focus to the dialog (without a window manager it does not).
    QEvent blocked(QEvent::WindowBlocked);
    QCoreApplication::sendEvent(form.get(), &blocked);
    EXPECT_FALSE(form->session().fast_forward());
    EXPECT_EQ(form->session().MainTimer->interval(), 250);
}

} // namespace
