/* out_of_race_marks_test.cpp: why the boat is out of the race, marked on the water and said in words. */
#include "model/course.h"
#include "model/mines.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "model/out_of_race_cause.h"
#include "model/boat.h"
#include "model/geometry.h"
#include "view/instr_panel.h"

#include "support/form_fixture.h"

#include <QCheckBox>
#include <functional>

namespace {

// Puts a race into a known state, ends it by one chosen cause and looks at the water and the
// message during the wait that follows, before the next race wipes both.
class OutOfRaceMarks : public form_fixture {
protected:
    // A race of level 1, the boat mid-water and nothing else afloat.
    void begin_race(bool racing_simulation = false)
    {
        start_game();
        // The mode is chosen before the new game, so that the race starts in it.
        if (racing_simulation)
            form->RacingItmClick();
        form->NewGameClick();
        t_game& g = game();
        // Flotsam and mines are taken away so that only the cause a test sets up can end the race;
        // the gun and the first gate are then marked as done, so the boat counts as under way.
        g.race.flotsam_count.fill(0);
        g.race.mine_count.fill(0);
        g.race.cannon_fired = true;
        g.race.gates_passed = 1;
        g.race.wind_dir = 0;
        boat().x = 400;
        boat().y = 300;
        boat().tick_count = 1;
    }
    t_boat& boat() { return game().race.boat; }
    // Gate 0, the start, is a buoy on every course.
    QPoint gate(int i) { return {game().race.gates[static_cast<std::size_t>(i)].x, game().race.gates[static_cast<std::size_t>(i)].y}; }
    void place_mine(int kind, QPoint at)
    {
        // Uses the first slot of its kind and sets that kind's count to 1. Call it after
        // begin_race(), which sets the counts to 0.
        game().race.mines[static_cast<std::size_t>(kind)][0] = {at.x(), at.y(), false};
        game().race.mine_count[static_cast<std::size_t>(kind)] = 1;
    }
    // The water's pixels of a colour, in logical pixels.
    std::vector<QPoint> pixels_of(const QColor& c)
    {
        // Only exact matches count, so a pixel blended with the water around it is not found.
        std::vector<QPoint> found;
        t_canvas& canvas = controls().WaterPaintBox->canvas();
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) == c.rgb())
                    found.push_back({x, y});
        return found;
    }
};

TEST_F(OutOfRaceMarks, each_cause_is_marked_where_it_happened_and_said_on_line_three_until_the_next_race)
{
    // The actions and centres are functions because gates and boat exist only once begin_race()
    // has run for that row. A reach of 0 stands for a ring round a buoy, whose size comes from the
    // race; a null centre means that no mark is expected.
    struct {
        const char* name;
        std::function<void()> end_the_race;
        QString words;
        std::function<QPoint()> centre; // of the mark
        int reach;                                      // every mark pixel lies within it of the centre
    } causes[] = {
        {"buoy",
         [this] {
             boat().x = gate(0).x() + 3;
             boat().y = gate(0).y();
             play([](t_race& r, t_race_events& e) { buoys_hit_test(r, e); });
         },
         "Hit the ringed buoy: give buoys a wider berth.", [this] { return gate(0); }, 0},
        {"mine",
         [this] {
             // The boat is put 10 pixels to the right of the mine, near enough to set it off
             // without touching its centre.
             place_mine(1, {300, 200});
             boat().x = 310;
             boat().y = 200;
             play([](t_race& r, t_race_events& e) { mines_check(r, e); });
         },
         "The ringed proximity mine went off within 2 boat lengths.",
         [] { return QPoint(300, 200); }, 14},
        {"mine on a buoy",
         [this] {
             const QPoint g = gate(0);
             place_mine(3, g + QPoint(5, -5)); // creeps to one step from the buoy's centre
             // The boat lies down and to the left of the buoy while the mine starts up and to the
             // right of it, so creeping towards the boat takes the mine into the buoy.
             boat().x = g.x() - 40;
             boat().y = g.y() + 60;
             boat().tick_count = 0;
             play([](t_race& r, t_race_events& e) { mines_check(r, e); });
         },
         "A super smart-mine crept into the ringed buoy.", [this] { return gate(0); }, 0},
        {"edge",
         [this] { play([this](t_race& r, t_race_events& e) { check_pos(r, -3, 100, 2, 100, clock.tick_count(), e); }); },
         "Sailed off the left edge of the water.", [] { return QPoint(9, 100); }, 15},
        {"capsize",
         [this] {
             // With the wind at 0, a heading of 90 is 90 degrees off the bow, below the 150 the
             // spinnaker needs. The commanded course is the same, so the boat does not turn away
             // during the step.
             boat().heading = boat().commanded_course = 90;
             boat().tick_count = 0;
             controls().SpinnakerCheckBox->setChecked(true);
             step_once();
         },
         QStringLiteral("Capsized: wind 90\u00b0 off the bow, spinnaker up below 150\u00b0"),
         [this] { return QPoint(round_half_even(boat().x), round_half_even(boat().y)); }, 50},
        {"time",
         [this] {
             // With the clock at 0 one call of its handler ends the race; the 321 is there to be
             // found again in the words.
             game().race.clock_seconds = 0;
             game().race.time_allowed = 321;
             form->session().ClockTimerTimer();
         },
         "Out of time: the 321 s allowed for the course ran out.", nullptr, 0},
    };
    for (const auto& c : causes) {
        SCOPED_TRACE(c.name);
        begin_race();
        // The buoy's ring is expected at about its radius plus 7; the checks below allow from 5
        // pixels inside that to 2 outside.
        const int ring = game().race.buoy_radius + 7;
        std::vector<QPoint> marked;
        QString line3;
        QPoint centre;
        bool seen = false;
        // Set before the race is ended, because play() runs the waits itself and would be through
        // them by the time it returns.
        in_the_wait = [&] {
            // let_waits_run() calls this for each wait in turn, and only the first still shows the
            // race that ended.
            if (seen)
                return;
            seen = true; // the wait after the race has ended
            marked = pixels_of(colour::fuchsia);
            controls().WaterPaintBox->repaint_now();
            EXPECT_EQ(pixels_of(colour::fuchsia), marked) << "a repaint in the wait keeps the mark";
            line3 = game().instr_panel->message(3);
            if (c.centre)
                centre = c.centre();
        };
        // One answer for the between-races dialog, which leads on to the next race checked below;
        // with none queued the dialog would answer 2.
        ui.between_races_answers = {1};
        c.end_the_race();
        // Needed for the time row, which calls the clock's handler directly; the others have run
        // their waits inside play() and find nothing left here.
        let_waits_run();
        // The function refers to variables of this round of the loop, so it must not outlive it.
        in_the_wait = nullptr;
        EXPECT_EQ(line3, QStringLiteral("Boat lost. ") + c.words);
        if (!c.centre) {
            EXPECT_TRUE(marked.empty()) << "a clock has no place on the water";
        } else {
            ASSERT_GT(marked.size(), 20u);
            const int reach = c.reach ? c.reach : ring + 2;
            int outside = 0, inside_ring = 0;
            for (const QPoint p : marked) {
                const double d = std::hypot(p.x() - centre.x(), p.y() - centre.y());
                outside += d > reach;
                inside_ring += d < ring - 5;
            }
            EXPECT_EQ(outside, 0);
            if (!c.reach) {
                EXPECT_EQ(inside_ring, 0) << "a ring, open in the middle";
            }
        }
        EXPECT_TRUE(form->session().racing()) << "the next race";
        EXPECT_TRUE(pixels_of(colour::fuchsia).empty()) << "the next race's water is clean";
        form->StopItmClick();
        quit_game();
    }
}

// Wind 30 and heading 120 give the same 90 degrees off the bow as wind 0 and heading 90, so the
// words must come from the difference and the mark from the real directions.
TEST_F(OutOfRaceMarks, a_capsize_shows_the_wind_coming_from_its_side_and_the_heading_on_the_other)
{
    begin_race(true);
    game().race.wind_dir = 30;
    boat().heading = boat().commanded_course = 120;
    boat().tick_count = 0;
    controls().SpinnakerCheckBox->setChecked(true);
    bool seen = false;
    in_the_wait = [&] {
        if (seen)
            return;
        seen = true;
        const QPoint b(round_half_even(boat().x), round_half_even(boat().y));
        t_canvas& water = controls().WaterPaintBox->canvas();
        // Up the wind, 30 degrees right of the top: the arrow; along 120 degrees: the heading.
        const QPoint up_wind = b + QPoint(round_half_even(25 * std::sin(30 * deg_to_rad)),
                                          round_half_even(-25 * std::cos(30 * deg_to_rad)));
        // Angles run clockwise from the top and y grows downwards, hence sine for x and minus
        // cosine for y: 18 pixels along 120 degrees is (16, 9), and 25 pixels along 30 degrees is
        // (12, -22).
        const QPoint ahead = b + QPoint(round_half_even(18 * std::sin(120 * deg_to_rad)),
                                        round_half_even(-18 * std::cos(120 * deg_to_rad)));
        int wind_pixels = 0, heading_pixels = 0;
        // A block of 3 x 3 pixels is searched, so that a line drawn one pixel to the side through
        // rounding is still found.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                wind_pixels += water.pixel(up_wind.x() + dx, up_wind.y() + dy) == colour::fuchsia.rgb();
                heading_pixels += water.pixel(ahead.x() + dx, ahead.y() + dy) == colour::navy.rgb();
            }
        EXPECT_GT(wind_pixels, 0);
        EXPECT_GT(heading_pixels, 0);
        EXPECT_EQ(game().instr_panel->message(3),
                  QStringLiteral("Capsized: wind 90\u00b0 off the bow, spinnaker up below 150\u00b0"))
            << "Racing Simulation loses no boat";
    };
    step_once();
    in_the_wait = nullptr;
    // The checks above run only inside a wait; without this the test would pass if the boat had
    // not capsized.
    EXPECT_TRUE(seen);
}

TEST(OutOfRaceCause, the_edge_is_where_the_step_first_left_the_water)
{
    // The place is where the straight line of the step crosses the edge: from (10, 398) to (14,
    // 402) it meets y = 400 half way, at x = 12. In the last row x reaches 0 after a quarter of
    // the step, at y = 1, and y reaches 0 only after half, so the left edge wins.
    struct {
        double old_x, old_y, new_x, new_y;
        const char* edge;
        QPoint at;
    } steps[] = {
        {100, 2, 100, -2, "top", {100, 0}},
        {10, 398, 14, 402, "bottom", {12, 400}},
        {2, 50, -2, 54, "left", {0, 52}},
        {798, 50, 802, 50, "right", {800, 50}},
        {1, 2, -3, -2, "left", {0, 1}}, // through the corner: the left edge comes first
    };
    for (const auto& s : steps) {
        const t_out_cause c = edge_cause(s.old_x, s.old_y, s.new_x, s.new_y, {800, 400});
        EXPECT_EQ(c.edge, QString::fromLatin1(s.edge)) << s.edge;
        EXPECT_EQ(c.at, s.at) << s.edge;
    }
}

}
