/* records_on_disc_test.cpp: records and choices reach the disc the moment they are made, and a
   disc that refuses them leaves the old files whole. */
#include "platform/ini_file.h"
#include "records/hi_scores.h"
#include "shell/game/scoring.h"
#include "shell/game/settings.h"
#include "support/form_fixture.h"
#include "support/tiny_disc.h"

#include <functional>
#include <map>

namespace {

// Makes a record or a choice through the running form, then reads the folder directly to see what
// reached the disc and when. The helpers queue the name the dialog will be given, set the race's
// numbers by hand and call end_of_game, which ranks a score or a time by the mode in force, so the
// mode has to be chosen first. Files that must exist beforehand are written before start_game,
// since the game reads them as it starts. The failing-disc tests compare messages and bytes, so
// the order of the steps in them matters.
class RecordsOnDisc : public form_fixture {
protected:
    t_scoring& scoring() { return *game().scoring; }

    // Opens the file anew at each call, so the answer comes from the disc and not from the game's
    // memory. A missing key gives -1, which no stored choice here uses, so it cannot pass for Mode
    // 0 or a switch that is off.
    std::int32_t key_on_disc(const char* section, const char* key)
    {
        return t_ini_file(program_dir() + settings_file_name).read_integer(section, key, -1);
    }
    // A finished game in the mode of the moment, with a record to enter.
    void enter_hi_score(const QString& name)
    {
        ui.names = {name};
        game().race.score = 5000;
        scoring().end_of_game();
    }
    // Needs Racing Simulation to be chosen already; in Arcade end_of_game would judge the score
    // instead. Passing leg_count + 1 gates is what makes the race finished, and course 3 at Easy
    // is kept at best_times[0][2].
    void enter_best_time(const QString& name)
    {
        game().race.current_level = 3;
        game().race.gates_passed = game().race.leg_count + 1;
        game().race.clock_seconds = 99;
        ui.names = {name};
        scoring().end_of_game();
    }
};

TEST_F(RecordsOnDisc, a_record_or_a_changed_choice_is_written_at_once)
{
    struct {
        const char* what;
        QString file;
        std::function<void()> act;
        std::function<bool()> on_disc;
    } cases[] = {
        {"a hi-score", scores_file_name, [&] { enter_hi_score("Ann"); },
         [&] { return read_file(scores_file_name) == hi_scores_text(game().records.hi_scores)
                      && game().records.hi_scores[0][0].name == "Ann"; }},
        {"a best time", times_file_name, [&] { form->RacingItmClick(); enter_best_time("Bob"); },
         [&] { return read_file(times_file_name) == best_times_text(game().records.best_times)
                      && game().records.best_times[0][2][0].name == "Bob"; }},
        {"the mode", settings_file_name, [&] { form->RacingItmClick(); },
         [&] { return key_on_disc("Params", "Mode") == 1; }},
        {"the difficulty", settings_file_name, [&] { form->HardItmClick(); },
         [&] { return key_on_disc("Params", "Difficulty") == 2; }},
        {"the sound switch", settings_file_name, [&] { form->SoundEffectsItmClick(); },
         [&] { return key_on_disc("Params", "Sound Effects") == 0; }},
        {"the level reached", settings_file_name, [&] { scoring().set_level_reached(9); },
         [&] { return key_on_disc("Misc", "rea") == 9; }},
    };
    for (const auto& c : cases) {
        start_game();
        ASSERT_FALSE(QFile::exists(program_dir() + c.file)) << c.what; // nothing is written at start
        c.act();
        EXPECT_TRUE(c.on_disc()) << c.what;
        EXPECT_TRUE(ui.messages.filter("Unable").isEmpty()) << c.what;
        // As after a crash: the next start finds the record or the choice.
        form.reset();
        // Quitting writes files as well, so they are removed after the form is gone. Otherwise the
        // next row would fail its check that no file exists at the start.
        for (const QString& name : {scores_file_name, times_file_name, settings_file_name})
            QFile::remove(program_dir() + name);
    }
}

TEST_F(RecordsOnDisc, choosing_what_is_already_chosen_writes_nothing)
{
    // Without a settings file the game starts in Arcade, at Easy, with level 1 reached, so these
    // three calls change no value. A file appearing here would mean that writing hangs on the
    // click and not on the change.
    start_game();
    form->ArcadeItmClick();
    form->EasyItmClick();
    scoring().set_level_reached(1);
    EXPECT_FALSE(QFile::exists(program_dir() + settings_file_name));
}

TEST_F(RecordsOnDisc, a_disc_that_refuses_the_writes_keeps_the_old_files_whole_and_says_so)
{
    struct {
        const char* what;
        std::function<void(t_tiny_disc&)> refuse;
    } ways[] = {
        {"a full disc", [](t_tiny_disc& disc) { disc.fill(); }},
        {"a read-only file system", [](t_tiny_disc& disc) { disc.make_read_only(); }},
    };
    for (const auto& way : ways) {
        t_tiny_disc disc;
        // The names are compared as std::string because == on two const char pointers would
        // compare addresses. The row is skipped where the system does not let the test make a disc
        // read-only.
        if (std::string(way.what) == "a read-only file system" && !disc.can_make_read_only())
            continue;
        folder = disc.path();
        write_file(settings_file_name, "[Params]\r\nMode=0\r\n; kept\r\n");
        t_hi_scores old_scores{};
        reset_hi_scores(old_scores, 0, 2);
        old_scores[0][0] = {QStringLiteral("Old"), 9000};
        write_file(scores_file_name, hi_scores_text(old_scores));
        t_best_times old_times{};
        reset_best_times(old_times, 0, 2, 1, 70);
        write_file(times_file_name, best_times_text(old_times));
        // The bytes are taken before the game starts, so the comparison at the end would also
        // catch a change made by starting.
        std::map<QString, QByteArray> before;
        for (const QString& name : disc.files())
            before[name] = read_file(name);
        start_game();
        ASSERT_TRUE(ui.messages.isEmpty()) << way.what;

        way.refuse(disc);
        // Mode=0 in the old file means Arcade, so this enters a hi-score: 5000 ranks second, under
        // Old's 9000. The click then changes the mode, which is a write of its own, and prepares
        // for the best time.
        enter_hi_score("Ann");
        form->RacingItmClick();
        enter_best_time("Bob");
        quit_game();
        disc.make_room();

        const QString ini = program_dir() + settings_file_name;
        // The order is that of the steps above: score, mode, time, level, then the exit's three
        // tries with the settings first. A write added, dropped or moved in the game changes this
        // list.
        const QStringList unable = {"Unable to write to " + program_dir() + scores_file_name,
                                    "Unable to write to " + ini, // the mode
                                    "Unable to write to " + program_dir() + times_file_name,
                                    "Unable to write to " + ini,  // the level reached
                                    // At exit each is tried again, and each failure told.
                                    "Unable to write to " + ini, "Unable to write to " + program_dir() + scores_file_name,
                                    "Unable to write to " + program_dir() + times_file_name};
        EXPECT_EQ(ui.messages.filter("Unable"), unable) << way.what << (disc.is_real() ? "" : " (file-size limit)");
        // Nothing half-written, nothing left beside them.
        EXPECT_EQ(disc.files(), QStringList({settings_file_name, "courses.dat", scores_file_name, times_file_name}))
            << way.what;
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(read_file(name), bytes) << way.what << " " << name.toStdString();
        ui.messages.clear();
        // The disc goes away at the end of this pass, so the fixture must not keep its path.
        folder.clear();
    }
}

TEST_F(RecordsOnDisc, records_that_cannot_be_written_at_exit_are_reported_each_and_the_rest_written)
{
    // A directory bearing the file's name cannot be opened for writing, so just this one file
    // fails while its neighbours in the same folder can still be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir(scores_file_name));
    start_game();
    form->HardItmClick();
    // Drops what was said at the start and by the click, so that the list compared below holds the
    // exit's messages alone.
    ui.messages.clear();
    quit_game();
    EXPECT_EQ(ui.messages, QStringList{"Unable to write to " + program_dir() + scores_file_name});
    EXPECT_EQ(t_ini_file(program_dir() + settings_file_name).read_integer("Params", "Difficulty", -1), 2);
    EXPECT_TRUE(read_file(times_file_name).startsWith("Joe Bloggs\r\n"));
}
}
