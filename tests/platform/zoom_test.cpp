/* zoom_test.cpp: the zoom automatic picks for a screen, and the scale factor it asks of Qt. */
#include "platform/zoom.h"

#include <gtest/gtest.h>

namespace {

TEST(Zoom, automatic_picks_the_largest_that_leaves_a_screen_of_800_by_500)
{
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

TEST(Zoom, a_chosen_zoom_holds_where_the_windows_fit_and_comes_down_to_the_largest_that_does)
{
    const QSize needed(560, 492);
    EXPECT_EQ(zoom_in_effect(automatic_zoom, {1920, 1080}, needed), 200);
    EXPECT_EQ(zoom_in_effect(123, {1366, 768}, needed), 150) << "not a choice: automatic";
    struct {
        int setting;
        QSize screen;
        int zoom;
    } cases[] = {
        {300, {3840, 2160}, 300}, {300, {1920, 1080}, 200}, {200, {1920, 1080}, 200}, {200, {1280, 800}, 150},
        {300, {1280, 800}, 150},  {150, {1280, 800}, 150},  {150, {800, 600}, 100},   {100, {800, 600}, 100},
        {200, {1120, 984}, 200},  {200, {1119, 984}, 150},  {200, {1120, 983}, 150},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoom_in_effect(c.setting, c.screen, needed), c.zoom)
            << c.setting << " on " << c.screen.width() << "x" << c.screen.height();
        EXPECT_EQ(zoom_fits(c.setting, c.screen, needed), c.zoom == c.setting);
    }
    EXPECT_EQ(zoom_in_effect(300, {640, 480}, needed), 100) << "where nothing fits, the game's own pixels";
}

TEST(Zoom, comes_on_top_of_a_scale_factor_already_set_for_qt)
{
    const QByteArray before = qgetenv("QT_SCALE_FACTOR");
    struct {
        const char* set; // nullptr: none
        int zoom;
        double factor;
    } cases[] = {{nullptr, 150, 1.5}, {"2", 150, 3}, {"junk", 200, 2}, {"1.25", 100, 1.25}};
    for (const auto& c : cases) {
        if (c.set)
            qputenv("QT_SCALE_FACTOR", c.set);
        else
            qunsetenv("QT_SCALE_FACTOR");
        set_application_zoom(c.zoom);
        EXPECT_DOUBLE_EQ(qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(), c.factor) << (c.set ? c.set : "none");
    }
    if (before.isNull())
        qunsetenv("QT_SCALE_FACTOR");
    else
        qputenv("QT_SCALE_FACTOR", before);
}

}
