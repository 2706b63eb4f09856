/* boat_speeds_test.cpp: the Boat Speeds window: its diagram's numbers, its winds and its hover. */
#include "shell/windows/boat_speeds_window.h"
#include "shell/windows/polar_plot.h"
#include "model/wind.h"

#include "support/form_fixture.h"

#include <QMenu>
#include <QProcess>
#include <QRadioButton>

namespace {

using BoatSpeeds = form_fixture;

// The polar program's speeds at a wind and difficulty, by angle.
std::map<int, double> polar_program(const QString& wind, int difficulty)
{
    // The speeds come from a separate program's printed output. If it does not finish in 30
    // seconds the failure is recorded and the function still returns what it could read, so the
    // caller checks the size of the map.
    QProcess polar;
    polar.start(QStringLiteral(BRENMARL_BIN_DIR) + "brenmarl_polar",
                {"--wind", wind, "--difficulty", QString::number(difficulty)});
    EXPECT_TRUE(polar.waitForFinished(30000));
    std::map<int, double> speeds;
    for (const QByteArray& line : polar.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Lines without exactly two fields are passed over, such as the empty piece after the last
        // line break.
        if (fields.size() == 2)
            speeds[fields[0].toInt()] = fields[1].toDouble();
    }
    return speeds;
}

TEST_F(BoatSpeeds, the_diagram_shows_the_polar_programs_speeds_at_every_difficulty)
{
    t_boat_speeds_window window;
    // The wind stays text here, so the window and the program both work from the same digits.
    for (const char* wind : {"12.2222", "30"}) {
        const t_polar_curves& set = window.curves_for(QString::fromLatin1(wind).toDouble());
        for (int d = 0; d < 3; ++d) {
            const auto speeds = polar_program(QString::fromLatin1(wind), d);
            // Asserted before the loop, which would pass without comparing anything if the map
            // were empty.
            ASSERT_EQ(speeds.size(), 37u);
            // The angle is itself the index into the curve. The tolerance of 0.00005 is the most
            // that rounding to four decimals can move a value.
            for (const auto& [angle, speed] : speeds)
                EXPECT_NEAR(set.curves[static_cast<std::size_t>(d)][static_cast<std::size_t>(angle)].speed, speed,
                            0.00005)
                    << wind << " knots, difficulty " << d << ", " << angle << " degrees";
        }
    }
    // The addresses are compared, not the contents: the second call has to return the stored set.
    EXPECT_EQ(&window.curves_for(30), &window.curves_for(30)) << "a wind is worked out once";
}

TEST_F(BoatSpeeds, help_opens_it_beside_the_game_for_the_wind_of_the_race)
{
    start_game();
    ASSERT_TRUE(form->menus.HelpMenu->actions().contains(form->menus.BoatSpeedsItm));
    EXPECT_EQ(form->menus.BoatSpeedsItm->text(), "&Boat Speeds...");
    form->menus.BoatSpeedsItm->trigger();
    t_boat_speeds_window* window = form->boat_speeds;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Marlo.exe - Boat Speeds");
    // These pointers are used again after the window is asked for a second time, which holds
    // because the same window is shown again. The first button is the wind of the race.
    const auto buttons = window->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("race, %1 knots").arg(level_wind_speed(1), 0, 'f', 1))
        << "before any race, the wind of the level chosen";

    form->NewGameClick();
    // Put in by hand after the race has begun, so that the label read later shows the race's own
    // wind and not the level's.
    game().race.wind.base_speed = 17.5;
    form->StopItmClick();
    form->BoatSpeedsItmClick();
    EXPECT_EQ(form->boat_speeds, window) << "one window, shown again";
    EXPECT_EQ(buttons[0]->text(), "race, 17.5 knots");
    EXPECT_TRUE(buttons[0]->isChecked());
    // The hover checks below take their numbers from curves_for(30), so the plot has to be showing
    // that wind, which this click chooses.
    buttons[3]->click();
    EXPECT_TRUE(buttons[3]->isChecked());

    // Pointing at a point of a curve tells its speed and trim; far from every curve, nothing.
    t_polar_plot& plot = *window->plot();
    // The first index is the difficulty, 2 for Hard, and the second the angle off the wind in
    // degrees.
    const t_polar_point& hard_160 = window->curves_for(30).curves[2][160];
    // The place is rounded to whole pixels, so point_near has to find the point from close by, not
    // from its exact position.
    const auto hover = plot.point_near(plot.place_of(160, hard_160.speed).toPoint());
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(t_polar_plot::hover_text(*hover),
              QStringLiteral("Hard, 160\u00b0 off the wind\n%1 knots\nboom %2\u00b0, jib %3\u00b0\nspinnaker up")
                  .arg(hard_160.speed, 0, 'f', 2)
                  .arg(hard_160.boom)
                  .arg(hard_160.jib));
    // Two pixels inside the top right corner, away from the curves.
    EXPECT_FALSE(plot.point_near({plot.width() - 2, 2}).has_value());
    // The same kind of text for difficulty 0 ends after the boom: the jib and the spinnaker are
    // left out.
    EXPECT_EQ(t_polar_plot::hover_text({0, steady_point(90, 10, easy)}), "Easy, 90\u00b0 off the wind\n11.25 knots\nboom 14\u00b0")
        << "only the sails of the difficulty";
}

TEST_F(BoatSpeeds, the_diagram_is_drawn_smooth_in_its_own_window)
{
    t_boat_speeds_window window;
    window.show_for(20);
    QCoreApplication::processEvents();
    const QImage picture = window.plot()->grab().toImage();
    // Antialiased lines blend into the white: shades that no pen of the diagram has.
    QSet<QRgb> colours;
    // Every second pixel both ways is enough to count shades, and reads a quarter of the picture.
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 50);
    window.close();
}

}
