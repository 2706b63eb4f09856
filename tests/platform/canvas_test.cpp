/* canvas_test.cpp: drawing again in the background colour removes exactly what was drawn. */
#include "platform/canvas.h"
#include "platform/colours.h"
#include "platform/paint_box.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

int pixels_not(const t_canvas& canvas, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            count += canvas.pixel(x, y) != colour.rgb();
    return count;
}

TEST(Canvas, redrawing_a_shape_in_the_background_colour_erases_it_without_a_fringe)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(colour::teal);
    t_canvas canvas(image, {});
    const QPoint hull[] = {{56, 10}, {47, 40}, {50, 90}, {62, 90}, {65, 40}};
    const QPoint sail[] = {{56, 30}, {80, 50}, {90, 95}};

    auto draw = [&](const QColor& pen, const QColor& brush, const QColor& text, int width) {
        canvas.pen = {pen, width};
        canvas.brush = brush;
        canvas.polygon(hull);
        canvas.polyline(sail);
        canvas.ellipse(10, 10, 30, 30);
        canvas.rectangle(90, 5, 110, 25);
        canvas.round_rect(5, 95, 40, 115, 8, 8);
        canvas.font = {QStringLiteral("Arial"), 12, true, false, text};
        canvas.text_out(70, 100, QStringLiteral("Knts."));
    };
    draw(colour::yellow, colour::maroon, colour::white, 2);
    EXPECT_GT(pixels_not(canvas, colour::teal), 500);
    draw(colour::teal, colour::teal, colour::teal, 2);
    EXPECT_EQ(pixels_not(canvas, colour::teal), 0);
}

TEST(Canvas, rectangles_leave_their_right_and_bottom_edges_outside)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour::white);
    t_canvas canvas(image, {});
    canvas.pen = {colour::black, 1};
    canvas.brush = colour::black;
    canvas.rectangle(2, 2, 10, 10);
    EXPECT_EQ(canvas.pixel(2, 2), colour::black.rgb());
    EXPECT_EQ(canvas.pixel(9, 9), colour::black.rgb());
    EXPECT_EQ(canvas.pixel(10, 9), colour::white.rgb());
    EXPECT_EQ(canvas.pixel(9, 10), colour::white.rgb());
}

TEST(PaintBox, invalidating_wipes_the_drawing_and_repaints_it_later)
{
    t_paint_box box(colour::aqua, nullptr);
    box.resize(40, 30);
    int paints = 0;
    box.on_paint = [&] {
        ++paints;
        box.canvas().pen = {colour::red, 1};
        box.canvas().move_to(0, 0);
        box.canvas().line_to(5, 0);
    };
    box.repaint_now();
    box.canvas().pen = {colour::black, 1};
    box.canvas().move_to(0, 20);
    box.canvas().line_to(30, 20);
    EXPECT_EQ(box.image().pixel(10, 20), colour::black.rgb());

    box.invalidate();
    box.invalidate(); // one repaint for many requests
    EXPECT_EQ(paints, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(box.image().pixel(10, 20), colour::aqua.rgb());
    EXPECT_EQ(box.image().pixel(3, 0), colour::red.rgb());
}
}
