/* sailing_aids_test.cpp: the aids a new sailor may turn on: drawn over the pictures and never
   into them, and telling the truth about the rules they stand for. */
#include "model/course.h"
#include "model/geometry.h"
#include "model/sail_model.h"
#include "platform/ini_file.h"
#include "platform/paint_box.h"
#include "shell/game/settings.h"
#include "view/ghost.h"
#include "view/instr_panel.h"
#include "view/sailing_aids.h"

#include "support/form_fixture.h"

#include <QAction>
#include <QScreen>

namespace {

TEST(GateArrow, points_the_way_a_crossing_counts)
{
    for (const std::int32_t angle : {0, 90, 180, 270})
        for (const bool starboard : {false, true}) {
            t_gate g;
            g.x = 400;
            g.y = 200;
            g.angle = angle;
            g.starboard = starboard;
            const QPoint along = QPoint(std::lround(sin_degrees(angle) * 60), -std::lround(std::cos(angle * deg_to_rad) * 60));
            g.far_x = g.x + along.x();
            g.far_y = g.y + along.y();
            const QPoint middle = (QPoint(g.x, g.y) + QPoint(g.far_x, g.far_y)) / 2;
            const QPoint way = crossing_direction(g);
            ASSERT_EQ(way.manhattanLength(), 1);
            EXPECT_TRUE(crosses_gate(g, middle + 3 * way, middle - 3 * way)) << angle << " " << starboard;
            EXPECT_FALSE(crosses_gate(g, middle - 3 * way, middle + 3 * way)) << angle << " " << starboard;
        }
}

TEST(TrimCue, good_within_5_percent_of_the_best_fair_within_20_and_poor_in_the_no_go_zone)
{
    struct {
        double speed, best;
        t_trim_cue cue;
    } cases[] = {
        {10, 10, t_trim_cue::good},  {9.5, 10, t_trim_cue::good}, {9.49, 10, t_trim_cue::fair},
        {8, 10, t_trim_cue::fair},   {7.99, 10, t_trim_cue::poor}, {11, 10, t_trim_cue::good},
        {0, 0, t_trim_cue::poor},    {2, 0, t_trim_cue::poor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trim_cue(c.speed, c.best), c.cue) << c.speed << " of " << c.best;
}

class SailingAids : public form_fixture {
protected:
    void SetUp() override
    {
        write_file(settings_file_name, "[Params]\nMode=0\nDifficulty=1\nCurrent Level=62\nSound Effects=0\n");
    }
    t_sailing_aids& aids() { return *game().aids; }
    QImage on_screen(t_paint_box& box)
    {
        return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // What the window's own store of pixels holds there, painted step by step as the screen is.
    QImage in_store(t_paint_box& box)
    {
        QCoreApplication::processEvents();
        const QPoint at = box.mapTo(form.get(), QPoint(0, 0));
        return form->screen()->grabWindow(form->winId(), at.x(), at.y(), box.width(), box.height())
            .toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int pixels_apart(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int apart = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                apart += std::abs(qRed(p) - qRed(q)) > 8 || std::abs(qGreen(p) - qGreen(q)) > 8
                         || std::abs(qBlue(p) - qBlue(q)) > 8;
            }
        return apart;
    }
    int marks(t_aid_mark::t_kind kind, bool waking = false)
    {
        int n = 0;
        for (const t_aid_mark& m : aids().water_marks())
            n += m.kind == kind && m.waking == waking;
        return n;
    }
};

TEST_F(SailingAids, are_off_until_turned_on_and_the_choice_is_kept)
{
    start_game();
    EXPECT_FALSE(aids().on());
    EXPECT_FALSE(form->menus.SailingAidsItm->isChecked());
    form->menus.SailingAidsItm->trigger();
    EXPECT_TRUE(aids().on());
    EXPECT_TRUE(t_ini_file(program_dir() + settings_file_name).read_bool("Params", "SailingAids", false));
    quit_game();
    start_game();
    EXPECT_TRUE(aids().on());
    EXPECT_TRUE(form->menus.SailingAidsItm->isChecked());
}

TEST_F(SailingAids, are_painted_over_the_pictures_never_into_them)
{
    start_game();
    t_paint_box& water = *controls().WaterPaintBox;
    t_paint_box& panel = *controls().InstrPanelPaintBox;
    form->NewGameClick();
    int after_gun = 0;
    ASSERT_TRUE(sail_until([&] { return game().race.cannon_fired && ++after_gun == 40; }, 2000));

    const QImage water_off = water.image().copy(), panel_off = panel.image().copy();
    const QImage shown_off = on_screen(water);
    form->SailingAidsItmClick();
    QCoreApplication::processEvents();
    EXPECT_EQ(water.image(), water_off) << "the water's own picture is untouched";
    EXPECT_EQ(panel.image(), panel_off) << "and the sail diagram's";
    const QImage shown_on = on_screen(water);
    EXPECT_NE(shown_on, shown_off);
    // Around the boat, the no-go wedge.
    const QPoint boat(round_half_even(game().race.boat.x), round_half_even(game().race.boat.y));
    const QPoint to_wind = boat + QPoint(std::lround(sin_degrees(game().race.wind_dir) * 25),
                                         -std::lround(std::cos(game().race.wind_dir * deg_to_rad) * 25));
    EXPECT_NE(shown_on.pixel(to_wind * water.devicePixelRatioF()), shown_off.pixel(to_wind * water.devicePixelRatioF()));

    // Sailing on, the marks are painted again where they were and where they are: what the
    // screen shows is what a whole repaint would show.
    in_store(water);
    game().race.boat.x -= 150; // the wedge far from where it was painted
    after_gun = 0;
    ASSERT_TRUE(sail_until([&] { return ++after_gun == 40; }, 100));
    const QImage step_by_step = in_store(water);
    ASSERT_FALSE(step_by_step.isNull());
    // Smoothed edges painted in parts may differ in their last bit of shading, no more.
    EXPECT_EQ(pixels_apart(step_by_step, on_screen(water)), 0) << "a mark left behind, or one not drawn";

    form->SailingAidsItmClick();
    // No ghost sails in the Arcade Game: without the aids the screen is the water's own image.
    EXPECT_EQ(in_store(water), water.image().convertToFormat(QImage::Format_RGB32))
        << "off leaves exactly the picture without them";
}

TEST_F(SailingAids, show_the_reach_of_every_mine_in_sight_and_wake_rings_only_round_sleeping_smart_mines)
{
    start_game();
    form->SailingAidsItmClick();
    form->NewGameClick();
    const t_race& race = game().race;
    int in_play = 0, smart_asleep = 0;
    for (int kind = 0; kind < mine_kinds; ++kind)
        for (int i = 0; i < race.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& m = race.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            in_play += !m.gone;
            smart_asleep += !m.gone && kind >= 2 && std::hypot(race.boat.x - m.x, race.boat.y - m.y) >= (kind == 2 ? 80 : 120);
        }
    ASSERT_GT(smart_asleep, 0) << "level 62 has smart-mines";
    EXPECT_EQ(marks(t_aid_mark::t_kind::mine_reach), in_play);
    EXPECT_EQ(marks(t_aid_mark::t_kind::mine_reach, true), smart_asleep);
    EXPECT_EQ(marks(t_aid_mark::t_kind::gate_arrow), 2) << "the next gate line and the one after";

    form->StopItmClick();
    form->RacingItmClick();
    form->NewGameClick();
    EXPECT_EQ(marks(t_aid_mark::t_kind::mine_reach), 0) << "the Racing Simulation's mines lie hidden";
}

TEST_F(SailingAids, the_trim_cue_turns_good_at_the_best_trim_and_poor_with_the_sails_let_go)
{
    start_game();
    form->SailingAidsItmClick();
    form->NewGameClick();
    t_race& race = game().race;
    t_wind& wind = race.wind;
    wind.last_shift_time = wind.last_shift_change_time = wind.next_gust_time = 1'000'000'000'000;
    race.wind_speed = 12;
    race.wind_dir = 0;
    race.mine_count = {};
    race.boat.x = 300;
    race.boat.y = 300;
    race.boat.heading = race.boat.commanded_course = 90; // a beam reach across the wind
    auto sail = [&](std::int32_t boom, std::int32_t jib) {
        race.boat.boom = boom;
        race.boat.jib = jib;
        for (int tick = 0; tick < 60; ++tick) {
            race.boat.x = 300; // held in the middle of the water: only the speed matters
            form->session().MainTimerTimer();
            clock.advance(250);
        }
    };
    sail(best_boom(90), best_jib(90));
    EXPECT_EQ(aids().cue(), t_trim_cue::good);
    EXPECT_EQ(aids().best_trim_text(), QStringLiteral("Best trim at 90° off the wind: boom %1, jib %2").arg(best_boom(90)).arg(best_jib(90)));
    EXPECT_EQ(controls().InstrPanelPaintBox->toolTip(), aids().best_trim_text());
    sail(90, 90); // let go: the sails flap
    EXPECT_EQ(aids().cue(), t_trim_cue::poor);
}

TEST_F(SailingAids, are_named_once_in_the_first_race_of_level_1_while_they_are_off)
{
    write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=1\nSound Effects=0\n");
    start_game();
    const QString tip = QStringLiteral("Tip: Mode > Sailing Aids");
    form->NewGameClick();
    EXPECT_EQ(game().instr_panel->message(3), tip);
    form->StopItmClick();
    form->NewGameClick();
    EXPECT_NE(game().instr_panel->message(3), tip) << "once is enough";

    form->StopItmClick();
    quit_game();
    write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=1\nSound Effects=0\nSailingAids=1\n");
    start_game();
    form->NewGameClick();
    EXPECT_NE(game().instr_panel->message(3), tip) << "not to a player who has them on";
}

class GapToBestRun : public form_fixture {
protected:
    void SetUp() override
    {
        write_file(settings_file_name, "[Params]\nMode=1\nDifficulty=0\nCurrent Level=5\nSound Effects=0\nSailingAids=1\n");
    }
};

TEST_F(GapToBestRun, is_said_at_each_mark_against_when_the_best_run_passed_it)
{
    start_game();
    // Each race sailed by the autopilot, which leaves the boat idle for `idle_ticks` after the
    // gun; when each gate was passed, in seconds from the gun, by the game's own clock, and
    // what line 2 said in the two seconds after.
    struct t_gate_seen {
        double seconds;
        QStringList said;
    };
    auto sail = [&](int idle_ticks) {
        std::vector<t_gate_seen> gates;
        std::int64_t gun_ms = -1;
        std::int32_t passed = 0;
        t_autopilot pilot(game().race);
        pilot.reset();
        form->NewGameClick();
        EXPECT_TRUE(run_until([&] {
            if (gun_ms < 0 && game().race.clock_seconds == 0)
                gun_ms = clock.tick_count();
            if (game().race.gates_passed != passed) {
                passed = game().race.gates_passed;
                gates.push_back({double(clock.tick_count() - gun_ms) / 1000, {}});
            }
            const QString said = game().instr_panel->message(2);
            if (!gates.empty() && clock.tick_count() - gun_ms < gates.back().seconds * 1000 + 2000
                && !gates.back().said.contains(said))
                gates.back().said << said;
            return form->menu() == form->menus.MainMenu;
        }, 200000, [&] {
            if (gun_ms < 0 || clock.tick_count() - gun_ms >= idle_ticks * 250)
                form->session().apply_helm(pilot.steer());
        }));
        return gates;
    };
    ui.names = {QStringLiteral("Ann"), QStringLiteral("Ann")};
    const std::vector<t_gate_seen> best = sail(0);
    ASSERT_FALSE(game().records.ghosts[0][4].empty()) << "course 5 has a best run";
    const std::vector<t_gate_seen> now = sail(40);
    ASSERT_EQ(now.size(), best.size());
    ASSERT_GE(best.size(), 3u) << "the start and a mark, then the finish";
    // The finish ends the race before the next second: only the gates before it are said.
    for (std::size_t i = 0; i + 1 < best.size(); ++i) {
        const double behind = now[i].seconds - best[i].seconds;
        ASSERT_GT(behind, 5) << "gate " << i << ": ten seconds idle at the start cost time";
        const QString said = now[i].said.filter(QStringLiteral("the best run")).value(0);
        ASSERT_TRUE(said.endsWith(QStringLiteral(" s behind the best run"))) << said.toStdString();
        // Both tracks are kept a point a second: each crossing is found between two.
        EXPECT_NEAR(said.section(' ', 0, 0).toDouble(), behind, 0.5) << "gate " << i;
    }

    // Sailed again as the best run sailed it: level at every gate.
    ui.names = {QStringLiteral("Ann")};
    for (const t_gate_seen& gate : sail(0)) {
        const QStringList said = gate.said.filter(QStringLiteral("the best run"));
        if (!said.isEmpty()) {
            EXPECT_EQ(said, QStringList{"Level with the best run"});
        }
    }
}

} // namespace

TEST_F(SailingAids, leave_the_water_with_the_boat_when_the_game_stops)
{
    start_game();
    form->SailingAidsItmClick();
    form->NewGameClick();
    int after_gun = 0;
    ASSERT_TRUE(sail_until([&] { return game().race.cannon_fired && ++after_gun == 40; }, 2000));
    t_paint_box& water = *controls().WaterPaintBox;
    ASSERT_NE(in_store(water), water.image().convertToFormat(QImage::Format_RGB32)) << "the aids are on the water";
    form->StopItmClick();
    // No boat, so no wedge and no mine's reach: only the way round the course's first gates.
    const std::vector<t_aid_mark> marks = aids().water_marks();
    EXPECT_FALSE(marks.empty());
    for (const t_aid_mark& m : marks)
        EXPECT_EQ(m.kind, t_aid_mark::t_kind::gate_arrow);
    const QImage shown = in_store(water);
    EXPECT_EQ(pixels_apart(shown, on_screen(water)), 0) << "a wedge or mine ring left where the race ended";
}
