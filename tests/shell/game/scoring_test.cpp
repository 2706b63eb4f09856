/* scoring_test.cpp: points, boats, the paths out of a race and the records entered. */
#include "model/boat.h"
#include "platform/paint_box.h"
#include "records/hi_scores.h"
#include "shell/game/records_kept.h"
#include "shell/game/scoring.h"
#include "support/form_fixture.h"
#include "view/instr_panel.h"

#include <QLabel>
#include <QMenuBar>

namespace {

// Checks the scoring rules by setting the race's fields by hand, running one rule on them and
// reading back the game, the records and what the scripted dialogs were shown. Rules that work on
// a race in progress run inside play, which also sees the wait after a race through;
// play_to_the_wait stops before that wait so a test can step in. Records go through end_of_game,
// which ranks scores in Arcade and times in Racing Simulation. Answers and names must be queued
// before the step that asks for them.
class Scoring : public form_fixture {
protected:
    // The settings file has to be there before start_game, because the sound names are read as the
    // game starts.
    void SetUp() override
    {
        write_file(QStringLiteral("Marlo.ini"),
                   "[Sound Effects]\nwaves1=0waves1.wav\nhisco=1hisco.wav\nhiscot=1hiscot.wav\nbnew=1bnew.wav\n"
                   "oooh=1oooh.wav\n");
        start_game();
    }
    t_scoring& scoring() { return *game().scoring; }
    // Takes the race out by the same call the rules use, with a default cause and the sound key
    // "oooh". When it returns, the wait is over and the between-races dialog, if one was due, has
    // been answered.
    void lose_the_boat(const QString& message)
    {
        play([&](t_race& r, t_race_events& e) { out_of_race(r, message, "oooh", t_out_cause{}, e); });
    }
};

TEST_F(Scoring, legs_score_by_their_number_and_the_finish_adds_speed_points)
{
    // The bonuses fit 300 points for each unit of average speed, with halves rounded to the even
    // number: 4.5 counts as 4 and gives 1200, 5.5 counts as 6 and gives 1800. Rounding halves up
    // would give 1500 for the first.
    struct {
        double average_speed;
        std::int32_t expected_bonus;
    } cases[] = {{4.5, 1200}, {5.5, 1800}, {0, 0}};
    for (const auto& c : cases) {
        form->NewGameClick(); // a fresh game at level 1, a course with legs
        t_game& g = game();
        g.race.leg_count = 3;
        // Answer 2 stops play in Arcade, so the finish does not lead into another race before the
        // checks below.
        ui.between_races_answers = {2};
        // The first gate is the start and scores nothing. Gate 2 ends leg 1 for 1000 and gate 3
        // ends leg 2 for 2000, hence 3000 after the loop.
        for (int gate = 1; gate <= 3; ++gate) {
            g.race.gates_passed = gate;
            play([](t_race& r, t_race_events& e) { update_scoring(r, e); });
        }
        EXPECT_EQ(g.race.score, 1000 + 2000);
        // The average is the total divided by the samples, so ten samples adding up to 45 make
        // 4.5. They must be in place before the fourth gate, where the bonus is worked out.
        g.race.boat.speed_total = c.average_speed * 10;
        g.race.boat.speed_samples = 10;
        // With three legs the fourth gate is the finish: it pays leg 3's 3000 and the speed bonus
        // in the same call.
        g.race.gates_passed = 4;
        play([](t_race& r, t_race_events& e) { update_scoring(r, e); });
        EXPECT_EQ(g.race.score, 1000 + 2000 + 3000 + c.expected_bonus) << c.average_speed;
        EXPECT_EQ(g.play.race_result, t_race_result::completed);
        EXPECT_EQ(g.play.save_snapshot.score, g.race.score);
        // The snapshot to be saved names the level just sailed, while level_reached has already
        // moved on to the next one.
        EXPECT_EQ(g.play.save_snapshot.level, 1);
        EXPECT_EQ(g.play.level_reached, 2);
    }
}

TEST_F(Scoring, a_new_boat_comes_past_each_hundred_thousand_up_to_six)
{
    // Passing the threshold moves it on by 100000 and gives a boat while there are fewer than six.
    // At 350000 a single call goes from 100000 to 200000 and adds one boat, so a large jump in
    // score is caught up over several calls.
    struct {
        std::int32_t boats, score_before, next_before;
        std::int32_t boats_after, next_after;
        bool new_boat;
    } cases[] = {
        {3, 99000, 100000, 4, 200000, true},
        {3, 100000, 100000, 3, 100000, false}, // must be exceeded
        {6, 150000, 100000, 6, 200000, false}, // the threshold moves on, no boat
        {3, 350000, 100000, 4, 200000, true},  // one step a call
    };
    for (const auto& c : cases) {
        t_game& g = game();
        g.race.boats_left = c.boats;
        // The first row starts at 99000 and gains 2000, so 101000 crosses the threshold. The other
        // rows use their score as it stands.
        g.race.score = c.score_before + (c.score_before == 99000 ? 2000 : 0);
        g.race.next_boat_score = c.next_before;
        // Empties the panel line first; a "New boat!" left by an earlier row would otherwise be
        // taken for this row's.
        g.instr_panel->set_message(QString(), 3);
        play([](t_race& r, t_race_events& e) { update_boats(r, e); });
        EXPECT_EQ(g.race.boats_left, c.boats_after) << c.score_before;
        EXPECT_EQ(g.race.next_boat_score, c.next_after) << c.score_before;
        EXPECT_EQ(g.instr_panel->message(3) == "New boat!", c.new_boat) << c.score_before;
    }
    // set_next_boat_score gives the first multiple of 100000 above the score. At exactly 100000 it
    // gives 200000, whereas update_boats, asked at the same score with the threshold at 100000,
    // leaves it there.
    for (auto [score, next] : {std::pair{0, 100000}, {99999, 100000}, {100000, 200000}, {199999, 200000}}) {
        game().race.score = score;
        set_next_boat_score(game().race);
        EXPECT_EQ(game().race.next_boat_score, next) << score;
    }
}

TEST_F(Scoring, hi_scores_rank_an_equal_score_above_and_push_the_tenth_out)
{
    auto& list = game().records.hi_scores[0];
    // Fills the list with 1000, 900 and so on down to 100. So 550 falls between the fifth, 600,
    // and the sixth, 500, and ranks sixth; 100 equals the tenth and takes its place; 99 is too
    // low.
    for (int i = 0; i < 10; ++i)
        list[static_cast<std::size_t>(i)] = {QStringLiteral("P%1").arg(i + 1), 1000 - 100 * i};
    struct {
        std::int32_t score;
        int rank; // 0 for nowhere
    } cases[] = {{5000, 1}, {1000, 1}, {550, 6}, {100, 10}, {99, 0}};
    for (const auto& c : cases) {
        // A copy of the whole list, used to check how the entries moved and to put the list back,
        // so that the ranks expected of one row do not depend on the rows before it.
        auto before = list;
        ui.messages.clear();
        ui.input_captions.clear();
        // The outer and doubled spaces are there on purpose: the name must be stored just as
        // typed.
        ui.names = {QStringLiteral("  Ann  Lee  ")};
        game().race.score = c.score;
        scoring().end_of_game();
        if (c.rank == 0) {
            EXPECT_EQ(ui.messages, QStringList{"Better luck next time!"});
            EXPECT_EQ(list, before);
        } else {
            const QString expected_box = c.rank == 1
                ? QStringLiteral("Marlo.exe - TOP HI-SCORE!| Congratulations. Enter your name: ")
                : QStringLiteral("Marlo.exe - Top 10 Hi-Scores| You made hi-score number %1! Enter your name: ").arg(c.rank);
            EXPECT_EQ(ui.input_captions, QStringList{expected_box});
            EXPECT_EQ(list[static_cast<std::size_t>(c.rank - 1)], (t_hi_score{QStringLiteral("  Ann  Lee  "), c.score}));
            // From the new entry down, every place holds what stood one place higher before, so
            // the old tenth is gone.
            for (int r = c.rank; r < 10; ++r)
                EXPECT_EQ(list[static_cast<std::size_t>(r)], before[static_cast<std::size_t>(r - 1)]) << c.score;
        }
        list = before;
    }
}

TEST_F(Scoring, best_times_rank_an_equal_time_above_and_need_a_finished_race)
{
    form->RacingItmClick();
    form->MediumItmClick();
    t_game& g = game();
    // Level 12 at Medium is kept at best_times[1][11]: difficulty counts from 0, and the course
    // number is less one.
    g.race.current_level = 12;
    g.race.leg_count = 2;
    auto& list = g.records.best_times[1][11];
    list = {{{QStringLiteral("A"), 100}, {QStringLiteral("B"), 200}, {QStringLiteral("C"), 300}}};
    // Two legs make three gates a finished race. A time of 200 equals B's and ranks second,
    // pushing B down; 301 is slower than the third. Two gates leave the race unfinished, and a
    // time of 0 is refused even with the finish passed.
    struct {
        std::int32_t gates_passed, seconds;
        int rank; // 0 for nowhere
    } cases[] = {{3, 50, 1}, {3, 200, 2}, {3, 300, 3}, {3, 301, 0}, {2, 50, 0}, {3, 0, 0}};
    for (const auto& c : cases) {
        auto before = list;
        ui.messages.clear();
        ui.input_captions.clear();
        g.race.gates_passed = c.gates_passed;
        g.race.clock_seconds = c.seconds;
        scoring().end_of_game();
        if (c.rank == 0) {
            EXPECT_EQ(ui.messages, QStringList{"Better luck next time!"}) << c.seconds;
            EXPECT_EQ(list, before);
        } else {
            const QString expected_box = c.rank == 1
                ? QStringLiteral("Marlo.exe - BEST TIME EVER!| Congratulations. Enter your name: ")
                : QStringLiteral("Marlo.exe - Top 3 Best Times| You made time no. %1! Enter your name: ").arg(c.rank);
            EXPECT_EQ(ui.input_captions, QStringList{expected_box});
            EXPECT_EQ(list[static_cast<std::size_t>(c.rank - 1)].value, c.seconds);
        }
        list = before;
    }
}

TEST_F(Scoring, a_pasted_name_is_kept_as_one_line_of_at_most_thirty_characters_and_the_files_stay_aligned)
{
    // A line break of any of the three kinds becomes one space, "\r\n" included, and spaces at the
    // ends are not trimmed. The last name has 35 characters and is cut after the thirtieth. The
    // files hold a name on a line of its own, so a break inside it would shift the lines that
    // follow.
    struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"Ann\nBob", "Ann Bob"},
                 {"Ann\r\nBob", "Ann Bob"},
                 {"Ann\rBob", "Ann Bob"},
                 {"\nBob", " Bob"},
                 {" Ann ", " Ann "},
                 {"Thirty-one characters, one too many", "Thirty-one characters, one too"}};
    for (const auto& c : cases) {
        // The pass before ended in Racing Simulation, where end_of_game would rank a time and not
        // this score.
        form->ArcadeItmClick();
        reset_hi_scores(game().records.hi_scores, 0, 2);
        reset_best_times(game().records.best_times, 0, 2, 1, 70);
        ui.names = {QString::fromLatin1(c.typed)};
        game().race.score = 5000;
        scoring().end_of_game();
        EXPECT_EQ(game().records.hi_scores[0][0].name, QString::fromLatin1(c.kept)) << c.typed;

        form->RacingItmClick();
        game().race.current_level = 3;
        game().race.gates_passed = game().race.leg_count + 1;
        game().race.clock_seconds = 99;
        ui.names = {QString::fromLatin1(c.typed)};
        scoring().end_of_game();
        EXPECT_EQ(game().records.best_times[0][2][0].name, QString::fromLatin1(c.kept)) << c.typed;
    }
    // Both files read back whole at the next start.
    const auto hi_scores = game().records.hi_scores;
    // Copied before the files are read, because reading puts the file's contents into the same
    // lists.
    const auto best_times = game().records.best_times;
    ASSERT_TRUE(write_hi_scores(game()));
    ASSERT_TRUE(write_best_times(game()));
    ui.messages.clear();
    read_hi_scores(game());
    read_best_times(game());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(' ').toStdString();
    EXPECT_EQ(game().records.hi_scores, hi_scores);
    EXPECT_EQ(game().records.best_times, best_times);
}

// Ends the current race out of the race and says what happened after it.
struct t_path {
    const char* name;
    t_game_mode mode;
    std::int32_t level, boats;
    int answer; // the between-races dialog's answer
    // Whether the between-races dialog is shown, and whether a race is on once it has been
    // answered.
    bool dialog, racing_after;
    std::int32_t level_after, boats_after;
};

TEST_F(Scoring, every_path_out_of_a_race)
{
    // The answer's meaning depends on the mode: 2 stops play in Arcade but sails the same course
    // again in Racing Simulation. Where no dialog is due, the answer goes unused. A boat is lost
    // in Arcade alone, and level 70 is the last, so nothing follows it in either mode.
    const t_path paths[] = {
        {"a boat lost, next level", arcade_game, 5, 3, 1, true, true, 6, 2},
        {"a boat lost, stop play", arcade_game, 5, 3, 2, true, false, 5, 2},
        {"the last boat lost", arcade_game, 5, 1, 1, false, false, 5, 0},
        {"the last level", arcade_game, 70, 3, 1, false, false, 70, 2},
        {"racing, continue", racing_simulation, 12, 3, 2, true, false, 12, 3},
        {"racing at the last course", racing_simulation, 70, 3, 1, false, false, 70, 3},
    };
    for (const auto& p : paths) {
        if (p.mode == arcade_game)
            form->ArcadeItmClick();
        else
            form->RacingItmClick();
        // The level and the boats are set after this call, since a new game brings its own.
        form->NewGameClick();
        t_game& g = game();
        g.race.current_level = p.level;
        g.race.boats_left = p.boats;
        ui.between_races_shown = 0;
        ui.between_races_answers = {p.answer};
        const std::int64_t before = clock.tick_count();
        lose_the_boat(QStringLiteral("Out of bounds!"));
        EXPECT_EQ(ui.between_races_shown, p.dialog ? 1 : 0) << p.name;
        EXPECT_EQ(form->session().racing(), p.racing_after) << p.name;
        EXPECT_EQ(form->menu() == form->menus.MidRaceMainMenu, p.racing_after) << p.name;
        EXPECT_EQ(g.race.current_level, p.level_after) << p.name;
        EXPECT_EQ(g.race.boats_left, p.boats_after) << p.name;
        // The scripted clock shows how long the waits lasted: at least 2000 ms after a race, and
        // at least 3000 ms when Arcade's last boat is lost.
        EXPECT_GE(clock.tick_count() - before, p.boats == 1 && p.mode == arcade_game ? 3000 : 2000) << p.name;
        form->StopItmClick();
    }
}

TEST_F(Scoring, the_clock_limits_end_a_race)
{
    form->RacingItmClick();
    form->NewGameClick();
    // Racing Simulation counts up. The first tick makes 7200, which is still allowed, and the
    // second goes past it and ends the race.
    game().race.clock_seconds = 7199;
    form->session().ClockTimerTimer();
    EXPECT_TRUE(form->session().racing()); // 7200 is still racing
    form->session().ClockTimerTimer();
    EXPECT_FALSE(form->session().racing());
    // The dialog comes after the wait that follows the race, so it cannot be counted until that
    // wait has run.
    let_waits_run();
    EXPECT_EQ(ui.between_races_shown, 1);

    form->ArcadeItmClick();
    form->NewGameClick();
    game().race.gates_passed = 1;
    // Arcade counts down: one tick brings 0:00 with the race still on, and the next ends it and
    // costs one of the three boats.
    game().race.clock_seconds = 1;
    form->session().ClockTimerTimer();
    EXPECT_EQ(controls().info.TimeValLabel->text(), "0:00");
    EXPECT_TRUE(form->session().racing());
    form->session().ClockTimerTimer();
    EXPECT_FALSE(form->session().racing());
    EXPECT_EQ(game().race.boats_left, 2);
    // The file is 1p_oooh.wav and not the 1oooh.wav that SetUp lists under "oooh": this sound has
    // a fixed name that the settings do not change.
    EXPECT_EQ(player.played_files().contains(program_dir() + "1p_oooh.wav"), true);

    // The values fit 1.8 times the first argument brought to a ten, halves going to the even ten:
    // 605 counts as 600 and gives 1080, 615 counts as 620 and gives 1116. Rounding halves up would
    // give 1098 for 605.
    EXPECT_EQ(arcade_time_allowed(600, 10), 1080);
    EXPECT_EQ(arcade_time_allowed(605, 10), 1080);
    EXPECT_EQ(arcade_time_allowed(615, 10), 1116);
}

TEST_F(Scoring, stop_racing_in_the_wait_after_a_race_ends_it_once_and_for_good)
{
    form->NewGameClick();
    // Answer 1 would go on to the next level, so a dialog shown by mistake would also leave the
    // game racing.
    ui.between_races_answers = {1};
    play_to_the_wait([&](t_race& r, t_race_events& e) { out_of_race(r, QStringLiteral("Out of bounds!"), "oooh", t_out_cause{}, e); });
    clock.advance(1000);
    fire_due_wait(); // not due yet
    form->PauseItmClick(); // harmless once the race is over
    EXPECT_FALSE(form->session().MainTimer->enabled());
    form->StopItmClick();
    // Runs out whatever wait is left: the one begun before Stop must no longer bring up the
    // dialog.
    let_waits_run();
    EXPECT_EQ(ui.between_races_shown, 0);
    EXPECT_FALSE(form->session().racing());
    EXPECT_EQ(form->menu(), form->menus.MainMenu);
    EXPECT_EQ(game().race.boats_left, 2); // one boat lost, not two

    lose_the_boat(QStringLiteral("Your boat has hit a buoy!")); // the same race
    EXPECT_EQ(game().race.boats_left, 2);
}

TEST_F(Scoring, closing_the_window_in_the_wait_after_a_race_enters_no_score)
{
    form->NewGameClick();
    // With the last boat gone and 5000 points against a best of 100, an end of game would ask for
    // a name. That makes the empty list of captions below a real test.
    game().race.boats_left = 1;
    game().race.score = 5000;
    play_to_the_wait([&](t_race& r, t_race_events& e) { out_of_race(r, QStringLiteral("Out of bounds!"), "oooh", t_out_cause{}, e); });
    form->close();
    let_waits_run();
    QCoreApplication::processEvents(); // a wait's end already on its way
    EXPECT_TRUE(ui.input_captions.isEmpty());
    EXPECT_EQ(ui.between_races_shown, 0);
    EXPECT_EQ(game().records.hi_scores[0][0].value, 100);
}
}
