/* raced_run_test.cpp: a recorded race raced against: sailed again beside the boat tick by tick
   in the same wind, the gaps said at the gates and the finish, and a replay that cannot be
   raced refused in a line with the docks left as they were. */
#include "model/replay.h"
#include "platform/save_file.h"
#include "records/replay_file.h"
#include "support/form_fixture.h"
#include "view/ghost.h"
#include "view/instr_panel.h"

#include <QMenuBar>
#include <cmath>

namespace {

class RacedRuns : public form_fixture {
protected:
    std::vector<t_race_record> records;

    void start()
    {
        start_game();
        form->session().on_race_recorded = [this](const t_race_record& record) { records.push_back(record); };
    }
    bool at_docks() { return form->menu() != form->menus.MidRaceMainMenu; }

    // The autopilot's race on a course at Medium, recorded, and the game back at the docks.
    t_race_record sailed_race(std::int32_t level)
    {
        form->MediumItmClick();
        form->RacingItmClick();
        ui.level_choice = level;
        form->NewGameClick();
        EXPECT_TRUE(sail_until([&] { return at_docks(); }));
        EXPECT_FALSE(records.empty());
        return records.empty() ? t_race_record{} : records.back();
    }
};

TEST_F(RacedRuns, the_same_race_sailed_against_its_own_replay_keeps_the_ghost_on_the_boat_to_a_level_finish)
{
    start();
    const t_race_record run = sailed_race(4);
    ASSERT_EQ(run.summary.end, t_race_end_kind::finished);

    form->EasyItmClick(); // the replay's difficulty is raced, whatever the player had chosen
    form->race_against(run);
    ASSERT_FALSE(at_docks());
    EXPECT_EQ(game().race.difficulty, medium);
    EXPECT_EQ(game().race.current_level, 4);
    const t_replay replayed(run, game().courses);
    EXPECT_EQ(game().race.wind_dir, replayed.race().wind_dir);
    EXPECT_EQ(game().race.wind_speed, replayed.race().wind_speed);
    EXPECT_TRUE(game().fleet.rivals.empty());

    // The autopilot sails the race again in the replay's wind: boat and ghost in step at every
    // tick, and level wherever a gap is said.
    double furthest = 0;
    QStringList gaps;
    bool finished = sail_until([&] {
        const std::optional<QPointF> ghost = game().ghost->shown();
        if (game().race.racing && ghost)
            furthest = std::max(furthest, std::hypot(ghost->x() - game().race.boat.x, ghost->y() - game().race.boat.y));
        const QString line = game().instr_panel->message(2);
        if ((line.contains(QStringLiteral("run raced"))) && (gaps.isEmpty() || gaps.last() != line))
            gaps << line;
        return !game().race.racing && game().race.gates_passed > game().race.leg_count;
    });
    ASSERT_TRUE(finished);
    EXPECT_LT(furthest, 0.5);
    ASSERT_FALSE(gaps.isEmpty());
    EXPECT_EQ(gaps.last(), QStringLiteral("Finished level with the run raced"));
    for (const QString& gap : gaps)
        EXPECT_TRUE(gap.contains(QStringLiteral("evel with the run raced"))) << gap.toStdString();

    // Until the game stops: then the docks have no ghost and the next game no replay.
    EXPECT_TRUE(sail_until([&] { return at_docks(); }));
    EXPECT_FALSE(game().play.raced_run);
    EXPECT_FALSE(game().ghost->shown());
}

TEST_F(RacedRuns, a_replay_that_cannot_be_raced_is_refused_in_a_line_and_the_docks_stay)
{
    start();
    t_race_record other_courses;
    other_courses.start.game_mode = racing_simulation;
    other_courses.start.course.shipped_sum = game().courses.sum() + 1;
    t_race_record arcade;
    arcade.start.course.shipped_sum = game().courses.sum();
    ASSERT_TRUE(save_file(program_dir() + "foreign.replay", replay_bytes(other_courses)));
    ASSERT_TRUE(save_file(program_dir() + "arcade.replay", replay_bytes(arcade)));
    write_file("damaged.replay", "BMRP not a replay at all");
    const struct {
        const char* file;
        const char* line;
    } cases[] = {
        {"foreign.replay", "This replay cannot be raced: it was sailed on other courses"},
        {"arcade.replay", "Only a Racing Simulation race can be raced against."},
        {"damaged.replay", "damaged.replay cannot be raced: "},
        {"missing.replay", "missing.replay cannot be raced: "},
    };
    for (const auto& c : cases) {
        form->race_against_file(program_dir() + c.file);
        EXPECT_TRUE(at_docks()) << c.file;
        EXPECT_TRUE(game().instr_panel->message(1).contains(QString::fromUtf8(c.line))) << game().instr_panel->message(1).toStdString();
        EXPECT_FALSE(game().play.raced_run) << c.file;
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << "no box: a line on the panel";
}

} // namespace
