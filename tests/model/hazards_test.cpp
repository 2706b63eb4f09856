/* hazards_test.cpp: flotsam and mines: placing, picking up, the mine checks, creeping and collisions. */
#include "model/course.h"
#include "model/flotsam.h"
#include "model/geometry.h"
#include "model/mines.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/game/race_events_played.h"
#include "support/form_fixture.h"
#include "support/race_fixture.h"

namespace {

// The boat alone on open water, at (400, 300), with two buoys far away.
class Hazards : public ::testing::Test, protected race_fixture {
protected:
    Hazards()
    {
        race.water = QSize(800, 600);
        race.game_mode = arcade_game;
        race.current_level = 70;
        race.boats_left = 3;
        race.next_boat_score = points_per_boat;
        race.gates_passed = 1;
        race.leg_count = 1;
        race.buoy_radius = 6;
        race.gates[0].x = 50, race.gates[0].y = 550;
        race.gates[1].x = 750, race.gates[1].y = 50;
        boat().x = 400;
        boat().y = 300;
        boat().tick_count = 1; // no creeping unless a test asks for it
        clear_water();
    }
    t_boat& boat() { return race.boat; }
    void clear_water()
    {
        race.flotsam_count.fill(0);
        race.mine_count.fill(0);
        for (auto& kind : race.flotsam)
            kind.fill(t_item{});
        for (auto& kind : race.mines)
            kind.fill(t_item{});
    }
    t_item& flotsam(int kind, int i, double dx, double dy)
    {
        t_item& item = race.flotsam[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
        item = {round_half_even(boat().x + dx), round_half_even(boat().y + dy), false};
        auto& count = race.flotsam_count[static_cast<std::size_t>(kind)];
        count = std::max(count, i + 1);
        return item;
    }
    t_item& mine(int kind, int i, int x, int y)
    {
        t_item& m = race.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
        m = {x, y, false};
        auto& count = race.mine_count[static_cast<std::size_t>(kind)];
        count = std::max(count, i + 1);
        return m;
    }
    QStringList sound_keys() const
    {
        QStringList keys;
        for (const std::string& key : sounds())
            keys << QString::fromStdString(key);
        return keys;
    }
    QString line(int n) const { return message(n); }
};

TEST_F(Hazards, each_kind_is_picked_up_only_strictly_within_its_reach)
{
    // Reaches are size div 2 + 6: 9 for the small kinds, 11 for the middling ones, 10 for a dinghy.
    struct {
        int kind;
        double distance;
        bool picked;
    } cases[] = {{0, 9.0, false}, {0, 8.9, true}, {2, 8.99, true}, {3, 10.9, true}, {4, 11.0, false},
                 {5, 10.9, true}, {6, 10.0, false}, {6, 9.9, true}};
    for (const auto& c : cases) {
        clear_water();
        race.score = 0;
        t_item& item = flotsam(c.kind, 0, 0, 0);
        boat().x = item.x + c.distance; // the boat, not the item, sits off the whole pixel
        flotsam_check(race, events);
        EXPECT_EQ(item.gone, c.picked) << c.kind << " at " << c.distance;
        EXPECT_EQ(race.score, c.picked ? flotsam_kinds_table()[static_cast<std::size_t>(c.kind)].points : 0);
        boat().x = 400;
    }
}

TEST_F(Hazards, one_kind_a_step_with_every_item_of_it_in_reach)
{
    t_item& straw_a = flotsam(0, 0, 3, 0);
    t_item& straw_b = flotsam(0, 4, -4, 2);
    t_item& far_straw = flotsam(0, 5, 30, 0);
    t_item& tyre = flotsam(5, 0, 0, 5);
    flotsam_check(race, events);
    EXPECT_TRUE(straw_a.gone && straw_b.gone);
    EXPECT_FALSE(far_straw.gone);
    EXPECT_FALSE(tyre.gone) << "a later kind waits for the next step";
    EXPECT_EQ(race.score, 200);
    EXPECT_EQ(line(2), "A straw. 100 points added.");
    EXPECT_EQ(sound_keys(), QStringList{"flot1"}) << "the message and the sound come once";

    flotsam_check(race, events);
    EXPECT_TRUE(tyre.gone);
    EXPECT_EQ(race.score, 5200);
    EXPECT_EQ(line(2), "A tyre. 5000 points added.");
    EXPECT_EQ(sound_keys(), QStringList({"flot1", "flot6"}));
}

TEST_F(Hazards, before_the_start_line_an_item_is_gone_without_its_points)
{
    race.gates_passed = 0;
    t_item& chest = flotsam(4, 0, 2, 2);
    flotsam_check(race, events);
    EXPECT_TRUE(chest.gone);
    EXPECT_EQ(race.score, 0);
    EXPECT_EQ(line(1), "You haven't crossed the start yet!");
    EXPECT_EQ(line(2), "A tea chest., 2000 points *not* added.");
    EXPECT_EQ(sound_keys(), QStringList{"flot5"});
}

TEST_F(Hazards, flotsam_that_carries_the_score_past_a_hundred_thousand_brings_a_boat)
{
    race.score = 95000;
    flotsam(6, 0, 0, 0);
    flotsam_check(race, events);
    EXPECT_EQ(race.score, 105000);
    EXPECT_EQ(race.boats_left, 4);
    EXPECT_EQ(line(3), "New boat!");
}

TEST_F(Hazards, the_boat_hits_a_mine_strictly_within_its_range)
{
    struct {
        int kind;
        double distance;
        const char* message; // nullptr: no hit
        const char* sound;
    } cases[] = {
        {0, 9.9, "You hit a contact mine!", "minec"},
        {0, 10.0, nullptr, nullptr},
        {1, 19.0, "Too close to a proximity mine!", "minep"},
        {1, 20.0, nullptr, nullptr},
        {2, 19.5, "Too close to a smart-mine!", "mines"},
        {3, 19.99, "Too close to a super smart-mine!", "miness"},
    };
    for (const auto& c : cases) {
        clear_water();
        events.clear();
        race.racing = true;
        const std::int32_t boats = race.boats_left;
        t_item& m = mine(c.kind, 0, 400, 300);
        boat().x = 400 + c.distance;
        mines_check(race, events);
        EXPECT_EQ(m.gone, c.message != nullptr) << c.kind << " at " << c.distance;
        if (c.message) {
            EXPECT_EQ(line(1), c.message);
            EXPECT_EQ(sound_keys(), QStringList{c.sound});
            EXPECT_EQ(race.boats_left, boats - 1);
            EXPECT_EQ(ends(), 1);
            EXPECT_FALSE(race.racing);
        } else {
            EXPECT_EQ(ends(), 0);
            EXPECT_EQ(race.boats_left, boats);
        }
    }
}

TEST_F(Hazards, an_earlier_kind_hit_spares_the_later_kinds_and_the_race_ends_once)
{
    t_item& contact_a = mine(0, 0, 405, 300);
    t_item& contact_b = mine(0, 3, 400, 306);
    t_item& proximity = mine(1, 0, 410, 300);
    mines_check(race, events);
    EXPECT_TRUE(contact_a.gone && contact_b.gone);
    EXPECT_FALSE(proximity.gone);
    EXPECT_EQ(line(1), "You hit a contact mine!");
    EXPECT_EQ(race.boats_left, 2);
    EXPECT_EQ(ends(), 1);
}

TEST_F(Hazards, smart_mines_creep_on_the_tenth_step_only_within_their_range)
{
    struct {
        int kind;
        int x, y;      // from the boat at (400, 300)
        int tick;
        int moved_x, moved_y;
    } cases[] = {
        {2, 450, 300, 0, -3, 3},  // 50 away: level in y, so it passes below by a step
        {2, 360, 330, 0, 3, -3},  // diagonally towards the boat
        {2, 450, 300, 5, 0, 0},   // not on a tenth step
        {2, 485, 300, 0, 0, 0},   // 85 away: out of range
        {3, 485, 300, 0, -4, 4},  // but within a super smart-mine's
        {3, 520, 300, 0, 0, 0},   // 120 away
        {1, 430, 300, 0, 0, 0},   // proximity mines never move
    };
    for (const auto& c : cases) {
        clear_water();
        boat().tick_count = c.tick;
        t_item& m = mine(c.kind, 0, c.x, c.y);
        mines_check(race, events);
        EXPECT_EQ(QPoint(m.x, m.y), QPoint(c.x + c.moved_x, c.y + c.moved_y)) << c.kind << " from " << c.x << "," << c.y;
        EXPECT_FALSE(m.gone);
    }
    EXPECT_EQ(ends(), 0);
}

TEST_F(Hazards, a_creeping_mine_blows_up_with_a_mine_it_runs_into)
{
    boat().tick_count = 0;
    t_item& smart = mine(2, 0, 450, 280);     // creeps to (447, 283)
    t_item& contact = mine(0, 0, 444, 287);   // 5 away afterwards
    t_item& level = mine(0, 1, 447, 290);     // level with it in x: passed over
    mines_check(race, events);
    EXPECT_TRUE(smart.gone && contact.gone);
    EXPECT_FALSE(level.gone);
    EXPECT_EQ(sound_keys(), QStringList{"minec"}) << "no hit earlier in the step";
    EXPECT_EQ(ends(), 0);
}

TEST_F(Hazards, a_mine_running_into_flotsam_is_told_but_never_ends_the_race_nor_changes_its_message)
{
    boat().tick_count = 0;
    mine(2, 0, 410, 300);                        // hits the boat
    t_item& runner = mine(2, 1, 460, 250);       // creeps to (457, 253)
    t_item& bottle = flotsam(1, 0, 60, -50);     // (460, 250): 4.2 from the new place
    mines_check(race, events);
    EXPECT_TRUE(runner.gone && bottle.gone);
    EXPECT_EQ(line(1), "Too close to a smart-mine!");
    EXPECT_EQ(line(2), "Mine ran into flotsam.");
    EXPECT_EQ(sound_keys(), QStringList({"mines", "mines"})) << "the current key, then the end of the race";
    EXPECT_EQ(ends(), 1);
}

TEST_F(Hazards, a_creeping_mine_that_reaches_a_mark_ends_the_race)
{
    boat().tick_count = 0;
    race.leg_count = 2;
    race.gates[1].x = 455, race.gates[1].y = 262; // a mark; the finish buoy is not at risk
    t_item& m = mine(3, 0, 460, 257);             // creeps to (456, 261)
    mines_check(race, events);
    EXPECT_FALSE(m.gone);
    EXPECT_EQ(line(1), "Mine has destroyed a buoy!");
    EXPECT_EQ(sound_keys(), QStringList{"minec"});
    EXPECT_EQ(ends(), 1);

    race.leg_count = 1; // now that buoy is the finish's
    clear_water();
    mine(3, 0, 460, 257);
    mines_check(race, events);
    EXPECT_EQ(ends(), 1);
}

TEST_F(Hazards, in_the_racing_simulation_nothing_is_picked_up_or_checked)
{
    race.game_mode = racing_simulation;
    t_item& m = mine(0, 0, 400, 300);
    t_item& straw = flotsam(0, 0, 0, 0);
    boat().speed = 0;
    step();
    EXPECT_FALSE(m.gone || straw.gone);
    EXPECT_EQ(ends(), 0);
}

TEST_F(Hazards, placing_keeps_clear_of_the_buoys_and_always_ends)
{
    const t_course_image courses = read_course_image([] {
        std::string text;
        for (int k = 1; k <= 70; ++k)
            text += "c\n3\n50 50 90 1\n50 90 0 1\n50 10 0 1\n2\n0\n1\n2\n";
        return text;
    }());
    // On a strip 40 wide the buoys' circles cover all the water a mine may lie on.
    struct {
        QSize water;
        int mines_placed, flotsam_placed;
    } cases[] = {{{800, 600}, 80, 70}, {{40, 300}, 0, 70}, {{20, 62}, 0, 0}, {{0, 0}, 0, 0}};
    for (const auto& c : cases) {
        race.water = c.water;
        race.current_level = 70;
        lay_out_course(race, courses);
        setup_mines(race, random);
        setup_flotsam(race, random);
        const std::int32_t outer = get_outer_dist(race);
        int mines_placed = 0, flotsam_placed = 0;
        for (int kind = 0; kind < mine_kinds; ++kind)
            for (const t_item& m : race.mines[static_cast<std::size_t>(kind)]) {
                if (m.gone)
                    continue;
                ++mines_placed;
                EXPECT_GE(get_int_dist({m.x, m.y}, {race.gates[0].x, race.gates[0].y}), 2 * outer);
                for (int i = 1; i <= race.leg_count; ++i)
                    EXPECT_GE(get_int_dist({m.x, m.y}, {race.gates[static_cast<std::size_t>(i)].x,
                                                        race.gates[static_cast<std::size_t>(i)].y}), outer);
                EXPECT_TRUE(m.x >= 10 && m.x <= c.water.width() - 11 && m.y >= 42 && m.y <= c.water.height() - 21);
            }
        for (const auto& kind : race.flotsam)
            for (const t_item& f : kind) {
                if (f.gone)
                    continue;
                ++flotsam_placed;
                for (int i = 0; i <= race.leg_count; ++i)
                    EXPECT_GE(get_int_dist({f.x, f.y}, {race.gates[static_cast<std::size_t>(i)].x,
                                                        race.gates[static_cast<std::size_t>(i)].y}), outer / 4);
            }
        EXPECT_EQ(mines_placed, c.mines_placed) << c.water.width() << "x" << c.water.height();
        EXPECT_EQ(flotsam_placed, c.flotsam_placed) << c.water.width() << "x" << c.water.height();
        EXPECT_EQ(race.mine_count, (std::array<std::int32_t, 4>{10, 10, 10, 6}));
    }
}

// Drawing, on the real window's water.
class HazardsOnWater : public form_fixture {
protected:
    void SetUp() override
    {
        start_game();
        form->NewGameClick(); // level 1, Arcade Game
        form->session().stop_timers();
        t_game& g = game();
        g.race.current_level = 70;
        g.race.flotsam_count.fill(0);
        g.race.mine_count.fill(0);
    }
    QImage water() { return controls().WaterPaintBox->image(); }
    QColor at(int x, int y) { return QColor(controls().WaterPaintBox->canvas().pixel(x, y)); }
    void place_flotsam(int kind, int x, int y)
    {
        game().race.flotsam[static_cast<std::size_t>(kind)][0] = {x, y, false};
        game().race.flotsam_count[static_cast<std::size_t>(kind)] = 1;
    }
    void place_mine(int kind, int x, int y)
    {
        game().race.mines[static_cast<std::size_t>(kind)][0] = {x, y, false};
        game().race.mine_count[static_cast<std::size_t>(kind)] = 1;
    }
};

TEST_F(HazardsOnWater, every_kind_is_drawn_in_its_colours_and_wiped_out_without_a_trace)
{
    // Inside each shape: the brush, or for the lines and the tyre's ring, the pen.
    struct {
        int kind;
        QPoint probe; // from the centre
        QColor colour;
    } flotsam_looks[] = {{0, {0, 0}, colour::blue},     {1, {0, 0}, colour::green},  {2, {0, 0}, colour::purple},
                         {3, {0, 0}, colour::olive},    {4, {0, 0}, colour::yellow}, {5, {-4, 0}, colour::black},
                         {6, {0, 0}, colour::green}};
    struct {
        int kind;
        QPoint probe;
        QColor colour;
    } mine_looks[] = {{0, {0, 0}, colour::silver}, {1, {0, 5}, colour::black}, {2, {0, 0}, colour::black},
                      {3, {0, -6}, colour::red}};
    for (const auto& f : flotsam_looks)
        place_flotsam(f.kind, 200 + 40 * f.kind, 200);
    for (const auto& m : mine_looks)
        place_mine(m.kind, 200 + 40 * m.kind, 300);
    controls().WaterPaintBox->repaint_now();
    for (const auto& f : flotsam_looks)
        EXPECT_EQ(at(200 + 40 * f.kind + f.probe.x(), 200 + f.probe.y()), f.colour) << "flotsam " << f.kind;
    EXPECT_EQ(at(200 + 40 * 5, 200), colour::aqua) << "the water shows through a tyre";
    for (const auto& m : mine_looks)
        EXPECT_EQ(at(200 + 40 * m.kind + m.probe.x(), 300 + m.probe.y()), m.colour) << "mine " << m.kind;

    // Every item picked up, and every creeping mine moved, leaves the water as a fresh paint does.
    t_game& g = game();
    g.race.boat.tick_count = 0;
    g.race.boat.x = 290;
    g.race.boat.y = 330; // 50 from the smart-mine, 94 from the super smart one
    for (int kind = 0; kind < 7; ++kind) {
        g.race.boat.x = 200 + 40 * kind;
        g.race.boat.y = 200;
        t_race_events events;
        flotsam_check(g.race, events);
        play_race_events(g, events);
    }
    g.race.boat.x = 290;
    g.race.boat.y = 330;
    t_race_events events;
    mines_check(g.race, events);
    play_race_events(g, events);
    EXPECT_EQ(QPoint(g.race.mines[2][0].x, g.race.mines[2][0].y), QPoint(283, 303));
    EXPECT_EQ(QPoint(g.race.mines[3][0].x, g.race.mines[3][0].y), QPoint(316, 304));
    const QImage incremental = water();
    controls().WaterPaintBox->repaint_now();
    EXPECT_TRUE(incremental == water()) << "erasing by drawing again leaves a residue";
}

TEST_F(HazardsOnWater, kinds_appear_from_their_levels_and_never_in_the_racing_simulation)
{
    place_flotsam(0, 300, 200);
    place_mine(0, 200, 300);
    place_mine(1, 240, 300);
    struct {
        int level;
        t_game_mode mode;
        bool straw, contact, proximity;
    } cases[] = {{19, arcade_game, true, true, false}, {20, arcade_game, true, true, true},
                 {70, racing_simulation, false, false, false}};
    for (const auto& c : cases) {
        game().race.current_level = c.level;
        game().race.game_mode = c.mode;
        controls().WaterPaintBox->repaint_now();
        EXPECT_EQ(at(300, 200) == colour::blue, c.straw) << c.level;
        EXPECT_EQ(at(200, 300) == colour::silver, c.contact) << c.level;
        EXPECT_EQ(at(240, 305) == colour::black, c.proximity) << c.level;
    }
}

} // namespace
