/* race_board_test.cpp: a race for the boards is sailed in its board's wind, worked out as the
   server works it out; other races draw their own. */
#include "shell/game/race_board.h"

#include "support/form_fixture.h"

namespace {

class RaceBoard : public form_fixture {
protected:
    std::vector<t_race_record> records;

    // The start of a Racing Simulation race of course 6 at Hard, its clock's time of day given.
    t_race_start race_started(bool online, std::int64_t clock_ms)
    {
        clock.set(clock_ms);
        game().settings.online.on = online;
        form->RacingItmClick();
        form->HardItmClick();
        ui.level_choice = 6;
        form->NewGameClick();
        form->StopItmClick();
        EXPECT_FALSE(records.empty());
        return records.empty() ? t_race_start{} : records.back().start;
    }
};

TEST_F(RaceBoard, online_a_racing_simulation_race_is_sailed_in_its_boards_wind_offline_in_its_own)
{
    start_game();
    form->session().on_race_recorded = [this](const t_race_record& record) { records.push_back(record); };
    const t_race_start online = race_started(true, 10'000'000);
    EXPECT_EQ(online.conditions_seed, race_board_of(online).conditions_seed);
    EXPECT_EQ(race_board_of(online).key, "6/hard");
    EXPECT_EQ(race_started(true, 20'000'000).conditions_seed, online.conditions_seed) << "whenever it is sailed";

    const t_race_start offline = race_started(false, 30'000'000);
    EXPECT_NE(offline.conditions_seed, online.conditions_seed) << "the clock's, as ever";
    EXPECT_EQ(race_board_of_game(game()).key, "6/hard");
}

} // namespace
