/* demo_narration_test.cpp: the demo says what its helm is doing, in a sailor's words. */
#include "model/course.h"
#include "shell/session/demo_narration.h"
#include "support/race_fixture.h"

namespace {

// Each row changes only what its words depend on. A course that differs from the heading means a
// turn: from 45 to 315 the bow passes through 0, the wind, and from 150 to 210 through 180.
TEST(DemoNarration, says_the_wait_the_turns_the_mark_and_the_point_of_sailing)
{
    // Wind from the north (0); a mark at (400, 200) to keep on the right; the boat at (400, 380).
    struct {
        const char* name;
        bool cannon;
        std::int32_t gates;
        std::int32_t heading, course;
        double y;
        t_difficulty difficulty;
        const char* says;
    } cases[] = {
        {"before the cannon", false, 0, 0, 0, 380, easy, "Waiting head to wind for the cannon"},
        {"turning through the wind", true, 1, 45, 315, 380, easy, "Tacking onto starboard"},
        {"turning through dead downwind", true, 1, 150, 210, 380, easy, "Gybing onto starboard"},
        {"near the next mark", true, 1, 45, 45, 210, easy, "Rounding mark 1 \u2014 keep it on your right"},
        {"close hauled", true, 1, 45, 45, 380, medium, "Beating: 45\u00b0 off the wind, boom 7, jib 15"},
        {"across the wind", true, 1, 90, 90, 380, easy, "Reaching: 90\u00b0 off the wind, boom 7"},
        {"downwind on Hard", true, 1, 180, 180, 380, hard, "Running: spinnaker up, boom 7"},
        {"downwind on Easy", true, 1, 180, 180, 380, easy, "Running: boom 7"},
    };
    for (const auto& c : cases) {
        t_race race;
        race.water = QSize(800, 400);
        race.leg_count = 2;
        // The place is given in hundredths of the water: 50% of 800 is 400 and 50% of 400 is 200.
        set_buoy_data(race, 1, 50, 50, 90, true);
        race.wind_dir = 0;
        race.cannon_fired = c.cannon;
        race.gates_passed = c.gates;
        race.difficulty = c.difficulty;
        race.boat.x = 400;
        // At 210 the boat is 10 from the mark and is told to round it. At 380 it is 180 away, and
        // the point of sailing is said instead.
        race.boat.y = c.y;
        race.boat.heading = c.heading;
        race.boat.commanded_course = c.course;
        race.boat.boom = 7;
        race.boat.jib = 15;
        // The sail is up in every row, but only the Hard row names it, so the words go by the
        // difficulty too.
        race.boat.spinnaker = true;
        EXPECT_EQ(demo_narration(race), QString::fromUtf8(c.says)) << c.name;
    }
}

} // namespace
