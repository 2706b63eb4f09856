/* fleet_test.cpp: rival boats: their start, one wind for all, the rules they sail by, and the
   order of the fleet. */
#include "model/course.h"
#include "model/fleet.h"
#include "model/game_tick.h"
#include "view/rivals_view.h"

#include "support/race_fixture.h"

#include <QFile>
#include <cmath>

namespace {

t_course_image shipped_courses()
{
    QFile file(QStringLiteral(BRENMARL_DATA_DIR) + "courses.dat");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    return read_course_image(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

class Fleet : public ::testing::Test, protected race_fixture {
protected:
    const t_course_image courses = shipped_courses();
    t_fleet fleet;

    void lay_out(std::int32_t level, QSize water, t_difficulty difficulty = easy)
    {
        race.water = water;
        race.game_mode = racing_simulation;
        race.difficulty = difficulty;
        race.current_level = level;
        reset_race(race, courses, random, events);
        new_conditions(race, random, 12345);
        race.racing = true;
    }
    // The player's tick without a helm, then the fleet's.
    void tick()
    {
        step_race(race, now, random, events);
        step_fleet(fleet, race, now);
        now += 250;
    }
};

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST_F(Fleet, rivals_wait_on_the_start_apart_from_each_other_the_player_and_the_buoy)
{
    struct {
        QSize water;
        std::int32_t level, wanted, placed;
    } cases[] = {
        {{839, 630}, 1, 5, 5},
        {{1735, 900}, 40, 5, 5},
        {{839, 630}, 70, 3, 3},
        {{120, 60}, 1, 5, -1}, // a water too small: fewer boats
    };
    for (const auto& c : cases) {
        lay_out(c.level, c.water);
        const std::int32_t placed = place_rivals(fleet, race, c.wanted, t_skill::club);
        if (c.placed < 0)
            EXPECT_LT(placed, c.wanted);
        else
            EXPECT_EQ(placed, c.placed) << c.water.width();
        const QPointF player(race.boat.x, race.boat.y);
        const QPointF buoy(race.gates[0].x, race.gates[0].y);
        std::vector<QPointF> boats{player};
        for (const auto& rival : fleet.rivals) {
            const QPointF at(rival->race().boat.x, rival->race().boat.y);
            EXPECT_GE(distance(at, buoy), race.buoy_radius + 18.0);
            EXPECT_TRUE(at.x() > 0 && at.x() < c.water.width() && at.y() > 0 && at.y() < c.water.height());
            EXPECT_LT(std::fabs(at.y() - player.y()), 1e-9) << "behind the line, as the player";
            for (const QPointF& other : boats)
                EXPECT_GE(distance(at, other), 18.0) << c.water.width() << " level " << c.level;
            boats.push_back(at);
        }
    }
}

TEST_F(Fleet, every_boat_sails_the_one_wind_of_the_race)
{
    lay_out(12, {839, 630}, hard);
    place_rivals(fleet, race, 3, t_skill::novice);
    race.cannon_fired = true;
    int changes = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t before = race.wind_dir;
        tick();
        changes += race.wind_dir != before;
        for (const auto& rival : fleet.rivals) {
            ASSERT_EQ(rival->race().wind_dir, race.wind_dir) << i;
            ASSERT_EQ(rival->race().wind_speed, race.wind_speed) << i;
        }
    }
    EXPECT_GT(changes, 0) << "the wind shifted meanwhile";
}

// A board's runs are sailed in its wind whether or not rivals are on the water: they draw
// nothing from the race's generator.
TEST_F(Fleet, rivals_on_the_water_change_nothing_of_the_wind)
{
    auto winds = [&](int rivals) {
        random = t_random{7};
        fleet = t_fleet{};
        now = 10'000'000;
        lay_out(12, {839, 630}, hard);
        if (rivals > 0)
            place_rivals(fleet, race, rivals, t_skill::club);
        race.cannon_fired = true;
        std::vector<std::pair<std::int32_t, double>> seen;
        for (int i = 0; i < 2000; ++i) {
            game_tick(race, fleet, now, random, events);
            now += game_tick_ms;
            seen.emplace_back(race.wind_dir, race.wind_speed);
        }
        return seen;
    };
    EXPECT_EQ(winds(5), winds(0));
}

TEST_F(Fleet, a_rival_over_the_line_before_the_cannon_must_start_again)
{
    lay_out(1, {839, 630});
    const t_gate& start = race.gates[0];
    // Just below the start line's middle, sailing straight up over it.
    t_rival rival(1, t_skill::expert, race, QPointF((start.x + start.far_x) / 2.0, start.y + 12));
    const t_helm up{30, 30, 0, false};
    race.wind_dir = 90;
    race.wind_speed = 12;
    race.cannon_fired = false;
    for (std::int64_t tick = 1; tick <= 120 && rival.race().boat.y > start.y - 40; ++tick, now += 250)
        rival.step_with(race, now, tick, race.clock_seconds, up);
    ASSERT_LT(rival.race().boat.y, start.y) << "over the line";
    EXPECT_EQ(rival.race().gates_passed, 0) << "a jumped start does not count";
    EXPECT_TRUE(rival.race().racing);
}

TEST_F(Fleet, a_rival_out_of_the_race_stops_where_it_went_out_and_comes_last)
{
    lay_out(1, {839, 630});
    place_rivals(fleet, race, 1, t_skill::club);
    t_rival& rival = *fleet.rivals[0];
    race.wind_dir = 0;
    race.wind_speed = 12;
    const t_helm down{40, 40, 180, false}; // off the bottom of the water
    for (std::int64_t tick = 1; tick < 200 && !rival.out(); ++tick, now += 250)
        rival.step_with(race, now, tick, race.clock_seconds, down);
    ASSERT_TRUE(rival.out());
    const QPointF stopped(rival.race().boat.x, rival.race().boat.y);
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(QPointF(rival.race().boat.x, rival.race().boat.y), stopped);
    const std::vector<t_standing> order = standings(fleet, race);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back().number, 1);
    EXPECT_THAT(finishing_order(order).toStdString(), ::testing::HasSubstr("#1  out of the race"));
}

// A boat as the standings see it: gates passed at the ticks given, and the way to the next.
t_standing boat(std::int32_t number, std::vector<std::int64_t> gate_ticks, double to_go, bool finished = false,
                bool out = false, std::int32_t seconds = 0)
{
    t_standing s;
    s.number = number;
    s.gates = static_cast<std::int32_t>(gate_ticks.size());
    s.gate_ticks = std::move(gate_ticks);
    s.to_go = to_go;
    s.finished = finished;
    s.out = out;
    s.finish_tick = s.gate_ticks.empty() ? 0 : s.gate_ticks.back();
    s.finish_seconds = seconds;
    return s;
}

TEST(Standings, the_fleet_is_ordered_and_the_gaps_told_from_the_gates)
{
    struct {
        const char* name;
        std::vector<t_standing> boats;
        std::int64_t now;
        const char* line1;
        const char* line2;
        const char* order;
    } cases[] = {
        {"before anyone starts: by the way to the line",
         {boat(0, {}, 50), boat(1, {}, 20), boat(2, {}, 80)},
         10, "2nd of 3", "", "1. #1  still sailing\n2. You  still sailing\n3. #2  still sailing"},
        {"more gates first; the gaps where the player last passed",
         {boat(0, {100, 400}, 300), boat(1, {90, 380}, 100), boat(2, {95, 420}, 400), boat(3, {98}, 10)},
         430, "2nd of 4: 5 s behind #1", "5 s ahead of #2",
         "1. #1  still sailing\n2. You  still sailing\n3. #2  still sailing\n4. #3  still sailing"},
        {"a boat behind that has not reached the gate: at least the time since",
         {boat(0, {100}, 10), boat(1, {}, 5)},
         140, "1st of 2", "10 s ahead of #1", "1. You  still sailing\n2. #1  still sailing"},
        {"the finished by their finish, the out last",
         {boat(0, {100, 500, 900}, 0, true, false, 225), boat(1, {90, 480, 880}, 0, true, false, 220),
          boat(2, {95}, 10, false, true), boat(3, {96, 490}, 40)},
         905, "Finished 2nd of 4", "", "1. #1  3:40\n2. You  3:45\n3. #3  still sailing\n#2  out of the race"},
    };
    for (auto& c : cases) {
        sort_standings(c.boats);
        const std::array<QString, 2> lines = standings_lines(c.boats, c.now);
        EXPECT_EQ(lines[0].toStdString(), c.line1) << c.name;
        EXPECT_EQ(lines[1].toStdString(), c.line2) << c.name;
        EXPECT_EQ(finishing_order(c.boats).toStdString(), c.order) << c.name;
    }
}

} // namespace
