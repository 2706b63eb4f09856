/* daily_race_test.cpp: the day's race: one course and one wind for everyone that day, raced in
   the Racing Simulation and kept as a course of the player's own. */
#include "records/own_course_times.h"
#include "shell/game/daily_race.h"
#include "shell/game/settings.h"

#include "support/form_fixture.h"

#include <QLabel>

namespace {

class DailyRace : public form_fixture {
protected:
    void SetUp() override
    {
        write_file(settings_file_name, "[Params]\nMode=0\nDifficulty=0\nCurrent Level=5\nSound Effects=0\n[Misc]\nrea=9\n");
        start_game();
    }
    bool race_over() { return form->menu() == form->menus.MainMenu; }

    // The wind the race meets, tick by tick, sailed by the autopilot for a while.
    std::vector<std::pair<std::int32_t, double>> wind_met(QDate day)
    {
        form->session().race_daily(day);
        std::vector<std::pair<std::int32_t, double>> wind;
        sail_until([&] {
            wind.emplace_back(game().race.wind_dir, game().race.wind_speed);
            return wind.size() == 600;
        });
        return wind;
    }
};

TEST_F(DailyRace, is_the_same_course_and_wind_whenever_it_is_sailed_and_another_each_day)
{
    const QDate day(2026, 12, 17);
    const auto wind = wind_met(day);
    EXPECT_EQ(game().race.game_mode, racing_simulation);
    ASSERT_TRUE(game().own_course);
    EXPECT_EQ(race_course_title(game()), "Daily Race 2026-12-17");
    EXPECT_EQ(controls().info.LevelValLabel->text().trimmed(), "Daily");
    const t_course_plan plan = game().own_course->plan;
    form->StopItmClick();

    clock.advance(987'654); // later in the day, another player
    EXPECT_EQ(wind_met(day), wind) << "the same shifts and gusts";
    EXPECT_EQ(game().own_course->plan, plan);
    form->StopItmClick();

    form->session().race_daily(day.addDays(1));
    EXPECT_NE(game().own_course->plan.buoys, plan.buoys);
    EXPECT_EQ(race_course_title(game()), "Daily Race 2026-12-18");
}

TEST_F(DailyRace, keeps_its_best_time_as_a_course_of_the_players_own)
{
    ui.names = {QStringLiteral("Ann")};
    form->session().race_daily(QDate(2026, 12, 17));
    const std::string key = game().own_course->key;
    ASSERT_TRUE(sail_until([&] { return race_over(); }));
    const t_own_times_read on_disc = read_own_times_bytes(read_file(own_times_file_name));
    ASSERT_EQ(on_disc.table.count(key), 1u);
    EXPECT_EQ(on_disc.table.at(key).lists[index_of(easy)][0].name, "Ann");
}

} // namespace
