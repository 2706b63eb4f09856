/* panels_test.cpp: the sail diagram, speedometer, messages and wind sock, read from their pixels. */
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "model/boat.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <optional>

namespace {

// Checks the sail diagram, speedometer, message lines, information panel, wind sock and boat icons
// by setting the race's fields directly, asking a panel to redraw, and reading back pixels, label
// texts or stored points. The game is started before each test, and the accessors reach into that
// running game, so a test's changes act on live state. Writing a field draws nothing by itself: an
// explicit redraw, a refresh or repaint_now has to come between the change and the check. Several
// tests compare a picture updated step by step with one painted from nothing.
class Panels : public form_fixture {
protected:
    void SetUp() override { start_game(); }
    t_instr_panel& instr() { return *game().instr_panel; }
    t_info_panel& info() { return *game().info_panel; }
    t_boat& boat() { return game().race.boat; }

    // Counts exact matches of white in columns and rows 0 to 111. The speedometer's circle begins
    // at column 112 of the same image, so its needle cannot add to the count.
    int white_pixels_in_diagram()
    {
        const QImage& image = controls().InstrPanelPaintBox->image();
        int count = 0;
        for (int y = 0; y < 112; ++y)
            for (int x = 0; x < 112; ++x)
                count += image.pixel(x, y) == colour::white.rgb();
        return count;
    }
    void redraw_diagram()
    {
        instr().invalidate_diagram();
        instr().redraw_diagram();
    }
};

TEST_F(Panels, the_diagram_shows_the_sails_of_the_difficulty)
{
    boat().side = boat().jib_side = 1;
    // Ticked once before the loop, so the checkbox is not what separates the three counts. A
    // spinnaker already drawn at an easier level would eat up the margin of 200 asked for at the
    // end.
    controls().SpinnakerCheckBox->setChecked(true);
    std::vector<int> whites;
    for (auto click : {&TMainForm::EasyItmClick, &TMainForm::MediumItmClick, &TMainForm::HardItmClick}) {
        (form.get()->*click)();
        controls().InstrPanelPaintBox->repaint_now();
        whites.push_back(white_pixels_in_diagram());
    }
    // The bounds build on each other: if the boom gave 60 white pixels, the second count would
    // have to exceed 80, and a second count of 90 would need a third above 290.
    EXPECT_GT(whites[0], 20);          // the boom
    EXPECT_GT(whites[1], whites[0] + 20); // and the jib
    EXPECT_GT(whites[2], whites[1] + 200); // and the hoisted spinnaker
}

TEST_F(Panels, redrawing_erases_exactly_what_was_drawn_before)
{
    form->HardItmClick();
    controls().InstrPanelPaintBox->repaint_now();
    // The rows change every value between steps and include extremes: courses on both sides of
    // north, a side of 0, a jib of 400 that lies outside the table, and speeds from 0 to 60. Each
    // picture must be erased using what was drawn before, not the values now set.
    struct {
        int course, boom, jib, side;
        bool spinnaker;
        double speed;
    } steps[] = {{0, 45, 30, 1, false, 0},   {33, 20, 45, -1, true, 5.5}, {181, 70, 15, 1, true, 12},
                 {270, 5, 60, -1, false, 30}, {359, 33, 3, 1, false, 44.9}, {90, 10, 400, 0, true, 60}};
    for (const auto& s : steps) {
        boat().commanded_course = s.course;
        boat().boom = s.boom;
        boat().jib = s.jib;
        boat().side = boat().jib_side = s.side;
        controls().SpinnakerCheckBox->setChecked(s.spinnaker);
        boat().speed = s.speed;
        redraw_diagram();
        instr().invalidate_speedo();
        instr().redraw_speedo();
        // Taken before repaint_now changes the image. The comparison then shows up any pixel left
        // over from the previous step, and the next step starts from the freshly painted picture.
        const QImage incremental = controls().InstrPanelPaintBox->image().copy();
        controls().InstrPanelPaintBox->repaint_now(); // wiped and drawn afresh
        EXPECT_EQ(incremental, controls().InstrPanelPaintBox->image()) << "course " << s.course;
    }
}

TEST_F(Panels, a_jib_typed_outside_the_table_draws_the_nearest_row)
{
    form->MediumItmClick();
    // Side and course stay fixed for the whole test, so the jib setting alone can move the points
    // being compared.
    boat().jib_side = 1;
    boat().commanded_course = 0;
    boat().jib = 15;
    redraw_diagram();
    const auto row_0 = instr().jib.current;
    // 3 lies below 15, the setting that gave the first row, and must yield the same points;
    // further down, 400 must likewise yield the points of 60.
    boat().jib = 3;
    redraw_diagram();
    EXPECT_EQ(instr().jib.current, row_0);
    boat().jib = 60;
    redraw_diagram();
    const auto row_9 = instr().jib.current;
    boat().jib = 400;
    redraw_diagram();
    EXPECT_EQ(instr().jib.current, row_9);
}

TEST_F(Panels, the_speedometer_shows_the_speed_as_text_and_needle)
{
    struct {
        double speed;
        // Text has two decimals and is padded with a zero to two digits before the point, while
        // 123.4 simply grows longer. A tiny negative speed such as -0.001 rounds to zero and must
        // not keep its minus sign.
        const char* text;
    } cases[] = {{0, "00.00"}, {5.5, "05.50"}, {12.25, "12.25"}, {123.4, "123.40"}, {-0.001, "00.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(t_instr_panel::speed_text(c.speed), c.text) << c.speed;

    boat().speed = 0;
    instr().invalidate_speedo();
    instr().redraw_speedo();
    EXPECT_EQ(controls().SpeedEdit->text(), "00.00");
    // The needle turns about (168, 56) with a length of 40: at 45 degrees both offsets are 40 *
    // 0.707, about 28, giving 168 - 28 = 140 and 56 + 28 = 84. Straight up gives 56 - 40 = 16.
    EXPECT_EQ(instr().needle.current[2], QPoint(140, 84)); // the tip, 45 degrees round from straight down
    boat().speed = 22.5;
    instr().invalidate_speedo();
    instr().redraw_speedo();
    EXPECT_EQ(instr().needle.current[2], QPoint(168, 16)); // straight up
}

TEST_F(Panels, a_message_lasts_sixty_ticks_from_when_it_was_last_set)
{
    instr().set_message(QStringLiteral("Good start!"), 1);
    instr().set_message(QStringLiteral("Leg 1 completed."), 2);
    for (int tick = 0; tick < 30; ++tick)
        instr().age_messages();
    instr().set_message(QStringLiteral("Leg 2 completed."), 2);
    for (int tick = 0; tick < 29; ++tick)
        instr().age_messages();
    EXPECT_EQ(instr().message(1), "Good start!");
    instr().age_messages();
    // An expired line becomes a single space, not an empty string.
    EXPECT_EQ(instr().message(1), " ");
    EXPECT_EQ(instr().message(2), "Leg 2 completed.");
    for (int tick = 0; tick < 30; ++tick)
        instr().age_messages();
    EXPECT_EQ(instr().message(2), " ");
    EXPECT_EQ(controls().MessageMemo->toPlainText(), " \n \n \n "); // the unset lines aged out too
}

TEST_F(Panels, labels_are_right_aligned_to_their_widths)
{
    game().race.current_level = 7;
    game().race.score = 1234567;
    game().race.wind_speed = 12.22;
    game().race.wind_dir = 90;
    info().init();
    // Padding is part of the text: the level fills 6 characters, the score 7, and wind speed and
    // direction 5 each, with 12.22 cut to one decimal.
    EXPECT_EQ(controls().info.LevelValLabel->text(), "     7");
    EXPECT_EQ(controls().info.ScoreValLabel->text(), "1234567");
    EXPECT_EQ(controls().info.WindSpeedValLabel->text(), " 12.2");
    EXPECT_EQ(controls().info.WindDirValLabel->text(), "   90");
    struct {
        int seconds;
        const char* text;
    } times[] = {{75, "1:15"}, {5, "0:05"}, {-30, "-0:30"}, {-75, "-1:15"}, {3600, "60:00"},
                 {-1, "-0:01"}, {-60, "-1:00"}, {0, "0:00"}, {INT32_MIN, "-35791394:08"}};
    for (const auto& t : times)
        EXPECT_EQ(clock_text(t.seconds), t.text) << t.seconds;
}

TEST_F(Panels, the_dials_are_circles_with_a_five_pixel_rim_inside_their_shapes)
{
    QImage image(controls().InstrPanelPaintBox->size(), QImage::Format_RGB32);
    image.fill(colour::silver);
    controls().InstrPanelPaintBox->background(image);
    // The shapes stand at (0, 2) and (108, 2) of the paint box, 113 x 109 and 117 x 109: a
    // circle of 109 fills each one's height, centred across its width.
    struct {
        const char* name;
        int left, top;
    } dials[] = {{"the diagram's", 2, 2}, {"the speedometer's", 112, 2}};
    // An odd diameter has a true middle pixel: 109 / 2 is 54, so the centres are (56, 56) and
    // (166, 56).
    const int diameter = 109, rim = 5;
    for (const auto& d : dials) {
        const int centre_x = d.left + diameter / 2, centre_y = d.top + diameter / 2;
        // Along the two diameters, from each end inwards: outside, rim, inside.
        const std::pair<QPoint, QPoint> ends[] = {
            {{d.left, centre_y}, {1, 0}},
            {{d.left + diameter - 1, centre_y}, {-1, 0}},
            {{centre_x, d.top}, {0, 1}},
            {{centre_x, d.top + diameter - 1}, {0, -1}},
        };
        // For the diagram's left end, column 1 must be silver, columns 2 to 6 grey and column 7
        // teal. The pixel outside is skipped where it would fall off the image.
        for (const auto& [end, inwards] : ends) {
            const QPoint outside = end - inwards;
            if (image.rect().contains(outside)) {
                EXPECT_EQ(image.pixel(outside), colour::silver.rgb()) << d.name << " " << outside.x() << "," << outside.y();
            }
            for (int i = 0; i < rim; ++i)
                EXPECT_EQ(image.pixel(end + i * inwards), colour::grey.rgb()) << d.name << " rim at " << i;
            EXPECT_EQ(image.pixel(end + rim * inwards), colour::teal.rgb()) << d.name;
        }
    }
}

TEST_F(Panels, the_information_panel_shows_its_captions_whole_and_its_values_inside_it)
{
    for (auto mode : {&TMainForm::ArcadeItmClick, &TMainForm::RacingItmClick}) {
        (form.get()->*mode)();
        for (const QLabel* label : {controls().info.LevelLabel, form->ModeLabel, form->DifficultyLabel, controls().info.ScoreLabel,
                                    controls().info.TimeLabel, form->WindSpeedLabel, form->WindDirLabel,
                                    controls().info.ShiftsLabel, controls().info.GustsLabel})
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    }
    // The longest time of a race ends in the column where the level's value ends.
    game().race.current_level = 70;
    game().race.clock_seconds = 7200;
    info().set_level();
    info().set_time();
    const QImage panel = form->InfoPanel->grab().toImage();
    // Finds the rightmost white pixel within a label's rectangle, or -1 if there is none, which is
    // why the level's result is checked to be positive before the two are compared. Measuring
    // pixels rather than text widths catches clipping and alignment too.
    auto text_right = [&](const QLabel* label) {
        int right = -1;
        const QRect r = label->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (panel.pixel(x, y) == colour::white.rgb())
                    right = std::max(right, x);
        return right;
    };
    EXPECT_EQ(controls().info.TimeValLabel->text(), "120:00");
    const int level_right = text_right(controls().info.LevelValLabel);
    EXPECT_GT(level_right, 0);
    EXPECT_EQ(text_right(controls().info.TimeValLabel), level_right);
    EXPECT_LT(level_right, form->InfoPanel->width() - 4);
}

TEST_F(Panels, the_score_shows_every_digit_inside_the_panel_clear_of_its_caption)
{
    const QLabel* label = controls().info.ScoreValLabel;
    const QLabel* caption = controls().info.ScoreLabel;
    const int caption_right = caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
    std::optional<int> digits_right;
    for (const std::int32_t score : {0, 1234567, 99999999, INT32_MAX, INT32_MIN}) {
        game().race.score = score;
        info().set_score();
        EXPECT_EQ(label->text().trimmed(), QString::number(score));
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(width, label->contentsRect().width()) << score << ": cut";
        EXPECT_GE(label->x(), 0);
        EXPECT_LE(label->geometry().right(), form->InfoPanel->width() - 1) << score;
        // QRect::right() is the last column inside the rectangle, so 1 is added before taking off
        // the text's width. A label that is not right-aligned has its text measured from its left
        // edge instead.
        const int text_left = label->alignment() & Qt::AlignRight ? label->geometry().right() + 1 - width : label->x();
        EXPECT_GT(text_left, caption_right) << score << ": over the caption";
        // The digits end in one column, whatever their number.
        const int right = text_left + width;
        // On the first score there is nothing to compare with, so value_or makes the check pass
        // against itself; each later score is held to the column of the one before.
        EXPECT_EQ(right, digits_right.value_or(right)) << score;
        digits_right = right;
    }
}

TEST_F(Panels, the_sock_lies_flat_in_a_calm_and_is_redrawn_exactly)
{
    game().race.wind_speed = 0;
    game().race.wind_dir = 0;
    info().invalidate_sock();
    info().redraw_sock();
    const int pole_y = 20;
    for (const QPoint& p : info().body)
        EXPECT_EQ(p.y(), pole_y);

    // Each wind is drawn over the sock of the one before, so a sock not fully erased would differ
    // from the fresh painting.
    for (auto [speed, dir] : {std::pair{10.0, 0}, {30.0, 45}, {6.0, 17}, {50.0, 90}}) {
        game().race.wind_speed = speed;
        game().race.wind_dir = dir;
        info().invalidate_sock();
        info().redraw_sock();
        const QImage incremental = controls().SockPaintBox->image().copy();
        controls().SockPaintBox->repaint_now();
        EXPECT_EQ(incremental, controls().SockPaintBox->image()) << speed << " " << dir;
    }
    // From 90 degrees the sock streams to the left of the pole.
    EXPECT_LT(info().body[1].x(), controls().SockPaintBox->width() - 100);
}

TEST_F(Panels, boat_icons_show_only_in_the_arcade_game)
{
    game().race.boats_left = 6;
    controls().BoatsPaintBox->repaint_now();
    const QImage& image = controls().BoatsPaintBox->image();
    // Icons stand 29 pixels apart starting at column 2, so the sixth begins at 5 * 29 + 2 = 147
    // and this point is 10 columns into it. The last check uses the same spot on the first icon, 2
    // + 10 = 12, where only the background may show.
    EXPECT_EQ(image.pixel(5 * 29 + 2 + 10, 2 + 29), colour::maroon.rgb()); // the sixth hull
    EXPECT_EQ(image.pixel(174, 2 + 27), colour::yellow.rgb());             // its waterline ends at 174
    EXPECT_EQ(image.pixel(175, 2 + 27), colour::teal.rgb());
    form->RacingItmClick();
    controls().BoatsPaintBox->repaint_now();
    EXPECT_EQ(controls().BoatsPaintBox->image().pixel(12, 31), colour::teal.rgb());
}
}
