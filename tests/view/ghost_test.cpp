/* ghost_test.cpp: the best run of a course recorded, and sailed again by a faint marker over
   the water in step with the race clock. */
#include "platform/colours.h"
#include "platform/ini_file.h"
#include "platform/paint_box.h"
#include "records/ghosts.h"
#include "shell/dialogs/hi_scores_form.h"
#include "shell/game/settings.h"
#include "model/boat.h"
#include "view/ghost.h"
#include "model/geometry.h"

#include "support/form_fixture.h"
#include "support/water_traces.h"

#include <QAction>
#include <QMenu>
#include <cmath>
#include <set>

namespace {

TEST(GhostPosition, lies_between_the_seconds_of_its_track_and_waits_at_both_ends)
{
    const std::vector<QPoint> track{{10, 10}, {14, 10}, {14, 30}};
    struct {
        double seconds;
        QPointF at;
    } cases[] = {
        {-40, {10, 10}}, {0, {10, 10}}, {0.25, {11, 10}}, {0.5, {12, 10}}, {1, {14, 10}},
        {1.75, {14, 25}}, {2, {14, 30}}, {2.5, {14, 30}}, {9000, {14, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ghost_position(track, c.seconds), c.at) << c.seconds;
    // A track of one point has nothing to move towards, so a time past its end still gives that
    // point.
    EXPECT_EQ(ghost_position({{3, 4}}, 5), QPointF(3, 4));
}

// SetUp only writes the settings; each test calls start_game() itself, so that it can first put
// its own records or settings into the folder the new window reads.
class Ghost : public form_fixture {
protected:
    // A Racing Simulation at Easy, on course 1.
    void SetUp() override
    {
        write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=1\nSound Effects=0\n");
    }
    // Indexed from 0 by difficulty, then course. It is a reference, so a test can plant a run by
    // assigning to it, but only once the game is started, and it must not be held across
    // quit_game(), which destroys the window.
    t_ghost_track& best_run() { return game().records.ghosts[0][0]; }
    std::optional<QPointF> ghost() { return game().ghost->shown(); }
    // The water as the screen shows it, ghost and all.
    QImage on_screen()
    {
        // QImage compares formats as well as pixels, so the grab is brought to one fixed format
        // before it is held against the paint box's own image.
        return controls().WaterPaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    bool race_over() { return form->menu() == form->menus.MainMenu; }
};

TEST_F(Ghost, a_new_best_time_keeps_a_position_for_every_second_from_the_gun_to_the_finish)
{
    start_game();
    // Queued before the race, because the name box takes its answer from here when the time enters
    // the list; with none queued it would keep its fallback.
    ui.names = {QStringLiteral("Ann")};
    form->NewGameClick();
    std::vector<QPoint> at_each_second;
    std::int32_t last_second = game().race.clock_seconds;
    // sail_until looks twice in one step, after the game tick and again after a due wait.
    // Comparing with last_second keeps one position for each second, and the negative seconds of
    // the countdown are passed over.
    ASSERT_TRUE(sail_until([&] {
        const std::int32_t second = game().race.clock_seconds;
        if (second != last_second && second >= 0 && form->session().racing())
            at_each_second.emplace_back(round_half_even(game().race.boat.x), round_half_even(game().race.boat.y));
        last_second = second;
        return race_over();
    }));
    const t_hi_score best = game().records.best_times[0][0][0];
    ASSERT_EQ(best.name, "Ann");
    // Taken from the file and not from the game's memory, so the comparison below also proves that
    // the run was saved.
    const t_ghost_track kept = read_ghosts_bytes(read_file(ghosts_file_name))[0][0];
    EXPECT_EQ(kept, best_run());
    EXPECT_EQ(kept.time, best.value);
    EXPECT_EQ(kept.water, game().water_size());
    // A time of 5 s would give 7 points: clock 0 to 5 makes six, and the finish is the seventh.
    ASSERT_EQ(kept.points.size(), std::size_t(best.value) + 2) << "from clock 0 to the time, and the finish";
    // The finish point is not taken at a change of the clock, so it is left out here and compared
    // with the boat's last position on its own.
    EXPECT_EQ(std::vector<QPoint>(kept.points.begin(), kept.points.end() - 1), at_each_second);
    EXPECT_EQ(kept.points.back(), QPoint(round_half_even(game().race.boat.x), round_half_even(game().race.boat.y)));

    // Read again at the next start, and sailed in the next race of the course.
    quit_game();
    start_game();
    EXPECT_EQ(best_run(), kept);
    form->NewGameClick();
    // No game tick has run in this race yet, so the ghost is still at its first point; the water
    // has the size it was recorded on, so the point is not scaled.
    ASSERT_TRUE(ghost());
    EXPECT_EQ(*ghost(), QPointF(kept.points.front()));
}

TEST_F(Ghost, a_slower_time_or_a_record_lower_down_leaves_the_best_run_as_it_was)
{
    QByteArray times;
    // The file runs by difficulty, course and rank, with a line for the name and one for the
    // seconds. Only first place at Easy on course 1 is 5 s: the race sailed here cannot beat that,
    // but does beat the 59940 s below it and comes second.
    for (int d = 0; d < difficulties; ++d)
        for (int c = 1; c <= courses; ++c)
            for (int rank = 0; rank < best_time_count; ++rank)
                times += (d == 0 && c == 1 && rank == 0 ? "Quick\r\n5\r\n" : "Joe Bloggs\r\n59940\r\n");
    write_file(times_file_name, times);
    t_ghost_tracks tracks{};
    // Seven points for a time of 5, the time plus two, as a recorded run has.
    tracks[0][0] = {5, {800, 400}, {{100, 300}, {110, 290}, {120, 280}, {130, 270}, {140, 260}, {150, 250}, {160, 240}}};
    const QByteArray ghosts = ghosts_bytes(tracks);
    write_file(ghosts_file_name, ghosts);
    start_game();
    ASSERT_EQ(best_run(), tracks[0][0]);
    ui.names = {QStringLiteral("Slow")};
    form->NewGameClick();
    ASSERT_TRUE(sail_until([&] { return race_over(); }));
    // Proves that the race was finished and its time entered; without this an unchanged ghost file
    // would show nothing.
    ASSERT_EQ(game().records.best_times[0][0][1].name, "Slow") << "a time no. 2";
    EXPECT_EQ(read_file(ghosts_file_name), ghosts);
    EXPECT_EQ(best_run(), tracks[0][0]);
}

TEST_F(Ghost, clearing_a_courses_best_times_clears_its_ghost)
{
    QByteArray times;
    // Courses 1 and 2 both get a 5 s best time, and below the same run, so that clearing one can
    // be seen to spare the other.
    for (int d = 0; d < difficulties; ++d)
        for (int c = 1; c <= courses; ++c)
            for (int rank = 0; rank < best_time_count; ++rank)
                times += (d == 0 && c <= 2 && rank == 0 ? "Quick\r\n5\r\n" : "Joe Bloggs\r\n59940\r\n");
    write_file(times_file_name, times);
    t_ghost_tracks tracks{};
    tracks[0][0] = {5, {800, 400}, {{100, 300}, {110, 290}, {120, 280}, {130, 270}, {140, 260}, {150, 250}, {160, 240}}};
    tracks[0][1] = tracks[0][0];
    write_file(ghosts_file_name, ghosts_bytes(tracks));
    start_game();
    ASSERT_EQ(best_run(), tracks[0][0]);
    {
        THiScoresForm dialog(game(), form.get());
        dialog.clear_list();
    }
    form->NewGameClick();
    EXPECT_FALSE(ghost()) << "no ghost sails the cleared course";
    form->StopItmClick();
    quit_game();
    // Read after the window is gone, so this checks what was left on disc and not what the game
    // had in memory.
    const t_ghost_tracks kept = read_ghosts_bytes(read_file(ghosts_file_name));
    EXPECT_TRUE(kept[0][0].empty());
    EXPECT_EQ(kept[0][1], tracks[0][1]) << "another course's ghost stays";
}

TEST_F(Ghost, sails_the_best_run_in_step_with_the_clock_and_smoothly_between_its_seconds)
{
    start_game();
    const QSize water = game().water_size();
    // Sailed on a water of another size: laid over this one as the course is.
    const QSize then(400, 300);
    // A run of 500 s with 502 points, x up to 309 and y up to 249, so it stays inside its own 400
    // x 300 water.
    t_ghost_track run{500, then, {}};
    for (int s = 0; s <= 501; ++s)
        run.points.emplace_back(10 + s % 300, 50 + (s / 2) % 200);
    best_run() = run;
    // Each axis is scaled by itself: on a water of 800 x 400, say, the first point (10, 50) would
    // be expected at (20, 66.67).
    auto expected = [&](double seconds) {
        const QPointF p = ghost_position(run.points, seconds);
        return QPointF(p.x() * water.width() / then.width(), p.y() * water.height() / then.height());
    };
    form->NewGameClick();
    ASSERT_TRUE(ghost());
    std::int32_t second = game().race.clock_seconds;
    std::int64_t second_began = clock.tick_count(), last_look = -1;
    std::set<std::int64_t> quarters_seen;
    int checked = 0, before_gun = 0;
    sail_until([&] {
        if (!form->session().racing())
            return true;
        // The new second is noted before the check for a repeated look, because its moment is the
        // zero from which the quarters are counted.
        if (game().race.clock_seconds != second) { // the clock has just ticked
            second = game().race.clock_seconds;
            second_began = clock.tick_count();
        } else if (clock.tick_count() == last_look) {
            return false; // no game tick since the last look
        }
        last_look = clock.tick_count();
        const QPointF at = *ghost();
        if (second < 0) {
            before_gun += at == expected(0);
            return false;
        }
        // The clock moves 250 ms a step, so 500 ms into second 7 gives 2 quarters and the ghost is
        // expected at 7.5 s.
        const std::int64_t quarters = (clock.tick_count() - second_began) / 250;
        quarters_seen.insert(quarters);
        const QPointF want = expected(second + quarters / 4.0);
        EXPECT_LT(std::hypot(at.x() - want.x(), at.y() - want.y()), 1e-9)
            << "at " << second << " s and " << quarters << " quarters";
        return ++checked == 200;
    });
    // At four looks a second, more than 100 of them means over 25 s of countdown with the ghost
    // standing still.
    EXPECT_GT(before_gun, 100) << "waits at its start for the gun";
    EXPECT_EQ(checked, 200);
    // The fourth tick of a second brings the next one.
    EXPECT_EQ(quarters_seen, (std::set<std::int64_t>{0, 1, 2, 3})) << "a step at every game tick";
}

TEST_F(Ghost, goes_on_after_a_pause_from_where_it_stood)
{
    start_game();
    t_ghost_track run{500, game().water_size(), {}};
    // x is 100 plus the race time in seconds, so the ghost's place can be read as a clock: 105 is
    // 5 s.
    for (int s = 0; s <= 501; ++s)
        run.points.emplace_back(100 + s, 200);
    best_run() = run;
    form->NewGameClick();
    ASSERT_TRUE(sail_until([&] { return game().race.clock_seconds == 5; }));
    EXPECT_EQ(*ghost(), QPointF(105, 200));
    // The same menu item pauses and resumes, so the minute between the two clicks passes wholly
    // inside the pause.
    form->PauseItmClick();
    clock.advance(60'000);
    form->PauseItmClick();
    // One game tick by hand, with the minute's jump still on the clock: the ghost must go from 105
    // to 105.25 and not make up the lost time.
    form->session().MainTimerTimer();
    EXPECT_EQ(*ghost(), QPointF(105.25, 200)) << "a quarter of a second on, not a second";
}

TEST_F(Ghost, is_drawn_over_the_water_without_disturbing_the_buoys_the_lines_or_the_track)
{
    start_game();
    t_paint_box& water = *controls().WaterPaintBox;
    // A best run that sails from buoy to buoy, over every gate line.
    form->NewGameClick();
    t_ghost_track run{600, game().water_size(), {}};
    for (int i = 0; i <= game().race.leg_count; ++i) {
        const t_gate& g = game().race.gates[static_cast<std::size_t>(i)];
        // At the last gate next is the gate itself, so the final ten points stay there and the
        // index never passes leg_count.
        const t_gate& next = game().race.gates[static_cast<std::size_t>(std::min(i + 1, game().race.leg_count))];
        for (int step = 0; step < 10; ++step)
            run.points.emplace_back(g.x + (next.x - g.x) * step / 10, g.y + (next.y - g.y) * step / 10);
    }
    // The race above was started for its gates. It is stopped so that the planted run is in place
    // when the race to be looked at begins.
    form->StopItmClick();
    best_run() = run;
    form->NewGameClick();

    const qreal ratio = water.devicePixelRatioF(); // also run on scaled screens
    int checks = 0, ticks = 0;
    std::optional<QPointF> earlier;
    sail_until([&] {
        if (!form->session().racing())
            return true;
        // This counts looks, and sail_until looks up to twice a tick, so 37 of them are about 18
        // game ticks, or some 4.6 s of sailing between checks.
        if (++ticks % 37 != 0 || game().race.clock_seconds < 0)
            return false;
        // A deep copy, because repaint_now() below paints the same image afresh and the two are
        // then compared.
        const QImage raced = water.image().copy();
        const QImage shown = on_screen();
        const QPointF at = *ghost();
        const QRectF near(at - QPointF(10, 10), QSizeF(21, 21));
        int ghost_pixels = 0, elsewhere = 0;
        // The loop runs over screen pixels; dividing by ratio brings them to game pixels, in which
        // the ghost's position and the 21 x 21 box around it are given.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != raced.pixel(x, y))
                    (near.contains(QPointF(x, y) / ratio) ? ghost_pixels : elsewhere) += 1;
        EXPECT_GT(ghost_pixels, 20) << "visible at " << at.x() << ", " << at.y();
        EXPECT_EQ(elsewhere, 0) << "nothing left where it was before, at " << (earlier ? earlier->x() : -1);
        earlier = at;

        // The water itself is as a fresh paint, but for the boat's track and marker.
        water.repaint_now();
        const QImage& fresh = water.image();
        const int traces = traces_left(raced, fresh, game().race.boat, ratio);
        EXPECT_EQ(traces, 0);
        return ++checks == 12;
    });
    EXPECT_EQ(checks, 12);
}

TEST_F(Ghost, show_ghost_is_ticked_by_default_takes_the_ghost_off_at_once_and_is_kept)
{
    start_game();
    ASSERT_TRUE(form->menus.ModeMenu->actions().contains(form->menus.ShowGhostItm));
    EXPECT_EQ(form->menus.ShowGhostItm->text(), "Show Ghost");
    EXPECT_TRUE(form->menus.ShowGhostItm->isCheckable());
    EXPECT_TRUE(form->menus.ShowGhostItm->isChecked());
    // Two points only, so from the first second on the ghost stands at (320, 200), clear of the
    // moving part of its track.
    const t_ghost_track run{100, game().water_size(), {{300, 200}, {320, 200}}};
    best_run() = run;
    form->NewGameClick();
    // The condition never holds, so this simply runs 8 game ticks, 2 s, with nobody steering; the
    // result is false by design.
    run_until([] { return false; }, 8);
    ASSERT_TRUE(ghost());
    // The ghost is on the screen but not in the water's own image, so the two differ exactly while
    // it is shown.
    ASSERT_NE(on_screen(), controls().WaterPaintBox->image());

    form->menus.ShowGhostItm->trigger();
    EXPECT_FALSE(form->menus.ShowGhostItm->isChecked());
    EXPECT_FALSE(ghost());
    EXPECT_EQ(on_screen(), controls().WaterPaintBox->image()) << "gone from the screen at once";
    run_until([] { return false; }, 8);
    EXPECT_FALSE(ghost()) << "and stays off for the race";
    // Read while the game still runs, so the setting must be written at the click. The empty
    // default makes a missing key fail.
    EXPECT_EQ(t_ini_file(program_dir() + settings_file_name).read_string("Params", "ShowGhost", ""), "0");

    form->StopItmClick();
    quit_game();
    start_game();
    EXPECT_FALSE(form->menus.ShowGhostItm->isChecked());
    // Planted again, so that a missing ghost is due to the setting and not to a missing run.
    best_run() = run;
    form->NewGameClick();
    EXPECT_FALSE(ghost()) << "not in the next race either";
    form->StopItmClick();
    form->menus.ShowGhostItm->trigger();
    EXPECT_TRUE(form->menus.ShowGhostItm->isChecked());
    EXPECT_EQ(t_ini_file(program_dir() + settings_file_name).read_string("Params", "ShowGhost", ""), "1");
    form->NewGameClick();
    EXPECT_TRUE(ghost());
}

TEST_F(Ghost, has_no_place_in_the_arcade_game)
{
    // Replaces the file from SetUp, and must come before start_game(), which reads it; only Mode
    // differs.
    write_file(settings_file_name, "[Params]\nMode=0\nDifficulty=0\nCurrent Level=1\nSound Effects=0\n");
    start_game();
    best_run() = {100, game().water_size(), {{300, 200}, {320, 200}}};
    form->NewGameClick();
    run_until([] { return false; }, 40);
    EXPECT_FALSE(ghost());
}

} // namespace
