/* zoom_test.cpp: the zoom automatic picks for a screen, and the scale factor it asks of Qt. */
#include "platform/zoom.h"

#include <gtest/gtest.h>

namespace {

// Tables of screen sizes check the zoom picked automatically, then the zoom in effect once the
// window must fit the room inside its frame. Zooms are percentages, and the expected values here
// are 100, 150, 200 and 300. The last test works on the process environment, where
// set_application_zoom leaves the factor for Qt, and puts the variable back afterwards.
TEST(Zoom, automatic_picks_the_largest_that_leaves_a_screen_of_800_by_500)
{
    // The screen divided by the zoom must be at least 800 by 500. 2400 by 1500 at 300 gives just
    // that, while 2560 by 1440 would be only 480 high and drops to 200. Screens too small for any
    // zoom get 100.
    struct {
        QSize screen;
        int zoom;
    } cases[] = {
        {{3840, 2160}, 300}, {{2560, 1440}, 200}, {{2400, 1500}, 300}, {{1920, 1080}, 200}, {{1920, 1200}, 200},
        {{1600, 1000}, 200}, {{1599, 1000}, 150}, {{1600, 999}, 150},  {{1366, 768}, 150},  {{1280, 800}, 150},
        {{1280, 720}, 100},  {{1200, 750}, 150},  {{1199, 750}, 100},  {{1024, 768}, 100},  {{800, 500}, 100},
        {{640, 480}, 100},   {{0, 0}, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(automatic_zoom_for(c.screen), c.zoom) << c.screen.width() << "x" << c.screen.height();
}

TEST(Zoom, the_zoom_holds_where_the_window_fits_inside_its_frame_and_comes_down_to_the_largest_that_does)
{
    // The window needs 1120 by 964 at 200 and 840 by 723 at 150. A room 1120 by 964 therefore
    // keeps 200 and one pixel less either way gives 150; a room 704 high falls short of 723 and
    // gives 100.
    const QSize needed(560, 482);
    struct {
        const char* name;
        int setting;
        QSize screen, room; // the room: the work area less the frame and title bar
        int zoom;
    } cases[] = {
        {"automatic, 1080p", automatic_zoom, {1920, 1080}, {1912, 1044}, 200},
        {"not a choice: automatic", 123, {1366, 768}, {1358, 732}, 150},
        {"automatic, a top panel and a tall title bar", automatic_zoom, {1366, 768}, {1358, 704}, 100},
        {"automatic, 1280 x 800", automatic_zoom, {1280, 800}, {1272, 764}, 150},
        {"chosen, fits", 300, {3840, 2160}, {3832, 2124}, 300},
        {"chosen on a larger screen", 300, {1920, 1080}, {1912, 1044}, 200},
        {"200 on 1280 x 800", 200, {1280, 800}, {1272, 764}, 150},
        {"150 on 800 x 600", 150, {800, 600}, {792, 564}, 100},
        {"just fits", 200, {1200, 1000}, {1120, 964}, 200},
        {"a pixel too narrow", 200, {1200, 1000}, {1119, 964}, 150},
        {"a pixel too low", 200, {1200, 1000}, {1120, 963}, 150},
        {"where nothing fits, the game's own pixels", 300, {640, 480}, {632, 444}, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoom_in_effect(c.setting, {c.screen, c.room}, needed), c.zoom) << c.name;
        // A setting that counts as automatic, such as 123, names no zoom of its own to test for
        // fit.
        if (zoom_setting(c.setting) != automatic_zoom) {
            EXPECT_EQ(zoom_fits(c.setting, c.room, needed), c.zoom == c.setting) << c.name;
        }
    }
}

TEST(Zoom, comes_on_top_of_a_scale_factor_already_set_for_qt)
{
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    // The zoom multiplies the factor already there: 2 with 150 gives 3. Text that is no number
    // counts as 1, so junk with 200 gives 2.
    struct {
        const char* set; // nullptr: none
        int zoom;
        double factor;
    } cases[] = {{nullptr, 150, 1.5}, {"2", 150, 3}, {"junk", 200, 2}, {"1.25", 100, 1.25}};
    for (const auto& c : cases) {
        // Set or cleared on each round, or the factor left by the round before would be multiplied
        // again.
        if (c.set)
            qputenv("QT_SCALE_FACTOR", c.set);
        else
            qunsetenv("QT_SCALE_FACTOR");
        set_application_zoom(c.zoom);
        EXPECT_DOUBLE_EQ(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(), c.factor) << (c.set ? c.set : "none");
    }
    // A null array means the variable was not set, so it is removed rather than set to nothing.
    if (before.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", before);
}

}
