/* canvas_test.cpp: drawing again in the background colour removes exactly what was drawn. */
#include "platform/canvas.h"
#include "platform/colours.h"
#include "platform/paint_box.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Draws shapes, lines and text into images and reads the pixels back, at one image pixel to a
// logical pixel and at larger ratios. The canvas tests check that erasing leaves nothing, that
// remembered calls match fresh ones, and where scaled shapes and rectangle edges fall; the last
// test follows a paint box from invalidation to repaint. pixels_not counts in the canvas's logical
// pixels, so at a ratio above 1 it does not visit each pixel of the image.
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
    // On a plain image and on images that hold a scaled screen's pixels.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        // The image is made in device pixels, 180 by 180 at a ratio of 1.5, while the coordinates
        // below stay within 120 logical ones.
        QImage image((QSizeF(120, 120) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(colour::teal);
        t_canvas canvas(image, {});
        const QPoint hull[] = {{56, 10}, {47, 40}, {50, 90}, {62, 90}, {65, 40}};
        const QPoint sail[] = {{56, 30}, {80, 50}, {90, 95}};

        // The shapes and their places are fixed, so two calls with the same width differ in colour
        // alone. The sail starts inside the hull, which makes the erasing cover overlapping shapes
        // as well.
        auto draw = [&](const QColor& pen, const QColor& brush, const QColor& text, int width) {
            canvas.pen = {pen, width};
            canvas.brush = brush;
            canvas.polygon(hull);
            canvas.polyline(sail);
            canvas.move_to(3, 60);
            canvas.line_to(40, 83);
            canvas.ellipse(10, 10, 30, 30);
            canvas.ellipse(97, 60, 110, 73);
            canvas.rectangle(90, 5, 110, 25);
            canvas.round_rect(5, 95, 40, 115, 8, 8);
            canvas.font = {QStringLiteral("Arial"), 12, true, false, text};
            canvas.text_out(70, 100, QStringLiteral("Knts."));
        };
        for (int width : {1, 2}) {
            draw(colour::yellow, colour::maroon, colour::white, width);
            // Makes sure that something was drawn; otherwise the count of 0 below would prove
            // nothing.
            EXPECT_GT(pixels_not(canvas, colour::teal), 500) << ratio;
            draw(colour::teal, colour::teal, colour::teal, width);
            int left = 0;
            // Goes over the image itself and not the canvas: at a ratio of 3 that is 360 by 360
            // pixels, where a fringe one device pixel wide would show. Smoothed edges would fail
            // here, because a pixel blended partway keeps some of the old colour.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    left += image.pixel(x, y) != colour::teal.rgb();
            EXPECT_EQ(left, 0) << "ratio " << ratio << ", pen " << width;
        }
    }
}

TEST(Canvas, calls_remembered_as_stamps_draw_the_very_pixels_of_calls_made_afresh)
{
    // The same calls in changing colours, pens and places, repeated so that most are laid down
    // from stamps, on a canvas that remembers calls and on one that does not.
    for (const qreal ratio : {1.0, 1.25, 2.0}) {
        const QSize size = (QSizeF(100, 80) * ratio).toSize();
        QImage plain_image(size, QImage::Format_RGB32), stamped_image(size, QImage::Format_RGB32);
        for (QImage* image : {&plain_image, &stamped_image}) {
            image->setDevicePixelRatio(ratio);
            image->fill(colour::teal);
        }
        t_canvas plain(plain_image, {});
        t_canvas stamped(stamped_image, {});
        // The one difference between the two canvases; they get the same calls in the same order.
        stamped.remember_calls();
        // Half transparent, so the result depends on the pixels already beneath it, and a stamp
        // has to blend just as a fresh call does.
        const QColor see_through(255, 255, 0, 128);
        // Rounds 1, 4 and 8 are identical, so the later two repeat calls already made, but over
        // different pixels. The teal rounds repeat earlier shapes in another colour, which must
        // not bring back a stamp in the old one.
        const struct {
            QColor pen, brush;
            int width, shift;
        } rounds[] = {{colour::yellow, colour::maroon, 2, 0},   {colour::teal, colour::teal, 2, 0},
                      {colour::white, colour::blue, 1, 3},      {colour::yellow, colour::maroon, 2, 0},
                      {colour::teal, colour::teal, 1, 3},       {see_through, colour::white, 2, 0},
                      {colour::black, see_through, 1, 0},       {colour::yellow, colour::maroon, 2, 0}};
        for (const auto& round : rounds) {
            for (t_canvas* canvas : {&plain, &stamped}) {
                canvas->pen = {round.pen, round.width};
                canvas->brush = round.brush;
                const int s = round.shift;
                // The shift moves the hull and the text whole but changes the other shapes: with 3
                // the ellipse is 17 wide instead of 20. A stamp may thus be reused at another
                // place only if the shape is really the same.
                const QPoint hull[] = {{56 + s, 10}, {47 + s, 40}, {50 + s, 70}, {62 + s, 70}, {65 + s, 40}};
                const QPoint sail[] = {{56, 30 + s}, {80, 50 + s}, {90, 75}};
                canvas->polygon(hull);
                canvas->polyline(sail);
                canvas->move_to(3, 60);
                canvas->line_to(40, 75 - s);
                canvas->ellipse(10 + s, 10, 30, 30);
                canvas->rectangle(80, 5, 95 - s, 25);
                canvas->round_rect(5, 35, 30 + s, 55, 8, 8);
                canvas->font = {QStringLiteral("Arial"), 11, true, false, round.pen};
                canvas->text_out(60 - s, 5, QStringLiteral("Knts."));
            }
            ASSERT_EQ(plain.pixel(0, 0), stamped.pixel(0, 0));
            // Compared after each round, since both images keep what earlier rounds drew and the
            // first difference then points at the round that made it.
            EXPECT_TRUE(plain_image == stamped_image) << "ratio " << ratio << ", pen " << round.width;
        }
    }
}

TEST(Canvas, a_scaled_image_is_drawn_in_logical_pixels_at_the_screens_resolution)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(colour::white);
    t_canvas canvas(image, {});
    EXPECT_EQ(canvas.width(), 200);
    // 200 / 1.5 is 133.3, and the part of a logical pixel left over is not counted.
    EXPECT_EQ(canvas.height(), 133);
    canvas.pen = {colour::black, 1};
    canvas.brush = colour::black;
    canvas.rectangle(20, 20, 40, 40);
    EXPECT_EQ(canvas.pixel(20, 20), colour::black.rgb());
    EXPECT_EQ(canvas.pixel(38, 38), colour::black.rgb());
    EXPECT_EQ(canvas.pixel(41, 30), colour::white.rgb());
    // A one-pixel line keeps its weight: about one and a half of the image's pixels.
    canvas.move_to(100, 100);
    canvas.line_to(180, 100);
    int thick = 0;
    // The line at logical y 100 lies near row 150 of the image, and column 200 is logical x 133,
    // well between the line's ends. Rows 140 to 159 thus take in its whole thickness.
    for (int y = 140; y < 160; ++y)
        thick += image.pixel(200, y) == colour::black.rgb();
    EXPECT_GE(thick, 1);
    EXPECT_LE(thick, 2);
}

TEST(Canvas, rectangles_leave_their_right_and_bottom_edges_outside)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(colour::white);
    t_canvas canvas(image, {});
    canvas.pen = {colour::black, 1};
    canvas.brush = colour::black;
    // Covers 2 to 9 both ways, eight pixels; pen and brush are both black, so the outline counts
    // as part of the shape.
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
    // Drawn outside on_paint, so a repaint does not bring this line back; that is how the wipe is
    // seen below.
    box.canvas().pen = {colour::black, 1};
    box.canvas().move_to(0, 20);
    box.canvas().line_to(30, 20);
    EXPECT_EQ(box.canvas().pixel(10, 20), colour::black.rgb());

    box.invalidate();
    box.invalidate(); // one repaint for many requests
    // The one paint so far is that of repaint_now(), which paints before it returns; invalidate()
    // leaves its repaint to the event loop.
    EXPECT_EQ(paints, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(box.canvas().pixel(10, 20), colour::aqua.rgb());
    EXPECT_EQ(box.canvas().pixel(3, 0), colour::red.rgb());
}
}
