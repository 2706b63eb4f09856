/* course_plan_test.cpp: the player's courses written in the course file's format and read back
   by the game's own reader; what the format cannot hold is refused before it is written. */
#include "model/course_plan.h"
#include "records/player_courses.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds small course plans, writes them as the player's course file and reads them back, checking
// that what comes back equals what was saved. A plan is a title, a list of buoys and the gates as
// indexes into that list. The same limits are tried through courses_fault, save_player_courses and
// the readers, so that checking, writing and reading agree. Later tests damage the bytes, import
// them into a list of held courses and compare content keys, which leave the title out.
t_course_plan windward_leeward()
{
    return {"Windward-leeward, twice round", {{50, 10, 1, false}, {50, 85, 3, true}, {45, 20, 1, true}}, {0, 1, 2, 1, 0}};
}

// A plan of n buoys and g gates, every gate on the first buoy.
t_course_plan sized(int n, int g)
{
    // The buoys are all alike, which a plan allows. The record takes 3 + 4 * n + g bytes, so
    // sized(62, 4) fills 255 exactly and sized(62, 5) needs 256.
    t_course_plan plan{"sized", std::vector<t_course_buoy>(static_cast<std::size_t>(n)), {}};
    plan.gates.assign(static_cast<std::size_t>(g), 0);
    return plan;
}

TEST(PlayerCourses, written_atomically_and_read_back_by_the_game_reader)
{
    // The second plan holds the edges of the format: an empty title, coordinates of 0 and 100, and
    // only a start and a finish.
    const std::vector<t_course_plan> plans = {windward_leeward(), {"", {{10, 0, 0, false}, {100, 100, 2, true}}, {0, 1}}};
    QTemporaryDir dir;
    const QString path = dir.filePath(player_courses_file_name);
    ASSERT_TRUE(save_player_courses(path, plans));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    const t_player_courses read = read_player_courses(bytes);
    EXPECT_EQ(read.fault, "");
    EXPECT_EQ(read.plans, plans);
    // The very reader of courses.dat, records and bytes as the game sails them.
    const t_course_image image = read_course_image(bytes.toStdString(), 1);
    ASSERT_EQ(image.fault, "");
    EXPECT_EQ(image.records, 2);
    // Length 20 is 3 + 3 * 4 + 5. After the buoys come the 4 legs, then the gates 0, 1, 2, 1, 0,
    // each raised by one.
    const std::uint8_t first[] = {20, 3, 50, 10, 1, 0, 50, 85, 3, 1, 45, 20, 1, 1, 4, 1, 2, 3, 2, 1};
    EXPECT_TRUE(std::equal(std::begin(first), std::end(first), image.data.begin()));
    EXPECT_EQ(image.length, record_length(plans[0]) + record_length(plans[1]));
}

TEST(PlayerCourses, the_limits_of_the_format)
{
    struct {
        const char* name;
        t_course_plan plan;
        bool sound;
    } cases[] = {
        {"24 gates", sized(1, 24), true},
        {"25 gates", sized(1, 25), false},
        {"a record of 255 bytes", sized(62, 4), true},
        {"a record of 256 bytes", sized(62, 5), false},
        {"only a start", sized(1, 1), false},
        {"no buoy", {"none", {}, {0, 0}}, false},
        {"x at 100 %", {"", {{100, 0, 0, false}}, {0, 0}}, true},
        {"x past 100 %", {"", {{101, 0, 0, false}}, {0, 0}}, false},
        {"y below the water", {"", {{0, -1, 0, false}}, {0, 0}}, false},
        {"a line turned left", {"", {{0, 0, 3, false}}, {0, 0}}, true},
        {"a fifth direction", {"", {{0, 0, 4, false}}, {0, 0}}, false},
        {"a gate past the buoys", {"", {{0, 0, 0, false}}, {0, 1}}, false},
        {"a title of 100 characters", {std::string(100, 'a'), {{0, 0, 0, false}}, {0, 0}}, true},
        {"a title of 101 characters", {std::string(101, 'a'), {{0, 0, 0, false}}, {0, 0}}, false},
        {"a title over two lines", {"one\ntwo", {{0, 0, 0, false}}, {0, 0}}, false},
    };
    for (const auto& c : cases) {
        const std::vector<t_course_plan> one = {c.plan};
        EXPECT_EQ(courses_fault(one).isEmpty(), c.sound) << c.name;
        QTemporaryDir dir;
        // Saving must give the same verdict as courses_fault, with an unsound plan refused.
        EXPECT_EQ(save_player_courses(dir.filePath(QStringLiteral("c.dat")), one), c.sound) << c.name;
        if (c.sound) {
            EXPECT_EQ(read_player_courses(player_courses_bytes(one)).plans, one) << c.name;
            EXPECT_EQ(image_of(c.plan).fault, "") << c.name;
        }
    }
    // The whole file fits the game's course image.
    std::vector<t_course_plan> many(course_image_capacity / record_length(sized(62, 4)) + 1, sized(62, 4));
    // One record more than fits: with 3004 bytes, 3004 / 255 is 11, so the list begins with 12
    // records, 3060 bytes. Without the last it needs 2805.
    EXPECT_FALSE(courses_fault(many).isEmpty());
    many.pop_back();
    EXPECT_TRUE(courses_fault(many).isEmpty());
}

TEST(PlayerCourses, a_damaged_or_foreign_file_keeps_the_sound_courses_before_the_damage)
{
    const QByteArray good = player_courses_bytes({windward_leeward()});
    // The first three put one sound course before the damage, and that one is kept. The picture
    // needs its length of 11 given, since a QByteArray made from the literal alone would end at
    // the first zero byte. The last is one byte over the size limit.
    struct {
        const char* name;
        QByteArray bytes;
        int kept;
    } cases[] = {
        {"cut short", good + "Broken\n2\n50 10 1 0\n", 1},
        {"a word for a number", good + "x\n2\n50 ten 1 0\n50 80 1 0\n1\n0\n1\n", 1},
        {"a buoy off the water", good + "x\n1\n120 10 1 0\n1\n0\n0\n", 1},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), 0},
        {"huge", QByteArray(max_courses_file_bytes + 1, '1'), 0},
    };
    for (const auto& c : cases) {
        const t_player_courses read = read_player_courses(c.bytes);
        EXPECT_NE(read.fault, "") << c.name;
        EXPECT_EQ(read.plans.size(), static_cast<std::size_t>(c.kept)) << c.name;
    }
    // Blank lines alone are an empty list, not a damaged file.
    EXPECT_EQ(read_player_courses("\n \n").plans.size(), 0u);
    EXPECT_EQ(read_player_courses("\n \n").fault, "");
}

TEST(PlayerCourses, import_adds_only_courses_not_held_by_their_content)
{
    std::vector<t_course_plan> held = {windward_leeward()};
    t_course_plan renamed = windward_leeward();
    renamed.title = "the same water, another name";
    t_course_plan moved = windward_leeward();
    // A moved buoy makes another course, so this one is added, while the renamed plan counts as
    // already held.
    moved.buoys[1].x_pct = 60;
    const t_import result = import_courses(held, player_courses_bytes({renamed, moved}));
    EXPECT_EQ(result.fault, "");
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(result.already, 1);
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held[1], moved);

    // The 2 is taken as the title, so the fault is the word found where the number of buoys
    // belongs.
    const t_import refused = import_courses(held, "2\nnot a course\n");
    EXPECT_NE(refused.fault, "");
    EXPECT_EQ(held.size(), 2u) << "the courses held are kept";
}

TEST(PlayerCourses, the_content_key_follows_the_water_not_the_title)
{
    const t_course_plan plan = windward_leeward();
    t_course_plan renamed = plan, moved = plan, turned = plan, reordered = plan;
    renamed.title = "another";
    moved.buoys[2].y_pct += 1;
    turned.buoys[0].starboard = true;
    // The same buoys and the same number of gates, so only their order can change the key.
    reordered.gates = {0, 2, 1, 2, 0};
    EXPECT_EQ(content_key(renamed), content_key(plan));
    for (const t_course_plan& changed : {moved, turned, reordered})
        EXPECT_NE(content_key(changed), content_key(plan));
}

} // namespace
