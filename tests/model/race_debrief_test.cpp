/* race_debrief_test.cpp: the race debrief's legs, turns, marks and comparisons on scripted
   tracks whose answers are worked out by hand, and on the autopilot's own race. */
#include "model/course.h"
#include "model/course_sailing.h"
#include "model/race.h"
#include "model/race_debrief.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// One leg up the water: the start buoy at (400, 400), the mark 300 pixels straight above it.
t_race one_leg_course()
{
    t_race course;
    course.water = QSize(800, 500); // a zone of 40 pixels
    course.leg_count = 1;
    course.gates[0].x = 400;
    course.gates[0].y = 400;
    course.gates[1].x = 400;
    course.gates[1].y = 100;
    return course;
}

// Straight from buoy to mark at 4 knots (0.3 pixels a tick), on past it for 200 ticks.
std::vector<t_race_sample> straight_track(double pixels_per_tick = 0.3, double knots = 4)
{
    std::vector<t_race_sample> samples;
    const int ticks = static_cast<int>(std::lround(300 / pixels_per_tick));
    for (int k = 0; k <= ticks + 200; ++k)
        samples.push_back({400, 400 - pixels_per_tick * k, knots, 0, 90, k < ticks ? 1 : 2, k * tick_seconds});
    return samples;
}

// 75 ticks north-east, 150 north-west, 75 north-east, a pixel each way a tick: the mark
// reached after two turns and 300 diagonal steps.
std::vector<t_race_sample> zigzag_track(int wind_dir)
{
    std::vector<t_race_sample> samples;
    double x = 400, y = 400;
    samples.push_back({x, y, 5, 45, wind_dir, 1, 0});
    for (int k = 1; k <= 300; ++k) {
        const int heading = k <= 75 || k > 225 ? 45 : 315;
        x += heading == 45 ? 1 : -1;
        y -= 1;
        samples.push_back({x, y, 5, heading, wind_dir, k < 300 ? 1 : 2, k * tick_seconds});
    }
    return samples;
}

TEST(RaceDebrief, a_straight_leg_at_constant_speed_is_sailed_as_the_crow_flies)
{
    const t_debrief d = debrief_race(one_leg_course(), straight_track());
    ASSERT_EQ(d.legs.size(), 1u);
    const t_leg_debrief& leg = d.legs[0];
    EXPECT_TRUE(leg.finished);
    EXPECT_DOUBLE_EQ(leg.seconds, 250);
    EXPECT_NEAR(leg.sailed, 300, 1e-6);
    EXPECT_DOUBLE_EQ(leg.straight, 300);
    EXPECT_NEAR(leg.distance_ratio(), 1.0, 1e-9);
    EXPECT_NEAR(leg.mean_speed, 4, 1e-12);
    EXPECT_EQ(leg.tacks, 0);
    EXPECT_EQ(leg.gybes, 0);
    ASSERT_EQ(leg.boards.size(), 1u);
    EXPECT_NEAR(leg.boards[0].made_good, 300, 1e-6);
    // In at 260 pixels sailed (tick 867); the mark is the finish, so out at the finish (tick 1000).
    EXPECT_DOUBLE_EQ(leg.zone_seconds, (1000 - 867) * tick_seconds);
    EXPECT_EQ(d.leg_starts, std::vector<std::size_t>{0});
    ASSERT_EQ(d.vmg.size(), d.speed.size());
    for (std::size_t k = 0; k < 1000; ++k)
        ASSERT_NEAR(d.vmg[k], 4, 1e-9) << "heading straight at the mark, tick " << k;
}

// The boat sails on for 50 s after the finish, as it does while the race winds down: the
// curves and the track end where the race did, made good still towards the finish buoy.
TEST(RaceDebrief, the_curves_and_the_track_end_at_the_finish)
{
    t_race course = one_leg_course();
    // Its buoy a little beyond where the boat crosses the line, so made good never comes to 0.
    course.gates[1].x = 410;
    course.gates[1].y = 50;
    const std::vector<t_race_sample> samples = straight_track();
    constexpr std::size_t finish = 1000;
    ASSERT_EQ(samples[finish].gates_passed, 2);
    ASSERT_EQ(samples[finish - 1].gates_passed, 1);

    const std::vector<t_race_sample> raced = samples_to_finish(course, samples);
    ASSERT_EQ(raced.size(), finish + 1);
    EXPECT_EQ(raced.back().y, samples[finish].y);

    const t_debrief d = debrief_race(course, samples);
    ASSERT_EQ(d.speed.size(), finish + 1);
    ASSERT_EQ(d.vmg.size(), finish + 1);
    for (std::size_t k = 0; k <= finish; ++k)
        ASSERT_GT(d.vmg[k], 3.5) << "heading nearly at the finish buoy, tick " << k;
    EXPECT_DOUBLE_EQ(d.legs.at(0).seconds, 250);

    // A race that never got to the finish is kept whole.
    const std::vector<t_race_sample> short_of_it(samples.begin(), samples.begin() + 900);
    EXPECT_EQ(samples_to_finish(course, short_of_it).size(), 900u);
    EXPECT_EQ(debrief_race(course, short_of_it).vmg.size(), 900u);
}

// The zone is left 40 pixels past the mark (tick 1134), well into the next leg, when there is
// one; a finish ends it, though the boat sails on through the zone after.
TEST(RaceDebrief, a_marks_zone_runs_until_it_is_left_rounded_or_to_the_finish)
{
    const struct {
        int leg_count;
        std::size_t zone_end;
    } cases[] = {{1, 1000}, {2, 1134}};
    for (const auto& c : cases) {
        t_race course = one_leg_course();
        course.leg_count = c.leg_count;
        course.gates[2].x = 100;
        course.gates[2].y = 100;
        const t_debrief d = debrief_race(course, straight_track());
        const t_leg_debrief& leg = d.legs.at(0);
        EXPECT_EQ(leg.zone_first, 867u) << c.leg_count << " legs";
        EXPECT_EQ(leg.zone_end, c.zone_end) << c.leg_count << " legs";
        EXPECT_DOUBLE_EQ(leg.zone_seconds, static_cast<double>(c.zone_end - 867) * tick_seconds);
    }
}

TEST(RaceDebrief, a_change_of_side_is_a_tack_head_to_wind_and_a_gybe_before_it)
{
    const struct {
        int wind_dir;
        int tacks, gybes;
    } cases[] = {{0, 2, 0}, {180, 0, 2}};
    for (const auto& c : cases) {
        const t_debrief d = debrief_race(one_leg_course(), zigzag_track(c.wind_dir));
        ASSERT_EQ(d.legs.size(), 1u);
        const t_leg_debrief& leg = d.legs[0];
        EXPECT_EQ(leg.tacks, c.tacks) << "wind from " << c.wind_dir;
        EXPECT_EQ(leg.gybes, c.gybes) << "wind from " << c.wind_dir;
        EXPECT_NEAR(leg.distance_ratio(), std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(leg.further_percent(), 41.42, 0.01);
        EXPECT_DOUBLE_EQ(leg.seconds, 75);
        ASSERT_EQ(leg.boards.size(), 3u);
        EXPECT_DOUBLE_EQ(leg.boards[1].seconds, 150 * tick_seconds);
        // At the start buoy, 45 degrees off the line to the mark: speed times cos 45.
        EXPECT_NEAR(d.vmg[0], 5 / std::sqrt(2.0), 1e-9);
    }
}

TEST(RaceDebrief, a_turn_through_head_to_wind_is_one_tack_not_two)
{
    // The bow swings 40 -> 0 -> 320: on neither side while head to wind.
    std::vector<t_race_sample> samples;
    for (int heading : {40, 20, 0, 340, 320})
        samples.push_back({400, 400 - samples.size() * 1.0, 3, heading, 0, 1, 0});
    const t_debrief d = debrief_race(one_leg_course(), samples);
    ASSERT_EQ(d.legs.size(), 1u);
    EXPECT_EQ(d.legs[0].tacks, 1);
    EXPECT_FALSE(d.legs[0].finished);
}

TEST(RaceDebrief, each_leg_is_compared_in_a_sentence)
{
    std::vector<t_race_sample> unfinished = zigzag_track(0);
    unfinished.resize(100);
    const auto quick_straight = straight_track(2.5, 30); // 30 s for the leg
    const struct {
        std::vector<t_race_sample> mine, other;
        const char* name;
        const char* sentence;
    } cases[] = {
        // Boards lose 12.6, 24.4 and 8.0 s against 0.1 s a pixel made good.
        {zigzag_track(0), quick_straight, "the autopilot",
         "Leg 1: 45 s behind the autopilot; you sailed 41 % further, mostly on your second board."},
        {quick_straight, zigzag_track(0), "your best run", "Leg 1: 45 s ahead of your best run; you sailed 29 % less."},
        {zigzag_track(0), zigzag_track(180), "your best run", "Leg 1: level with your best run; you sailed as far."},
        {unfinished, quick_straight, "the autopilot", "Leg 1: not finished."},
        {quick_straight, unfinished, "the autopilot", "Leg 1: the autopilot did not finish it."},
    };
    const t_race course = one_leg_course();
    for (const auto& c : cases) {
        const auto compared = compare_legs(debrief_race(course, c.mine), debrief_race(course, c.other),
                                           QString::fromLatin1(c.name));
        ASSERT_EQ(compared.size(), 1u);
        EXPECT_EQ(compared[0].sentence.toStdString(), c.sentence);
    }
    const auto behind = compare_legs(debrief_race(course, zigzag_track(0)), debrief_race(course, quick_straight),
                                     QStringLiteral("the autopilot"));
    EXPECT_DOUBLE_EQ(behind[0].seconds_behind, 45);
    EXPECT_NEAR(behind[0].further, 300 * std::sqrt(2.0) - 300, 1e-6);
    EXPECT_EQ(behind[0].costliest_board, 1);
}

TEST(RaceDebrief, the_autopilots_samples_run_from_the_gun_to_the_finish)
{
    QFile file(QStringLiteral(BRENMARL_DATA_DIR) + "courses.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    const t_course_image image =
        read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    t_sailing sailing;
    sailing.image = &image;
    sailing.level = 3;
    sailing.water = small_water;
    sailing.seed = 7;
    const t_sailed sailed = sail_course(sailing);
    ASSERT_TRUE(sailed.finished());
    const std::vector<t_race_sample> samples = autopilot_samples(sailing);

    t_race course;
    course.water = small_water;
    course.current_level = 3;
    lay_out_course(course, image);
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(samples.front().gates_passed, 0) << "the start line is crossed after the gun";
    EXPECT_EQ(samples.back().gates_passed, course.leg_count + 1);
    const t_debrief d = debrief_race(course, samples);
    ASSERT_EQ(static_cast<int>(d.legs.size()), course.leg_count);
    double seconds = 0;
    for (const t_leg_debrief& leg : d.legs) {
        EXPECT_TRUE(leg.finished);
        EXPECT_GE(leg.distance_ratio(), 0.9) << "leg " << leg.leg;
        seconds += leg.seconds;
    }
    EXPECT_DOUBLE_EQ(seconds, sailed.seconds) << "the legs add up to the race's time";

    // Kept only a place a second, as a best run is, the same race has the same legs: each
    // passed within the second it was, over about the same distance.
    std::vector<QPoint> each_second = {QPoint(static_cast<int>(std::lround(samples[0].x)), static_cast<int>(std::lround(samples[0].y)))};
    for (std::size_t k = 3; k < samples.size(); k += 4)
        each_second.emplace_back(static_cast<int>(std::lround(samples[k].x)), static_cast<int>(std::lround(samples[k].y)));
    each_second.emplace_back(static_cast<int>(std::lround(samples.back().x)), static_cast<int>(std::lround(samples.back().y)));
    const t_debrief run = debrief_race(course, samples_of_track(course, each_second));
    ASSERT_EQ(run.legs.size(), d.legs.size());
    for (std::size_t i = 0; i < d.legs.size(); ++i) {
        EXPECT_TRUE(run.legs[i].finished) << "leg " << i + 1;
        EXPECT_NEAR(run.legs[i].seconds, d.legs[i].seconds, 1.5) << "leg " << i + 1;
        EXPECT_NEAR(run.legs[i].sailed / d.legs[i].sailed, 1, 0.05) << "leg " << i + 1;
    }
}

} // namespace
