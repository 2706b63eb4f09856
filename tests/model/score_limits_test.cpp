/* score_limits_test.cpp: a score near the largest a saved game can hold never overflows. */
#include "model/flotsam.h"
#include "support/race_fixture.h"

#include <climits>

namespace {

// Drives scores up to INT32_MAX and checks that they stop there. add_points takes 64-bit points
// and clamps the sum, set_next_boat_score clamps the score at which the next boat is due, and the
// last test runs both limits through a leg's scoring and a piece of flotsam.
TEST(ScoreLimits, points_and_boats_stop_at_the_largest_score_instead_of_overflowing)
{
    struct {
        const char* name;
        std::int32_t score;
        std::int64_t points;
        std::int32_t expected;
    } adds[] = {
        {"far from the top", 1000, 5000, 6000},
        {"a hand-edited saved game near the top", 2147400000, 200000, INT32_MAX},
        {"at the top", INT32_MAX, 1, INT32_MAX},
        {"a negative score left as it is", -5, 5, 0},
    };
    for (const auto& a : adds)
        EXPECT_EQ(add_points(a.score, a.points), a.expected) << a.name;

    // The target is the next multiple of 100000 above the score. From 2147400000 that would be
    // 2147500000, past the range, so it becomes INT32_MAX.
    struct {
        std::int32_t score;
        std::int32_t next;
    } nexts[] = {{0, 100000}, {199999, 200000}, {2147400000, INT32_MAX}, {INT32_MAX, INT32_MAX}, {-50, 100000}};
    for (const auto& n : nexts) {
        t_race race;
        race.score = n.score;
        set_next_boat_score(race);
        EXPECT_EQ(race.next_boat_score, n.next) << n.score;
    }
}

TEST(ScoreLimits, a_leg_and_flotsam_at_the_top_keep_the_score_and_bring_no_boat)
{
    race_fixture f;
    f.race.game_mode = arcade_game;
    f.race.leg_count = 3;
    f.race.gates_passed = 2;
    f.race.last_gate_seen = 1;
    f.race.boats_left = 3;
    // Only 647 short of the top, so the leg's points reach INT32_MAX, which is also the boat
    // target set next; reaching it must still not add a boat.
    f.race.score = 2147483000;
    set_next_boat_score(f.race);
    update_scoring(f.race, f.events);
    EXPECT_EQ(f.race.score, INT32_MAX);
    EXPECT_EQ(f.race.boats_left, 3);

    f.race.flotsam_count[6] = 1;
    f.race.flotsam[6][0] = {400, 300, false};
    f.race.boat.x = 400;
    f.race.boat.y = 300;
    flotsam_check(f.race, f.events);
    EXPECT_EQ(f.race.score, INT32_MAX);
}

} // namespace
