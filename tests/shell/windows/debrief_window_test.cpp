/* debrief_window_test.cpp: the Race Debrief window on the autopilot's race, its picture saved,
   and the track drawn in its speed's colours. */
#include "shell/windows/debrief_window.h"

#include "model/course.h"
#include "model/course_sailing.h"
#include "model/leg_advice_words.h"
#include "platform/canvas.h"
#include "platform/colours.h"
#include "view/debrief_track.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Shows the debrief of a race sailed by the autopilot and checks its table, its sentences, its
// saved picture and the drawing of the track. SetUp reads the course file and fills two matching
// descriptions of one race: sailing, from which autopilot_samples makes a track, and course,
// against which the window measures it. Level and water must agree in both, or the samples would
// belong to another course. The last test makes its own samples and draws them straight onto a
// picture.
class DebriefWindow : public ::testing::Test {
protected:
    t_course_image image;
    t_sailing sailing;
    t_race course;

    void SetUp() override
    {
        QFile file(QStringLiteral(BRENMARL_DATA_DIR) + "courses.dat");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        image = read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        // A pointer, not a copy: the image is a member of the fixture so that it lasts as long as
        // the sailing, and as the copies of it made in the tests.
        sailing.image = &image;
        sailing.level = 3;
        sailing.water = small_water;
        sailing.seed = 7;
        // The water and the level go in before lay_out_course, which gets nothing else but the
        // image to work from.
        course.water = small_water;
        course.current_level = 3;
        lay_out_course(course, image);
    }
};

TEST_F(DebriefWindow, shows_the_legs_and_the_comparison_and_saves_its_picture)
{
    t_sailing other = sailing;
    // Another seed gives another run over the same course, to stand as the best run.
    other.seed = 8;
    t_debrief_window window(course, autopilot_samples(sailing),
                            {t_compared_track{QStringLiteral("your best run"), autopilot_samples(other)}});
    // Returns at once, unlike exec, so the test can look at the window while it is open.
    window.open();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Marlo.exe - Race Debrief");
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry()));
    EXPECT_EQ(window.table()->rowCount(), course.leg_count);
    // One comparison for each leg, because a single track is set against the player's.
    ASSERT_EQ(static_cast<int>(window.comparisons().size()), course.leg_count);
    for (const t_leg_comparison& c : window.comparisons())
        EXPECT_TRUE(c.sentence.contains(QLatin1String("your best run"))) << c.sentence.toStdString();
    // Each leg's advice in the last column, and the mark zone told in plain words.
    QTableWidget& table = *window.table();
    const int last = table.columnCount() - 1;
    EXPECT_EQ(table.horizontalHeaderItem(last)->text(), QStringLiteral("What cost most"));
    ASSERT_EQ(window.advice().size(), static_cast<std::size_t>(course.leg_count));
    // The table leaves out the "Leg 1: " that begins the full sentence, as the row already tells
    // the leg. Rows count from 0 and legs from 1.
    for (int row = 0; row < table.rowCount(); ++row)
        EXPECT_EQ(QStringLiteral("Leg %1: ").arg(row + 1) + table.item(row, last)->text(),
                  advice_sentence(window.advice()[static_cast<std::size_t>(row)]));
    EXPECT_EQ(table.horizontalHeaderItem(8)->toolTip(), window.zone_note()->text());
    EXPECT_TRUE(window.zone_note()->text().startsWith(QLatin1String("Mark zone: ")));

    QTemporaryDir dir;
    // Given without an extension, while the file is looked for with ".png" added: the window has
    // to add it.
    const QString path = dir.filePath(QStringLiteral("debrief"));
    // Takes the place of asking the player for a path, so the click on the button can run through
    // to the saving.
    window.ask_path = [&] { return path; };
    window.save_button()->click();
    const QImage saved(path + ".png");
    ASSERT_FALSE(saved.isNull()) << window.status()->text().toStdString();
    // The picture is measured in the screen's own pixels: a window of 900 by 600 at a ratio of 2
    // saves as 1800 by 1200.
    EXPECT_EQ(saved.size(), window.size() * window.devicePixelRatio());

    // A folder where the file would go: nothing written, and the window says so.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    window.ask_path = [&] { return dir.filePath(QStringLiteral("taken.png")); };
    window.save_button()->click();
    EXPECT_TRUE(window.status()->text().startsWith(QLatin1String("Not saved"))) << window.status()->text().toStdString();
}

TEST_F(DebriefWindow, a_leg_not_finished_is_told_once_whatever_the_tracks_it_is_set_against)
{
    std::vector<t_race_sample> mine = autopilot_samples(sailing);
    // Keeps the first third of the samples, so the player's track breaks off before the finish.
    mine.resize(mine.size() / 3);
    t_sailing other = sailing;
    other.seed = 8;
    // The same samples stand under both names, so a sentence told once for each track would turn
    // up twice.
    const std::vector<t_race_sample> theirs = autopilot_samples(other);
    t_debrief_window window(course, mine,
                            {t_compared_track{QStringLiteral("the autopilot"), theirs},
                             t_compared_track{QStringLiteral("your best run"), theirs}});
    const std::string text = window.sentences()->text().toStdString();
    QStringList lines = window.sentences()->text().split(QLatin1Char('\n'));
    lines.removeAll(QString()); // the lines between the tracks
    EXPECT_EQ(lines.filter(QStringLiteral(": not finished.")).size(), 1) << text;
    // removeDuplicates returns how many lines it took out, so 0 means that none was repeated. The
    // empty lines had to go first, as they would count as repeats of each other.
    EXPECT_EQ(lines.removeDuplicates(), 0) << text;
}

TEST_F(DebriefWindow, the_track_is_drawn_in_its_speeds_colours_over_the_course)
{
    // Slow across the top of the water, fast across the bottom.
    std::vector<t_race_sample> samples;
    // The third number is the speed, 2 here and 8 on the way back.
    for (int x = 100; x <= 700; x += 2)
        samples.push_back({static_cast<double>(x), 150, 2, 90, 0, 1, 0});
    // Starts at x 700, where the first run ended, so the stretch that joins the two lies far from
    // the pixels read at x 400.
    for (int x = 700; x >= 100; x -= 2)
        samples.push_back({static_cast<double>(x), 450, 8, 270, 0, 1, 0});
    // The water's size is all that is set, with no course laid out on it.
    t_race water;
    water.water = QSize(800, 600);
    QImage picture(water.water, QImage::Format_RGB32);
    t_canvas canvas(picture, [](QRect) {});
    draw_debrief_track(canvas, water, samples);
    // The slowest speed, 2, takes the colour at 0 and the fastest, 8, the colour at 1.
    EXPECT_EQ(QColor(canvas.pixel(400, 150)), speed_colour(0));
    EXPECT_EQ(QColor(canvas.pixel(400, 450)), speed_colour(1));
    EXPECT_EQ(QColor(canvas.pixel(400, 300)), colour::aqua) << "the water between";
    EXPECT_EQ(speed_colour(0), colour::blue);
    EXPECT_EQ(speed_colour(1), colour::red);
}

} // namespace
