/* debrief_offered_test.cpp: the dialog after a race offers its debrief, set against the
   autopilot on the same course, once the race got past the gun. */
#include "shell/windows/debrief_window.h"
#include "shell/dialogs/new_level_form.h"
#include "shell/game/settings.h"

#include "support/form_fixture.h"

#include <QPushButton>

namespace {

// Sails one race to its end in a started game and checks what TNewLevelForm offers afterwards. The
// dialog takes the race from the game it is given, so the test builds one before the race, one
// after it, and then one for each mix of online setting and race result, reusing the samples of
// the single race sailed.
class DebriefOffered : public form_fixture {
protected:
    void SetUp() override
    {
        // Written before start_game, so that the game starts with these settings.
        write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=2\nSound Effects=0\n");
        start_game();
    }
};

TEST_F(DebriefOffered, after_a_finished_race_with_every_leg_and_the_autopilot_to_compare)
{
    {
        TNewLevelForm before(game(), form.get());
        EXPECT_TRUE(before.DebriefButton->isHidden()) << "no race sailed yet";
    }
    ui.names = {QStringLiteral("Ann")};
    form->NewGameClick();
    ASSERT_TRUE(sail_until([&] { return form->menu() == form->menus.MainMenu; }));
    ASSERT_FALSE(game().race_samples.empty());
    // One more gate than legs, because the start counts too: a course of 3 legs has 4 gates to
    // pass.
    EXPECT_EQ(game().race_samples.back().gates_passed, game().race.leg_count + 1) << "sampled to the finish line";

    TNewLevelForm dialog(game(), form.get());
    ASSERT_FALSE(dialog.DebriefButton->isHidden());
    EXPECT_TRUE(dialog.StopButton->isDefault()) << "Enter still says Continue...";
    EXPECT_FALSE(dialog.DebriefButton->autoDefault()) << "also with the focus on Debrief...";
    dialog.DebriefButton->click();
    // Found only while the window is a descendant of the dialog, so the dialog has to be its
    // parent.
    auto* window = dialog.findChild<t_debrief_window*>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Marlo.exe - Race Debrief");
    ASSERT_EQ(window->debrief().legs.size(), static_cast<std::size_t>(game().race.leg_count));
    for (const t_leg_debrief& leg : window->debrief().legs)
        EXPECT_TRUE(leg.finished);
    // Has to stop the test on a mismatch, as the next check indexes the first comparison.
    ASSERT_EQ(window->comparisons().size(), window->debrief().legs.size());
    EXPECT_TRUE(window->comparisons()[0].sentence.contains("the autopilot"))
        << window->comparisons()[0].sentence.toStdString();

    // Online, the race went to the boards: its board is offered beside the debrief, over the dialog.
    QWidget* board_over = nullptr;
    const auto show_board = [&](QWidget* over) { board_over = over; };
    // The board needs both: online turned on and a race completed. Each of the other rows takes
    // one of the two away.
    const struct {
        bool online;
        t_race_result result;
        bool offered;
    } cases[] = {
        {true, t_race_result::completed, true},
        {false, t_race_result::completed, false},
        {true, t_race_result::out_of_race, false},
    };
    for (const auto& c : cases) {
        game().settings.online.on = c.online;
        game().play.race_result = c.result;
        // Built anew for each row, after the setting and the result are in place.
        TNewLevelForm offered(game(), form.get(), show_board);
        EXPECT_EQ(!offered.BoardButton->isHidden(), c.offered) << c.online;
        if (!c.offered)
            continue;
        EXPECT_FALSE(offered.BoardButton->geometry().intersects(offered.DebriefButton->geometry()));
        EXPECT_TRUE(offered.rect().contains(offered.BoardButton->geometry()));
        offered.BoardButton->click();
        EXPECT_EQ(board_over, &offered);
    }
}

} // namespace
