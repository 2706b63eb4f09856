/* course_test.cpp: laying out gates, the crossing test, the course check and the levels. */
#include "model/course.h"
#include "model/levels.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/game/courses.h"
#include "support/form_fixture.h"
#include "support/race_fixture.h"
#include "view/water.h"

#include <QLabel>

namespace {

// A course file of 70 records: record k is "k buoys" deep enough to tell them apart.
std::string numbered_courses()
{
    std::string text;
    for (int k = 1; k <= 70; ++k)
        text += "course " + std::to_string(k) + "\n2\n" + std::to_string(k) + " 10 1 0\n50 70 0 1\n1\n0\n1\n";
    return text;
}

class Course : public ::testing::Test, protected race_fixture {
protected:
    const t_course_image courses = read_course_image(numbered_courses());

    const t_gate& gate(int i) { return race.gates[static_cast<std::size_t>(i)]; }
    // A one-gate-line course: the gate under test is the next one.
    void only_gate(std::int32_t x_pct, std::int32_t y_pct, std::int32_t angle, bool starboard)
    {
        race.leg_count = 1;
        race.gates_passed = 0;
        set_buoy_data(race, 0, x_pct, y_pct, angle, starboard);
    }
};

TEST_F(Course, levels_0_and_1_sail_the_first_record_and_70_the_last)
{
    for (auto [level, x] : {std::pair{0, 8}, {1, 8}, {2, 16}, {70, 560}}) {
        load_course(race, courses, level);
        EXPECT_EQ(race.leg_count, 1);
        EXPECT_EQ(gate(0).x, x) << level; // x_pct of record k is k, on 800 pixels
        EXPECT_EQ(gate(1).x, 400);
    }
}

TEST_F(Course, places_buoys_and_their_lines_in_pixels_of_the_water)
{
    struct {
        int x_pct, y_pct, angle;
        bool starboard;
        t_gate expected;
    } cases[] = {
        {25, 25, 90, true, {200, 300, 231, 306, 206, 300, 256, 300, 90, true}},
        {25, 25, 90, false, {200, 300, 231, 294, 206, 300, 256, 300, 90, false}},
        {25, 25, 0, true, {200, 300, 206, 269, 200, 294, 200, 244, 0, true}},
        {25, 25, 180, true, {200, 300, 194, 331, 200, 306, 200, 356, 180, true}},
        {25, 25, 270, true, {200, 300, 169, 294, 194, 300, 144, 300, 270, true}},
        {0, 0, 0, false, {0, 400, -6, 369, 0, 394, 0, 344, 0, false}},
        {100, 100, 0, false, {800, 0, 794, -31, 800, -6, 800, -56, 0, false}},
    };
    for (const auto& c : cases) {
        set_buoy_data(race, 3, c.x_pct, c.y_pct, c.angle, c.starboard);
        const t_gate& g = gate(3);
        const t_gate& e = c.expected;
        EXPECT_EQ(QPoint(g.x, g.y), QPoint(e.x, e.y)) << c.angle;
        EXPECT_EQ(QPoint(g.near_x, g.near_y), QPoint(e.near_x, e.near_y)) << c.angle;
        EXPECT_EQ(QPoint(g.far_x, g.far_y), QPoint(e.far_x, e.far_y)) << c.angle;
        EXPECT_EQ(QPoint(g.bend_x, g.bend_y), QPoint(e.bend_x, e.bend_y)) << c.angle << c.starboard;
        EXPECT_EQ(g.angle, c.angle);
        EXPECT_EQ(g.starboard, c.starboard);
    }
}

TEST_F(Course, a_gate_counts_only_when_crossed_the_right_way_beside_its_buoy)
{
    // Buoy at (200, 300) with a line 56 pixels long; each row steps over it once each way.
    struct {
        int angle;
        bool starboard;
        QPoint before, after; // the right way
        QPoint beyond_before, beyond_after; // the same step past the far end
    } cases[] = {
        {0, true, {199, 270}, {201, 270}, {199, 240}, {201, 240}},
        {0, false, {201, 270}, {199, 270}, {201, 240}, {199, 240}},
        {90, true, {230, 299}, {230, 301}, {260, 299}, {260, 301}},
        {90, false, {230, 301}, {230, 299}, {260, 301}, {260, 299}},
        {180, true, {201, 330}, {199, 330}, {201, 360}, {199, 360}},
        {180, false, {199, 330}, {201, 330}, {199, 360}, {201, 360}},
        {270, true, {170, 301}, {170, 299}, {140, 301}, {140, 299}},
        {270, false, {170, 299}, {170, 301}, {140, 299}, {140, 301}},
    };
    for (const auto& c : cases) {
        only_gate(25, 25, c.angle, c.starboard);
        now += (5000);
        EXPECT_FALSE(rounded(race, c.before, c.after, now)) << c.angle << c.starboard << " backwards";
        EXPECT_FALSE(rounded(race, c.beyond_after, c.beyond_before, now)) << c.angle << " beyond the end";
        EXPECT_TRUE(rounded(race, c.after, c.before, now)) << c.angle << c.starboard;
    }
    // Starting on the line counts; the band starts at the buoy's centre, not the line's near end.
    only_gate(25, 25, 0, true);
    now += (5000);
    EXPECT_TRUE(rounded(race, {201, 299}, {200, 299}, now));
}

TEST_F(Course, no_two_gates_pass_within_two_seconds)
{
    only_gate(25, 25, 90, true);
    now += (5000);
    ASSERT_TRUE(rounded(race, {230, 301}, {230, 299}, now));
    now += (1999);
    EXPECT_FALSE(rounded(race, {230, 301}, {230, 299}, now));
    now += (1);
    EXPECT_TRUE(rounded(race, {230, 301}, {230, 299}, now));
    race.gates_passed = 2; // past the finish nothing counts
    now += (5000);
    EXPECT_FALSE(rounded(race, {230, 301}, {230, 299}, now));
}

TEST_F(Course, the_course_check_tells_each_gate_and_ends_the_race_off_the_water)
{
    race.current_level = 1;
    lay_out_course(race, courses);
    race.leg_count = 3;
    set_buoy_data(race, 0, 25, 25, 90, false); // start: crossed moving up
    set_buoy_data(race, 1, 50, 50, 90, false);
    set_buoy_data(race, 2, 50, 75, 90, false);
    set_buoy_data(race, 3, 75, 90, 90, false);
    auto cross = [&](int g) {
        now += (3000);
        const t_gate& at = gate(g);
        events.clear();
        check_pos(race, at.x + 30, at.y - 1, at.x + 30, at.y + 1, now, events);
        return message(1);
    };
    EXPECT_EQ(cross(0), "Jumped start! Wait for cannon.");
    EXPECT_EQ(race.gates_passed, 0);
    race.cannon_fired = true;
    EXPECT_EQ(cross(0), "Good start!");
    EXPECT_EQ(cross(1), "Leg 1 completed.");
    EXPECT_EQ(cross(2), "Leg 2 completed.");
    EXPECT_EQ(cross(3), "Finish line crossed!");
    EXPECT_EQ(race.gates_passed, 4);
    EXPECT_TRUE(race.racing);

    events.clear();
    check_pos(race, 800, 400, 799, 399, now, events); // on the edge is still in
    EXPECT_TRUE(race.racing);
    check_pos(race, 800.01, 200, 799, 200, now, events);
    EXPECT_FALSE(race.racing);
    EXPECT_EQ(message(1), "Out of bounds!");
    EXPECT_EQ(sounds(), std::vector<std::string>{"oooh"});
}

TEST_F(Course, buoys_are_hit_within_their_radius_and_six_but_the_finish_only_if_used_before)
{
    race.current_level = 1;
    lay_out_course(race, courses);
    EXPECT_EQ(race.buoy_radius, 4);
    t_boat& boat = race.boat;
    boat.x = gate(1).x + 9.9; // the finish buoy, serving no earlier gate
    boat.y = gate(1).y;
    buoys_hit_test(race, events);
    EXPECT_EQ(ends(), 0);
    boat.x = gate(0).x + 9.9;
    boat.y = gate(0).y;
    buoys_hit_test(race, events);
    EXPECT_EQ(ends(), 1);
    EXPECT_EQ(message(1), "Your boat has hit a buoy!");
    race.racing = true;
    boat.x = gate(0).x + 10;
    buoys_hit_test(race, events);
    EXPECT_EQ(ends(), 1);
}

TEST_F(Course, start_position_length_and_outer_distance)
{
    race.current_level = 3;
    lay_out_course(race, courses);
    double x = 0, y = 0;
    get_start_pos(race, x, y);
    EXPECT_EQ(x, 24 + 20);
    EXPECT_EQ(y, 395);
    EXPECT_NEAR(get_tot_dist(race), std::hypot(400 - 24, 120 - 360), 1e-9);
    EXPECT_EQ(get_outer_dist(race), 56);
}

TEST_F(Course, finish_is_written_away_from_its_line)
{
    struct {
        int angle;
        QPoint expected;
    } cases[] = {{90, {200 - 75, 300 - 12}}, {270, {215, 288}}, {180, {168, 255}}, {0, {168, 315}}};
    for (const auto& c : cases) {
        set_buoy_data(race, 0, 25, 25, c.angle, true);
        EXPECT_EQ(finish_label_position(gate(0)), c.expected) << c.angle;
    }
}

TEST(Levels, titles_and_the_hazards_each_level_brings)
{
    EXPECT_EQ(level_title(1), "1. First time out in the dinghy.");
    EXPECT_EQ(level_title(4), "4. What? Go *into* the wind?");
    EXPECT_EQ(level_title(70), "70. Olympic glory, here we come!");
    EXPECT_EQ(level_title(0), "");
    EXPECT_EQ(level_title(71), "");

    t_race race;
    struct {
        int level;
        std::array<std::int32_t, 7> flotsam;
        std::array<std::int32_t, 4> mines;
    } rows[] = {
        {1, {2, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0}},       {9, {10, 0, 0, 0, 0, 0, 0}, {5, 0, 0, 0}},
        {10, {10, 1, 0, 0, 0, 0, 0}, {6, 0, 0, 0}},     {19, {10, 10, 0, 0, 0, 0, 0}, {10, 0, 0, 0}},
        {20, {10, 10, 1, 0, 0, 0, 0}, {10, 1, 0, 0}},   {39, {10, 10, 10, 10, 0, 0, 0}, {10, 10, 0, 0}},
        {40, {10, 10, 10, 10, 1, 0, 0}, {10, 10, 1, 0}}, {60, {10, 10, 10, 10, 10, 10, 1}, {10, 10, 10, 1}},
        {70, {10, 10, 10, 10, 10, 10, 10}, {10, 10, 10, 6}},
    };
    for (const auto& r : rows) {
        EXPECT_TRUE(set_flotsam_counts(race.flotsam_count, r.level));
        EXPECT_TRUE(set_mine_counts(race.mine_count, r.level));
        EXPECT_EQ(race.flotsam_count, r.flotsam) << r.level;
        EXPECT_EQ(race.mine_count, r.mines) << r.level;
    }
    EXPECT_FALSE(set_flotsam_counts(race.flotsam_count, 71));
    EXPECT_FALSE(set_mine_counts(race.mine_count, 71));
    EXPECT_EQ(race.mine_count, rows[8].mines); // left as they were
}

class CourseOnWater : public form_fixture {};

TEST_F(CourseOnWater, gate_lines_change_colour_as_the_gates_are_passed)
{
    start_game();
    t_game& g = game();
    g.race.leg_count = 3;
    g.race.buoy_radius = 5;
    for (int i = 0; i <= 3; ++i)
        set_buoy_data(g.race, i, 20 + 20 * i, 30, 90, true);
    // A point on the straight far part of each line, clear of any kink.
    auto line_colour = [&](int i) {
        const t_gate& gt = g.race.gates[static_cast<std::size_t>(i)];
        return QColor(controls().WaterPaintBox->image().pixel(gt.far_x - 3, gt.far_y)).name();
    };
    const QString aqua = colour::aqua.name(), teal = colour::teal.name(), silver = colour::silver.name(),
                  navy = colour::navy.name(), red = colour::red.name();
    const std::vector<std::vector<QString>> expected = {
        {teal, silver, aqua, aqua}, // at the start: start line, first mark
        {aqua, navy, silver, aqua}, // after the start
        {aqua, aqua, navy, red},    // after leg 1
        {aqua, aqua, aqua, red},    // after leg 2: the finish is next
        {aqua, aqua, aqua, aqua},   // finished
    };
    for (int passed = 0; passed <= 4; ++passed) {
        g.race.gates_passed = passed;
        controls().WaterPaintBox->repaint_now();
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(line_colour(i), expected[static_cast<std::size_t>(passed)][static_cast<std::size_t>(i)])
                << "gates passed " << passed << ", gate " << i;
    }
}
}

namespace {

class CourseFileAtStart : public form_fixture {};

TEST_F(CourseFileAtStart, a_corrupt_or_missing_course_file_ends_the_game_before_it_starts)
{
    struct {
        const char* name;
        QByteArray bytes; // empty: no file at all
        int exit_code;
        QString message;
    } cases[] = {
        {"one value changed", QByteArray(), 0, QStringLiteral("Corrupt file: courses.dat  Game unplayable.")},
        {"junk", QByteArray("\x01\xff junk \n\n"), 0, QStringLiteral("Corrupt file: courses.dat  Game unplayable.")},
        {"missing", QByteArray(), 1, QString()},
    };
    QFile shipped(QStringLiteral(BRENMARL_BIN_DIR) + "courses.dat");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray changed = shipped.readAll();
    changed.replace("\n5\n", "\n6\n"); // some counts differ: the sum no longer matches
    cases[0].bytes = changed;
    cases[2].message = QStringLiteral("Unable to read the course file %1  Game unplayable.").arg(program_dir() + "courses.dat");

    for (const auto& c : cases) {
        ui.messages.clear();
        QFile::remove(program_dir() + "courses.dat");
        if (!c.bytes.isEmpty())
            write_file(QStringLiteral("courses.dat"), c.bytes);
        t_services services{clock, random, player, ui};
        try {
            TMainForm never(services, program_dir());
            ADD_FAILURE() << c.name << ": the game started";
        } catch (const t_game_ends& end) {
            EXPECT_EQ(end.exit_code, c.exit_code) << c.name;
        }
        EXPECT_EQ(ui.messages, QStringList{c.message}) << c.name;
        EXPECT_EQ(ui.about_shown, 0) << c.name;
        EXPECT_FALSE(QFile::exists(program_dir() + "Marlo.ini")) << c.name << ": nothing is saved";
    }
}
}
