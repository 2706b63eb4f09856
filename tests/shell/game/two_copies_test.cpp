/* two_copies_test.cpp: two copies of the game on one folder, each entering records and saving
   games: what either wrote is kept, whichever writes last. */
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/saved_games.h"
#include "shell/dialogs/hi_scores_form.h"
#include "shell/game/records_kept.h"
#include "shell/game/scoring.h"
#include "support/form_fixture.h"

#include <QLockFile>
#include <atomic>
#include <thread>

namespace {

// Runs two forms in one process on the same folder, each with its own scripted dialogs, player and
// random numbers but a shared clock. Both start before either writes, so each soon holds lists
// older than those on the disc, and a write has to merge with the file and not replace it. The
// tests enter records or save games in turn, quit in a chosen order, and read the files back. The
// last test puts a thread holding the file's lock in place of the second copy.
class TwoCopies : public form_fixture {
protected:
    t_scripted_ui other_ui;
    t_recording_player other_player;
    t_random other_random{11};
    std::unique_ptr<TMainForm> other;

    void start_both()
    {
        start_game();
        t_services services{clock, other_random, other_player, other_ui, true};
        other = std::make_unique<TMainForm>(services, program_dir());
        other->resize(1000, 700);
        other->show();
        QCoreApplication::processEvents();
    }
    // Quitting writes as well, so the order decides whose view of the records reaches the disc
    // last. The second reset does nothing if the other copy has already gone.
    void quit_both(bool other_first)
    {
        if (other_first)
            other.reset();
        quit_game();
        other.reset();
    }

    // Works on either copy, given the dialogs that belong to it; with the wrong ones the name
    // would wait in the other copy's queue. The copy must be in Arcade for the score to count.
    static void enter_hi_score(TMainForm& copy, t_scripted_ui& answers, const QString& name, std::int32_t score)
    {
        answers.names = {name};
        copy.game().race.score = score;
        copy.game().scoring->end_of_game();
    }
    // A Racing Simulation race on course 1 finished in seconds, the boat over the line at x.
    static void finish_course_1(TMainForm& copy, t_scripted_ui& answers, const QString& name, std::int32_t seconds,
                                double x)
    {
        copy.RacingItmClick();
        answers.level_choice = 1;
        copy.NewGameClick();
        t_race& race = copy.game().race;
        race.gates_passed = race.leg_count + 1;
        race.clock_seconds = seconds;
        // The boat's place marks the race: it becomes the last point of the ghost's track, so a
        // test can tell whose track was kept.
        race.boat.x = x;
        race.boat.y = 100;
        answers.names = {name};
        // Stopping a race whose gates are all passed enters its time, which is when the queued
        // name is asked for.
        copy.StopItmClick();
    }
    static void save_as(TMainForm& copy, t_scripted_ui& answers, const QString& name, std::int32_t score)
    {
        answers.names = {name};
        // Saving takes the snapshot and not the race in progress, so setting it is enough and no
        // race need be sailed.
        copy.game().play.save_snapshot = {3, score, 5, true, easy};
        copy.SaveAsItmClick();
    }
    t_saved_games games_on_disc(std::int32_t& count)
    {
        t_saved_games games{};
        EXPECT_TRUE(read_saved_games_text(read_file(games_file_name), games, count).empty());
        return games;
    }
};

TEST_F(TwoCopies, each_enters_a_hi_score_and_saves_a_game_and_both_are_kept_whichever_quits_first)
{
    for (const bool other_first : {false, true}) {
        SCOPED_TRACE(other_first ? "the other quits first" : "the first quits first");
        // The second pass must not find the records and games of the first.
        for (const QString& name : {scores_file_name, games_file_name})
            QFile::remove(program_dir() + name);
        start_both();
        enter_hi_score(*form, ui, QStringLiteral("Alice"), 50000);
        enter_hi_score(*other, other_ui, QStringLiteral("Bob"), 60000);
        save_as(*form, ui, QStringLiteral("Alice's"), 1000);
        save_as(*other, other_ui, QStringLiteral("Bob's"), 2000);
        // The second writer sees the first's entries too.
        EXPECT_EQ(other->game().records.hi_scores[0][1], (t_hi_score{QStringLiteral("Alice"), 50000}));
        EXPECT_EQ(other->game().records.saved_game_count, 2);
        // The first copy wrote before Bob's entries were made and has not written since. When it
        // quits last, its older lists must not push Bob's out of the files.
        quit_both(other_first);

        t_hi_scores scores{};
        EXPECT_TRUE(read_hi_scores_text(read_file(scores_file_name), scores).empty());
        EXPECT_EQ(scores[0][0], (t_hi_score{QStringLiteral("Bob"), 60000}));
        EXPECT_EQ(scores[0][1], (t_hi_score{QStringLiteral("Alice"), 50000}));
        // One default entry follows the two new ones, so merging has kept the new scores above the
        // defaults both copies started with.
        EXPECT_EQ(scores[0][2], (t_hi_score{QStringLiteral("Joe Bloggs"), 100}));
        std::int32_t count = 0;
        const t_saved_games games = games_on_disc(count);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(games[0].name, "Alice's");
        EXPECT_EQ(games[1].name, "Bob's");
        EXPECT_TRUE(ui.messages.isEmpty() && other_ui.messages.isEmpty())
            << (ui.messages + other_ui.messages).join('|').toStdString();
    }
}

TEST_F(TwoCopies, best_times_are_merged_and_the_ghost_is_that_of_the_best_of_them)
{
    start_both();
    finish_course_1(*form, ui, QStringLiteral("Slow"), 300, 40);
    finish_course_1(*other, other_ui, QStringLiteral("Quick"), 200, 60);
    finish_course_1(*form, ui, QStringLiteral("Middle"), 250, 50); // below the other's best
    // The copy with the slower races quits last. Its own best, 250, must not put its track in
    // place of the one sailed in 200.
    quit_both(true);
    t_best_times times{};
    EXPECT_TRUE(read_best_times_text(read_file(times_file_name), times).empty());
    EXPECT_EQ(times[0][0][0], (t_hi_score{QStringLiteral("Quick"), 200}));
    EXPECT_EQ(times[0][0][1], (t_hi_score{QStringLiteral("Middle"), 250}));
    EXPECT_EQ(times[0][0][2], (t_hi_score{QStringLiteral("Slow"), 300}));
    const t_ghost_track ghost = read_ghosts_bytes(read_file(ghosts_file_name))[0][0];
    EXPECT_EQ(ghost.time, 200);
    ASSERT_FALSE(ghost.points.empty());
    EXPECT_EQ(ghost.points.back().x(), 60) << "the track of the quickest";
}

TEST_F(TwoCopies, a_game_both_loaded_and_saved_again_keeps_both_saves)
{
    t_saved_games games{};
    games[0] = {QStringLiteral("Shared"), 3, 500, 2, true, 0};
    write_file(games_file_name, saved_games_text(games, 1));
    start_both();
    // Both copies now hold slot 0 with the same contents, which is what sets up the clash when
    // they save.
    for (TMainForm* copy : {form.get(), other.get()}) {
        (copy == form.get() ? ui : other_ui).load_game_choice = 0;
        copy->LoadItmClick();
    }
    form->game().play.save_snapshot = {3, 1500, 3, true, easy};
    form->SaveItmClick();
    other->game().play.save_snapshot = {2, 2500, 4, true, easy};
    // Slot 0 on the disc no longer holds what this copy loaded, so its save takes a new slot. The
    // first copy's next save finds its own last one there and may write over it.
    other->SaveItmClick();
    EXPECT_EQ(other->game().play.current_game_slot, 1) << "the other's save went beside the first's";
    form->game().play.save_snapshot = {3, 3500, 5, true, easy};
    form->SaveItmClick(); // its own slot still
    std::int32_t count = 0;
    const t_saved_games on_disc = games_on_disc(count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(on_disc[0], (saved_game{QStringLiteral("Shared"), 3, 3500, 5, true, 0}));
    EXPECT_EQ(on_disc[1], (saved_game{QStringLiteral("Shared"), 2, 2500, 4, true, 0}));
    quit_both(false);
}

// The other copy still has Old's 9000 in memory when the list is cleared. Its next write must add
// its new entry to the list on the disc without bringing Old back, so a merge cannot simply join
// the two lists.
TEST_F(TwoCopies, a_list_cleared_in_one_stays_cleared_when_the_other_quits)
{
    t_hi_scores scores{};
    reset_hi_scores(scores, 0, 2);
    scores[0][0] = {QStringLiteral("Old"), 9000};
    write_file(scores_file_name, hi_scores_text(scores));
    start_both();
    {
        THiScoresForm dialog(game(), form.get());
        dialog.clear_list();
    }
    enter_hi_score(*other, other_ui, QStringLiteral("New"), 700);
    quit_both(false);
    t_hi_scores after{};
    read_hi_scores_text(read_file(scores_file_name), after);
    EXPECT_EQ(after[0][0], (t_hi_score{QStringLiteral("New"), 700}));
    EXPECT_EQ(after[0][1], (t_hi_score{QStringLiteral("Joe Bloggs"), 100}));
}

// Another copy holding the file's lock while it writes: the game waits for it, then merges.
TEST_F(TwoCopies, a_copy_writing_meanwhile_is_waited_for)
{
    start_game();
    // Set once the lock is held, so the main thread knows when to go on; atomic because two
    // threads use it.
    std::atomic<bool> held{false};
    std::thread writer([&] {
        QLockFile lock(program_dir() + scores_file_name + ".lock");
        ASSERT_TRUE(lock.lock());
        held = true;
        // Holds the lock long enough for the game to come up against it. The file is written after
        // the pause, so a game that did not wait would have its entry overwritten.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t_hi_scores theirs{};
        reset_hi_scores(theirs, 0, 2);
        theirs[0][0] = {QStringLiteral("Theirs"), 8000};
        // Declared after the lock, so it is destroyed first: the file is flushed and closed before
        // the lock is let go, and the game then reads it whole.
        QFile file(program_dir() + scores_file_name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hi_scores_text(theirs));
    });
    // Without this wait the game could take the lock first, and the thread would then write over
    // its entry.
    while (!held)
        std::this_thread::yield();
    enter_hi_score(*form, ui, QStringLiteral("Mine"), 5000);
    writer.join();
    t_hi_scores after{};
    read_hi_scores_text(read_file(scores_file_name), after);
    EXPECT_EQ(after[0][0], (t_hi_score{QStringLiteral("Theirs"), 8000}));
    EXPECT_EQ(after[0][1], (t_hi_score{QStringLiteral("Mine"), 5000}));
    quit_game();
}

} // namespace
