/* own_courses_test.cpp: the player's own courses offered by New Race below the shipped ones,
   raced in the Racing Simulation, their records kept by each course's content. */
#include "platform/ini_file.h"
#include "records/own_course_times.h"
#include "records/player_courses.h"
#include "records/replay_file.h"
#include "model/replay.h"
#include "shell/files/replays_kept.h"
#include "shell/dialogs/levels_form.h"
#include "shell/game/own_courses.h"
#include "shell/game/settings.h"
#include "view/ghost.h"

#include "support/form_fixture.h"

#include <QLabel>
#include <QListWidget>

namespace {

const t_course_buoy start_buoy{40, 20, 1, false};
const t_course_plan reach{"Reach and Run", {start_buoy, {50, 70, 0, true}, {60, 20, 1, false}}, {0, 1, 2}};
const t_course_plan on_the_edge{"Edge", {start_buoy, {50, 100, 1, false}}, {0, 1}};
const t_course_plan beat{"Beat", {start_buoy, {45, 80, 1, true}}, {0, 1}};

class OwnCourses : public form_fixture {
protected:
    // A Racing Simulation at Easy, at course 5 with 9 reached, and three courses of the
    // player's, the second one the autopilot cannot sail.
    void SetUp() override
    {
        write_file(settings_file_name,
                   "[Params]\nMode=1\nDifficulty=0\nCurrent Level=5\nSound Effects=0\n[Misc]\nrea=9\n");
        write_file(player_courses_file_name, player_courses_bytes({reach, on_the_edge, beat}));
    }
    bool race_over() { return form->menu() == form->menus.MainMenu; }
    QStringList chooser_rows(TLevelsForm& chooser)
    {
        QStringList rows;
        for (int i = 0; i < chooser.LevelsListBox->count(); ++i)
            rows << chooser.LevelsListBox->item(i)->text();
        return rows;
    }
};

TEST_F(OwnCourses, are_offered_below_the_shipped_courses_when_the_autopilot_finishes_them)
{
    start_game();
    TLevelsForm chooser(game(), form.get());
    const QStringList rows = chooser_rows(chooser);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows[8], level_title(9));
    EXPECT_EQ(rows[9], "71. Reach and Run - your course");
    EXPECT_EQ(rows[10], "73. Beat - your course") << "the course on the edge is not offered";
    EXPECT_EQ(chooser.LevelsListBox->currentRow(), 4) << "the shipped course chosen before";

    chooser.LevelsListBox->setCurrentRow(10);
    ASSERT_TRUE(game().own_course);
    EXPECT_EQ(game().own_course->number, 3);
    EXPECT_EQ(game().race.current_level, 1) << "sailed in the first level's wind, as it was tried";
    EXPECT_EQ(shipped_level(game()), 5);
    TLevelsForm again(game(), form.get());
    EXPECT_EQ(again.LevelsListBox->currentRow(), 10);

    // The Arcade Game has only the shipped levels, and goes back to the one chosen before.
    form->ArcadeItmClick();
    EXPECT_FALSE(game().own_course);
    EXPECT_EQ(game().race.current_level, 5);
    TLevelsForm levels(game(), form.get());
    EXPECT_EQ(levels.LevelsListBox->count(), 9);
}

TEST_F(OwnCourses, a_race_on_one_keeps_its_best_time_and_run_by_the_courses_content)
{
    start_game();
    race_own_course(game(), {1, reach, {}});
    ui.names = {QStringLiteral("Ann")};
    form->NewGameClick();
    EXPECT_EQ(game().race.leg_count, 2) << "the player's course is sailed";
    EXPECT_EQ(controls().info.LevelValLabel->text().trimmed(), "71") << "numbered after the shipped courses";
    ASSERT_TRUE(sail_until([&] { return race_over(); }));

    const std::string key = content_key(reach);
    const t_own_times_read on_disc = read_own_times_bytes(read_file(own_times_file_name));
    ASSERT_TRUE(on_disc.damage.empty());
    ASSERT_EQ(on_disc.table.count(key), 1u);
    const t_course_times& kept = on_disc.table.at(key);
    EXPECT_EQ(kept.lists[index_of(easy)][0].name, "Ann");
    EXPECT_EQ(kept.tracks[index_of(easy)].time, kept.lists[index_of(easy)][0].value);
    EXPECT_EQ(game().records.best_times[index_of(easy)][0][0].name, "Joe Bloggs") << "course 1's times are not touched";
    EXPECT_EQ(game().records.best_times[index_of(easy)][4][0].name, "Joe Bloggs") << "nor those of the shipped course chosen";

    // Its replay carries the course itself, and sails again to the same end.
    const QStringList replays = kept_replays(program_dir());
    ASSERT_EQ(replays.size(), 1);
    QFile replay(replays.front());
    ASSERT_TRUE(replay.open(QIODevice::ReadOnly));
    const t_replay_read read = read_replay_bytes(replay.readAll());
    ASSERT_TRUE(read.record) << read.fault.toStdString();
    EXPECT_EQ(read.record->start.course.own_title, reach.title);
    EXPECT_TRUE(replays_exactly(*read.record, game().courses));

    // Read again at the next start: the run sails beside the boat in the next race.
    quit_game();
    EXPECT_EQ(t_ini_file(program_dir() + settings_file_name).read_integer("Params", "Current Level", 0), 5)
        << "the shipped course is kept as the game's level";
    start_game();
    race_own_course(game(), {1, reach, {}});
    ASSERT_NE(race_best_times(game(), easy), nullptr);
    EXPECT_EQ((*race_best_times(game(), easy))[0].name, "Ann");
    form->NewGameClick();
    EXPECT_TRUE(game().ghost->shown());
    form->StopItmClick();

    // A new title keeps the records; a buoy moved starts afresh.
    t_course_plan renamed = reach;
    renamed.title = "My Reach";
    race_own_course(game(), {1, renamed, {}});
    EXPECT_EQ((*race_best_times(game(), easy))[0].name, "Ann");
    t_course_plan moved = reach;
    moved.buoys[1].x_pct = 52;
    race_own_course(game(), {1, moved, {}});
    EXPECT_EQ((*race_best_times(game(), easy))[0].name, "Joe Bloggs");
    EXPECT_EQ(race_best_run(game(), easy), nullptr) << "no run to sail beside";
}

} // namespace
