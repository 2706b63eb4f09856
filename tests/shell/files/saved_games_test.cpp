/* saved_games_test.cpp: saving and loading through the main window, the file read whole and
   damaged, and the Load Game dialog. */
#include "shell/dialogs/game_form.h"
#include "records/saved_games.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <limits>
#include <ostream>

// Readable failures for saved games.
void PrintTo(const saved_game& game, std::ostream* out)
{
    *out << '{' << '"' << game.name.toStdString() << "\" " << game.boats << ' ' << game.score << ' ' << game.level << ' '
         << game.sound_effects << ' ' << int(game.difficulty) << '}';
}

namespace {

// The tests drive the real main window and compare two things: the list the game holds in memory,
// and the bytes of the saved games file. Expected files are made with saved_games_text, the same
// writer the game's text is checked against, so a mistake in the layout itself shows up only where
// a test spells the text out literally.
class SavedGames : public form_fixture {
protected:
    // Games named G0, G1, ... with values of their own, as a file holds them.
    static t_saved_games prepared(int count)
    {
        // Value-initialised, so slots past the count stay blank. Tests compare whole lists, and
        // one stray value in an unused slot would fail them.
        t_saved_games games{};
        // The moduli keep boats within 1 to 6, levels within 1 to 69 and difficulty within 0 to 2,
        // while sound alternates. For i = 3 the game is G3 with 4 boats, score 3000, level 4,
        // sound off and difficulty 0.
        for (int i = 0; i < count; ++i)
            games[static_cast<std::size_t>(i)] = {QStringLiteral("G%1").arg(i), 1 + i % 6, 1000 * i, 1 + i % 69,
                                                  i % 2 == 0, static_cast<std::uint8_t>(i % 3)};
        return games;
    }
    // Writes the file first, because the game reads it as it starts.
    void start_with_games(int count)
    {
        // With a count of 0 nothing is written, and the game starts on whatever the program folder
        // already holds. A caller that wants no file must remove it first.
        if (count > 0)
            write_file(games_file_name, saved_games_text(prepared(count), count));
        start_game();
    }
    // The score is far above the prepared ones, which reach 49000 at most, so a slot filled by a
    // save cannot be mistaken for one that was merely left alone.
    static constexpr t_play_state::t_save_snapshot snapshot{4, 12345678, 7, true, medium};
    // The game that a save under this name must store while the snapshot above is in place.
    // Difficulty goes through byte_of because the file's record keeps it as a byte and not as the
    // enumeration.
    static saved_game from_snapshot(const QString& name)
    {
        return {name, snapshot.boats, snapshot.score, snapshot.level, snapshot.sound_effects, byte_of(snapshot.difficulty)};
    }
};

// Each row starts the game afresh, plays its steps through the form's handlers, and then checks
// the name queries, message boxes, slot, name, caption, panel line, list and file. The rows pin
// down how Save and Save As differ: Save As always adds, while Save replaces the loaded slot, or
// adds when there is none.
TEST_F(SavedGames, save_and_load_sequences)
{
    struct {
        const char* name;
        int held;
        bool unwritable;
        QStringList steps;   // "Save", "Save As", or "Load n" with -1 for Cancel
        QStringList answers; // names typed, in turn; the query after the last is cancelled
        QStringList added;   // games stored after the held ones, by name
        const char* slot_3;  // the name slot 3 was stored under, if it was
        // The slot a plain Save writes over, or -1 for none. In these rows only a load sets it:
        // after Save As it is still what it was, which is why Save following a Save As without a
        // load asks for a name again.
        int slot;
        const char* current_name; // also in the caption, unless empty
        const char* line_4;
        QStringList boxes;
        // The query starts from the current name: empty in a new game, "G3" after loading slot 3,
        // and "Regatta" once a game has been saved under that name.
        QStringList query_starts; // the text each name query started with
    } cases[] = {
        {"the first Save asks for a name", 0, false, {"Save"}, {"Sunday"}, {"Sunday"}, nullptr, -1, "Sunday",
         "Game saved as 'Sunday'.", {}, {""}},
        {"Save As then Save in a game without a slot asks again and adds again", 2, false, {"Save As", "Save"},
         {"Regatta", "Regatta 2"}, {"Regatta", "Regatta 2"}, nullptr, -1, "Regatta 2", "Game saved as 'Regatta 2'.",
         {}, {"", "Regatta"}},
        {"loaded from slot 3, Save As adds, and Save then overwrites slot 3 under the new name", 5, false,
         {"Load 3", "Save As", "Save"}, {"Regatta"}, {"Regatta"}, "Regatta", 3, "Regatta", "Game saved.", {}, {"G3"}},
        {"loaded from slot 3, Save replaces slot 3", 5, false, {"Load 3", "Save"}, {}, {}, "G3", 3, "G3",
         "Game saved.", {}, {}},
        {"with 48 held the 49th is stored", 48, false, {"Save As"}, {"Last"}, {"Last"}, nullptr, -1, "Last",
         "Game saved as 'Last'.", {}, {""}},
        {"with 49 held Save As stores nothing and names nothing", 49, false, {"Save As"}, {"Extra"}, {}, nullptr, -1,
         "", "", {"Maximum games reached - delete or rename games.dat"}, {""}},
        {"with 49 held Save without a slot stores nothing and names nothing", 49, false, {"Save"}, {"Extra"}, {},
         nullptr, -1, "", "", {"Maximum games reached - delete or rename games.dat"}, {""}},
        {"loaded from slot 3 with 49 held, a refused Save As leaves Save to replace slot 3 under its own name", 49,
         false, {"Load 3", "Save As", "Save"}, {"Third save"}, {}, "G3", 3, "G3", "Game saved.",
         {"Maximum games reached - delete or rename games.dat"}, {"G3"}},
        {"a cancelled name stores nothing", 1, false, {"Save As"}, {}, {}, nullptr, -1, "", "", {}, {""}},
        {"Cancel in the load dialog changes nothing", 5, false, {"Load -1"}, {}, {}, nullptr, -1, "", "", {}, {}},
        {"a pasted name is one line", 0, false, {"Save As"}, {"Two\r\nlines"}, {"Two lines"}, nullptr, -1,
         "Two lines", "Game saved as 'Two lines'.", {}, {""}},
        {"a failed write says so, and the list keeps the game", 1, true, {"Save As"}, {"Kept"}, {"Kept"}, nullptr,
         -1, "Kept", "", {"Unable to write to games.dat"}, {""}},
    };
    // The rows share one fixture, so what one row leaves in the folder or in the recorded dialogs
    // has to be cleared before the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(program_dir() + games_file_name);
        ui.messages.clear();
        start_with_games(c.held);
        // Done only after the start, so that the held game has been read and is in the list. A
        // folder of the same name then makes the later write fail.
        if (c.unwritable) {
            ASSERT_TRUE(QFile::remove(program_dir() + games_file_name));
            ASSERT_TRUE(QDir(program_dir()).mkdir(games_file_name)); // a folder where the file should be
        }
        // Taken after the start and before the steps, so the comparison below covers only what the
        // steps did to the file.
        const QByteArray before = read_file(games_file_name);
        ui.names.assign(c.answers.begin(), c.answers.end());
        ui.input_captions.clear();
        ui.query_start_texts.clear();
        // The saves take their values from this snapshot and not from the race on screen. It also
        // outlives a load: in the row that loads slot 3 and saves, the slot ends with these values
        // under the name G3, not with the loaded ones.
        game().play.save_snapshot = snapshot;
        // The handlers are called directly, so whether the menu items are enabled plays no part
        // here.
        for (const QString& step : c.steps) {
            if (step == "Save") {
                form->SaveItmClick();
            } else if (step == "Save As") {
                form->SaveAsItmClick();
            } else {
                // Skips the five characters of "Load ", so "Load 3" gives 3 and "Load -1" gives
                // -1, the cancelled dialog.
                ui.load_game_choice = step.mid(5).toInt();
                form->LoadItmClick();
            }
        }
        EXPECT_EQ(ui.query_start_texts, c.query_starts);
        for (const QString& asked : ui.input_captions)
            EXPECT_EQ(asked, "Brenmarl|Enter a name for this game: ");
        EXPECT_EQ(ui.messages, c.boxes);
        EXPECT_EQ(game().play.current_game_slot, c.slot);
        EXPECT_EQ(game().play.current_game_name, c.current_name);
        EXPECT_EQ(game().instr_panel->message(4), c.line_4);
        EXPECT_EQ(form->windowTitle(), *c.current_name ? QStringLiteral("Brenmarl - Sailing \"%1\"").arg(c.current_name)
                                                       : QStringLiteral("Brenmarl - Sailing "));

        // The list held, and the file holding the same unless it could not be written.
        t_saved_games expected = prepared(c.held);
        // A load followed by Save puts the snapshot in slot 3 under the name current at that time.
        // With Save As in between, slot 3 and the added slot 5 both end up as Regatta.
        if (c.slot_3)
            expected[3] = from_snapshot(c.slot_3);
        // Overwriting slot 3 does not change the count; only added games do. Five held and one
        // added gives 6, with the new one in slot 5.
        const int count = c.held + static_cast<int>(c.added.size());
        for (int i = c.held; i < count; ++i)
            expected[static_cast<std::size_t>(i)] = from_snapshot(c.added[i - c.held]);
        EXPECT_EQ(game().records.saved_game_count, count);
        EXPECT_EQ(game().records.saved_games, expected);
        // Three outcomes: the folder is still there when the write had to fail, the bytes are the
        // same when no game was added or replaced, and otherwise the file is the whole list
        // written out again.
        if (c.unwritable)
            EXPECT_TRUE(QFileInfo(program_dir() + games_file_name).isDir());
        else if (count == c.held && !c.slot_3)
            EXPECT_EQ(read_file(games_file_name), before); // untouched
        else
            EXPECT_EQ(read_file(games_file_name), saved_games_text(expected, count));
        quit_game();
        // QFile::remove does not delete a folder, so it has to be taken away here or it would stay
        // in the way of later files.
        if (c.unwritable)
            QDir(program_dir() + games_file_name).removeRecursively();
        // Counts files only, by the name and anything that follows it, so a leftover with a suffix
        // makes the number too high. The expected number is 0 in the unwritable row, whose folder
        // is gone by now, and 1 where the file exists.
        EXPECT_EQ(QDir(program_dir()).entryList({"games.dat*"}, QDir::Files | QDir::Hidden).size(),
                  QFile::exists(program_dir() + games_file_name) ? 1 : 0)
            << "no temporary file is left behind";
    }
}

// Unlike the sequences above, this goes through the menu items, so their connections and check
// marks are tested too. Each row sets a mode, difficulty and sound, loads slot 1 and expects the
// saved game's values to win.
TEST_F(SavedGames, a_loaded_game_goes_on_at_the_next_level_through_the_menu_commands)
{
    struct {
        const char* name;
        t_game_mode mode;
        t_difficulty difficulty;
        bool sound;
        saved_game saved;
        // A saved byte of 0, 1 or 2 selects a difficulty. The row with 7 starts at Medium and must
        // still be at Medium, since an unknown value leaves the setting as it was.
        t_difficulty difficulty_after;
        // The level is the saved one plus one, held at 70: 7 gives 8, and 70 stays 70. Boats are
        // held at 6, so 412345678 becomes 6 while 4 stays 4.
        std::int32_t level_after, boats_after;
    } cases[] = {
        {"saved at Hard with sound, loaded in a Racing Simulation at Easy without", racing_simulation, easy, false,
         {"Hard one", 4, 12345678, 7, true, 2}, hard, 8, 4},
        {"saved at Easy without sound, loaded at Medium with", arcade_game, medium, true,
         {"Easy one", 1, 250, 1, false, 0}, easy, 2, 1},
        {"a difficulty the game does not have chooses none", arcade_game, medium, true,
         {"Odd", 3, 0, 12, true, 7}, medium, 13, 3},
        {"saved after the last level, the last level again", arcade_game, easy, true,
         {"Champion", 6, 4000000, 70, true, 0}, easy, 70, 6},
        {"more boats than the game gives, as many as it gives", arcade_game, easy, true,
         {"Edited", 412345678, 7, 3, true, 0}, easy, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t_saved_games games{};
        // Slot 0 is left blank and the game goes into slot 1, so loading the wrong slot would show
        // in the name and the score.
        games[1] = c.saved;
        write_file(games_file_name, saved_games_text(games, 2));
        ui.messages.clear();
        start_game();
        (c.mode == racing_simulation ? form->menus.RacingItm : form->menus.ArcadeItm)->trigger();
        (c.difficulty == easy ? form->menus.EasyItm : form->menus.MediumItm)->trigger();
        // Triggering the item flips the setting, so it is done only when the setting differs from
        // what the row wants.
        if (game().settings.sound_effects_on != c.sound)
            form->menus.SoundEffectsItm->trigger();
        game().play.race_result = t_race_result::none;
        // Turned on by hand so that finding it disabled after the load proves that the load did
        // it.
        form->menus.SaveItm->setEnabled(true);

        ui.load_game_choice = 1;
        form->menus.LoadItm->trigger();
        EXPECT_EQ(ui.load_game_shown, 1);
        // The fixture counts the dialogs shown; back to 0 so that the next row again expects
        // exactly one.
        ui.load_game_shown = 0;
        // A saved game goes on as an Arcade Game whatever mode was chosen before, as the first row
        // shows by starting from a Racing Simulation.
        EXPECT_EQ(game().race.game_mode, arcade_game);
        EXPECT_TRUE(form->menus.ArcadeItm->isChecked());
        EXPECT_EQ(controls().info.LevelLabel->text(), "Level");
        EXPECT_EQ(game().settings.sound_effects_on, c.saved.sound_effects);
        EXPECT_EQ(form->menus.SoundEffectsItm->isChecked(), c.saved.sound_effects);
        EXPECT_EQ(game().race.difficulty, c.difficulty_after);
        EXPECT_EQ(form->menus.EasyItm->isChecked(), c.difficulty_after == easy);
        EXPECT_EQ(form->menus.HardItm->isChecked(), c.difficulty_after == hard);
        EXPECT_EQ(form->menu(), form->menus.MidRaceMainMenu);
        EXPECT_EQ(game().race.current_level, c.level_after);
        EXPECT_EQ(game().race.score, c.saved.score);
        EXPECT_EQ(game().race.boats_left, c.boats_after);
        // The next multiple of 100000 strictly above the score. 12345678 gives (123 + 1) * 100000
        // = 12400000, a score of 0 gives 100000, and exactly 4000000 gives 4100000.
        EXPECT_EQ(game().race.next_boat_score, (c.saved.score / 100000 + 1) * 100000);
        EXPECT_EQ(controls().info.ScoreValLabel->text().trimmed(), QString::number(c.saved.score));
        EXPECT_EQ(controls().info.LevelValLabel->text().trimmed(), QString::number(c.level_after));
        EXPECT_FALSE(form->menus.SaveItm->isEnabled());
        EXPECT_FALSE(form->menus.SaveAsItm->isEnabled());
        EXPECT_EQ(game().play.current_game_slot, 1);
        EXPECT_EQ(game().play.current_game_name, c.saved.name);
        EXPECT_EQ(form->windowTitle(), "Brenmarl - Sailing \"" + c.saved.name + '"');
        EXPECT_EQ(game().instr_panel->message(4), "Game '" + c.saved.name + "' loaded.");
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        quit_game();
    }
}

// Opening the Load Game dialog reads the file again instead of trusting the list from the start,
// so games saved by another running copy appear. The dialog is cancelled here, which shows that
// the list is refreshed even when nothing is loaded.
TEST_F(SavedGames, load_game_lists_the_file_as_another_copy_left_it)
{
    write_file(games_file_name, saved_games_text(prepared(2), 2));
    start_game();
    write_file(games_file_name, saved_games_text(prepared(4), 4)); // another copy saved twice
    ui.load_game_choice = -1;
    form->LoadItmClick();
    EXPECT_EQ(game().records.saved_game_count, 4);
    EXPECT_EQ(game().records.saved_games, prepared(4));
    TGameForm dialog(game(), form.get());
    EXPECT_EQ(dialog.GamesListBox->count(), 4);
}

// The second of two games, cut short or spoilt after each of its fields: only the whole games
// are held.
TEST_F(SavedGames, a_damaged_file_keeps_what_was_read)
{
    const saved_game first{QStringLiteral("First"), 3, 12500, 7, true, 1};
    // Claims two games but holds one, so a row completes or spoils the second by what it appends.
    // In the text difficulty comes before sound, the reverse of saved_game: "12  2  0" is level
    // 12, difficulty 2, sound off.
    const QByteArray head = "2\r\nFirst\r\n  3   12500   7  1  1\r\n";
    struct {
        const char* name;
        QByteArray text;
        // The number of games actually read, whatever the first line claims. With junk, a negative
        // number or 2147483647 there, the games that follow are still read.
        std::int32_t count;
        std::vector<saved_game> games;
        // True when the reader reports no damage. Line breaks between numbers and an empty file
        // count as whole, and so do oversized difficulty and sound values, of which the low byte
        // is kept: 258 is read as 2, and 256 as 0, sound off.
        bool whole;
    } cases[] = {
        {"both whole", head + "Second\r\n  5     900  12  2  0\r\n", 2,
         {first, {"Second", 5, 900, 12, false, 2}}, true},
        {"tabs, lone line ends and no last line end", "1\nSunday\n\t3\t12500 7\n2 1", 1,
         {{"Sunday", 3, 12500, 7, true, 2}}, true},
        {"low bytes of difficulty and sound", "1\r\nB\r\n1 2 3 258 256\r\n", 1, {{"B", 1, 2, 3, false, 2}}, true},
        {"cut before the name", head, 1, {first}, false},
        {"cut after the name", head + "Second\r\n", 1, {first}, false},
        {"cut after the boats", head + "Second\r\n  5", 1, {first}, false},
        {"cut after the score", head + "Second\r\n  5     900", 1, {first}, false},
        {"cut after the level", head + "Second\r\n  5     900  12", 1, {first}, false},
        {"cut after the difficulty", head + "Second\r\n  5     900  12  2", 1, {first}, false},
        {"a score that is not a number", head + "Second\r\n  5    9x00  12  2  0\r\n", 1, {first}, false},
        {"a number too big for the game", head + "Second\r\n  5 99999999999  12  2  0\r\n", 1, {first}, false},
        {"junk for a count", "lots\r\nFirst\r\n  3   12500   7  1  1\r\n", 1, {first}, false},
        {"a count too big to be a number", "99999999999\r\n", 0, {}, false},
        {"a negative count", "-3\r\nFirst\r\n  3   12500   7  1  1\r\n", 1, {first}, false},
        {"a count below the games", "1\r\nFirst\r\n  3   12500   7  1  1\r\nSecond\r\n  5     900  12  2  0\r\n", 2,
         {first, {"Second", 5, 900, 12, false, 2}}, false},
        {"an empty file", "", 0, {}, true},
        {"a huge count over two games", "2147483647" + head.mid(1) + "Second\r\n  5     900  12  2  0\r\n", 2,
         {first, {"Second", 5, 900, 12, false, 2}}, false},
        {"a name line of 100000 characters", "1\r\n" + QByteArray(100000, 'n') + "\r\n1 2 3 0 1\r\n", 1,
         {{QString(100000, 'n'), 1, 2, 3, true, 0}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t_saved_games games{};
        // A leftover in the last slot and a count of -1 show that the reader resets both outputs
        // itself, even when it reads no game at all.
        games[49].name = QStringLiteral("stale");
        std::int32_t count = -1;
        EXPECT_EQ(read_saved_games_text(c.text, games, count).empty(), c.whole);
        EXPECT_EQ(count, c.count);
        t_saved_games expected{};
        std::copy(c.games.begin(), c.games.end(), expected.begin());
        EXPECT_EQ(games, expected);
    }

    // A file of 60 games: the 50 the list holds are read, and the player is told.
    t_saved_games sixty_games{};
    // Dropping four characters removes the old count line "50" with its line end. Only one game
    // beyond the fiftieth is needed, since reading stops there.
    const QByteArray sixty = "60\r\n" + saved_games_text(prepared(50), 50).mid(4) + "G50\r\n 1 2 3 0 1\r\n";
    std::int32_t count = 0;
    const t_damage_list told{{102, QStringLiteral("more than 50 games; from here on nothing is read")}};
    EXPECT_EQ(read_saved_games_text(sixty, sixty_games, count), told);
    EXPECT_EQ(count, 50);
    EXPECT_EQ(sixty_games, prepared(50));

    // At start: said once, in the game's words, with what was read in the list.
    write_file(games_file_name, head);
    start_game();
    EXPECT_EQ(ui.messages, QStringList{"games.dat is damaged at line 4: the file ends before game 2 of the 2 its first "
                                       "line counts. The games that could be read are kept. The file as it was is kept as "
                                       + program_dir() + "games.dat.damaged."});
    EXPECT_EQ(game().records.saved_game_count, 1);
    EXPECT_EQ(game().records.saved_games[0], first);
}

// A damaged count or game in a file of five: the good games are listed, and kept through the
// next save; the file as it was is kept beside it.
TEST_F(SavedGames, a_damaged_count_or_game_loses_no_good_game)
{
    const QByteArray games = saved_games_text(prepared(5), 5).mid(3); // after the count's line
    const QByteArray three_games = saved_games_text(prepared(3), 3).mid(3);
    struct {
        const char* name;
        QByteArray text;
        // Indexes into the prepared games. A damaged game is left out and the later ones move up:
        // with game 3 spoilt, slot 2 holds G3 and slot 3 holds G4.
        std::vector<int> kept; // of the five
        const char* told;      // empty for nothing
    } cases[] = {
        {"a count that is not a number", "abc\r\n" + games, {0, 1, 2, 3, 4},
         "games.dat is damaged at line 1: the first line holds no count of games."},
        {"an empty count line", "\r\n" + games, {0, 1, 2, 3, 4},
         "games.dat is damaged at line 1: the first line holds no count of games."},
        {"a byte-order mark before the count", "\xEF\xBB\xBF" "5\r\n" + games, {0, 1, 2, 3, 4}, ""},
        {"a letter in the third game's score", "5\r\n" + QByteArray(games).replace("2000", "2x00"), {0, 1, 3, 4},
         "games.dat is damaged at line 7: the score of game 3 is not a number."},
        {"a count far beyond the games", "2147483647\r\n" + three_games, {0, 1, 2},
         "games.dat is damaged at line 8: the file ends before game 4 of the 2147483647 its first line counts."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(games_file_name, c.text);
        ui.messages.clear();
        start_game();
        const QString copy = program_dir() + games_file_name + ".damaged";
        if (*c.told)
            EXPECT_EQ(ui.messages, QStringList{QString::fromLatin1(c.told) + " The games that could be read are kept. "
                                               "The file as it was is kept as " + copy + '.'});
        else
            EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        t_saved_games expected{};
        QStringList names;
        for (std::size_t i = 0; i < c.kept.size(); ++i) {
            expected[i] = prepared(5)[static_cast<std::size_t>(c.kept[i])];
            names << expected[i].name;
        }
        {
            // The dialog gets a scope of its own so that it is gone before the save below.
            TGameForm dialog(game(), form.get());
            QStringList listed;
            for (int row = 0; row < dialog.GamesListBox->count(); ++row)
                listed << dialog.GamesListBox->item(row)->text();
            EXPECT_EQ(listed, names);
        }
        ui.names = {QStringLiteral("New")};
        game().play.save_snapshot = snapshot;
        form->SaveAsItmClick();
        const int count = static_cast<int>(c.kept.size()) + 1;
        expected[c.kept.size()] = from_snapshot(QStringLiteral("New"));
        // The new game goes right after the kept ones and the count line is correct again, so the
        // save also repairs the file.
        EXPECT_EQ(read_file(games_file_name), saved_games_text(expected, count));
        // The copy must hold the bytes from before the save; an empty result stands for no copy.
        EXPECT_EQ(read_file(games_file_name + ".damaged"), *c.told ? c.text : QByteArray());
        quit_game();
        // Otherwise the byte-order mark row, which expects no copy, would find the one left by the
        // row before it.
        QFile::remove(copy);
    }
}

// Covers both ends of each number's range, an empty name, and a name with quotes, outer blanks and
// a letter beyond ASCII. The text is checked literally first, then read back, and finally taken
// through a start and a save.
TEST_F(SavedGames, every_field_reads_back_as_written_the_widest_too)
{
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    t_saved_games games{};
    games[0] = {QStringLiteral("Sunday"), 3, 12500, 7, true, 1};
    games[1] = {QStringLiteral("Eight digits"), 6, 12345678, 69, false, 2};
    games[2] = {QStringLiteral("Widest"), lowest, lowest, lowest, true, 255};
    games[3] = {QStringLiteral("Widest up"), highest, highest, highest, false, 0};
    games[4] = {QString(), 0, -1234567, 0, false, 100};
    games[5] = {QStringLiteral(" \"Zoë\" 's  "), 999, 9999999, 1000, true, 1};
    const QByteArray text = saved_games_text(games, 6);
    // Numbers that fit their fields are laid out as the file has always had them; one that
    // fills its field is kept apart from the one before by a blank.
    EXPECT_TRUE(text.startsWith("6\r\nSunday\r\n  3   12500   7  1  1\r\n"
                                "Eight digits\r\n  6 12345678  69  2  0\r\n"));
    // The layout fits fields 3, 8, 4, 3 and 3 characters wide. 12500 is padded to eight, while
    // 12345678 fills its field and gets one extra blank in front; without that blank it would run
    // into the boats and could not be read back.
    EXPECT_TRUE(text.contains("\r\n -2147483648 -2147483648 -2147483648 255  1\r\n"));
    EXPECT_TRUE(text.contains("\r\n\r\n  0 -1234567   0 100  0\r\n"));
    EXPECT_TRUE(text.contains("\r\n 999 9999999 1000  1  1\r\n"));
    t_saved_games back{};
    std::int32_t count = 0;
    EXPECT_TRUE(read_saved_games_text(text, back, count).empty());
    EXPECT_EQ(count, 6);
    EXPECT_EQ(back, games);

    // Through the game: read at start, written after a save, every game as it was.
    write_file(games_file_name, text);
    start_game();
    EXPECT_TRUE(ui.messages.isEmpty());
    ui.names = {QStringLiteral("Seventh")};
    game().play.save_snapshot = {2, 87654321, 9, false, hard};
    form->SaveAsItmClick();
    // Hard is stored as 2. The six games already in the file must come out unchanged beside this
    // one.
    games[6] = {QStringLiteral("Seventh"), 2, 87654321, 9, false, 2};
    EXPECT_EQ(read_file(games_file_name), saved_games_text(games, 7));
}

// Names from elsewhere: Latin-1, a cut sequence, bytes that are no text at all.
TEST_F(SavedGames, names_the_game_did_not_change_are_written_back_byte_for_byte)
{
    const QByteArray numbers = "  3   12500   7  1  1\r\n";
    // QByteArrayLiteral is needed for the name with a zero byte in it: built from a plain
    // character pointer, the array would end there.
    const QByteArray names[] = {"J\xF6rg M\xFCller", "Zo\xC3\xAB", "cut \xE2\x82", QByteArrayLiteral("\xED\xB2\x80 \xFF\xFE\x00!"),
                                "\xC0\xAF\xF4\x90\x80\x80"};
    QByteArray file = "5\r\n";
    for (const QByteArray& name : names)
        file += name + "\r\n" + numbers;
    write_file(games_file_name, file);
    start_game();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
    // The same values as in the numbers line, so saving a loaded game again must reproduce the
    // file exactly and any difference lies in the name.
    const t_play_state::t_save_snapshot same{3, 12500, 7, true, medium};

    // Another game saved beside them.
    ui.names = {QStringLiteral("Other")};
    game().play.save_snapshot = same;
    form->SaveAsItmClick();
    // The count is a single digit, so mid(1) drops just that and the rest of the file is reused as
    // it is.
    file = "6" + file.mid(1) + "Other\r\n" + numbers;
    EXPECT_EQ(read_file(games_file_name), file);

    // The first loaded, shown in its letters, saved again under its name, and saved as a new
    // game with the name box left as it came up.
    ui.load_game_choice = 0;
    form->LoadItmClick();
    const QString shown = QString::fromLatin1("J\xF6rg M\xFCller");
    EXPECT_EQ(form->windowTitle(), "Brenmarl - Sailing \"" + shown + '"');
    EXPECT_EQ(game().instr_panel->message(4), "Game '" + shown + "' loaded.");
    game().play.save_snapshot = same;
    form->SaveItmClick();
    EXPECT_EQ(read_file(games_file_name), file);
    ui.names = {QString()};
    ui.query_start_texts.clear();
    form->SaveAsItmClick();
    EXPECT_EQ(ui.query_start_texts, QStringList{shown});
    // The name was accepted as shown, yet the new game must carry the original bytes of the first
    // name and not the shown letters encoded anew.
    file = "7" + file.mid(1) + names[0] + "\r\n" + numbers;
    EXPECT_EQ(read_file(games_file_name), file);
    EXPECT_EQ(game().instr_panel->message(4), "Game saved as '" + shown + "'.");

    TGameForm dialog(game(), form.get());
    // An assertion and not an expectation, because the rows are dereferenced next.
    ASSERT_EQ(dialog.GamesListBox->count(), 7);
    EXPECT_EQ(dialog.GamesListBox->item(0)->text(), shown);
    EXPECT_EQ(dialog.GamesListBox->item(1)->text(), QString::fromUtf8("Zo\xC3\xAB"));
}

TEST_F(SavedGames, the_load_dialog_opens_on_the_first_game_and_loads_on_ok_double_click_or_enter)
{
    start_with_games(3);
    {
        TGameForm dialog(game(), form.get());
        EXPECT_EQ(dialog.windowTitle(), "Marlo.exe - Load Game");
        EXPECT_EQ(dialog.size(), QSize(388, 156));
        EXPECT_EQ(dialog.GamesListBox->geometry(), QRect(0, 0, 388, 125));
        EXPECT_EQ(dialog.OKBitBtn->geometry(), QRect(4, 128, 75, 25));
        EXPECT_EQ(dialog.BitBtn1->geometry(), QRect(88, 128, 75, 25));
        ASSERT_EQ(dialog.GamesListBox->count(), 3);
        EXPECT_EQ(dialog.GamesListBox->item(2)->text(), "G2");
        // The first game is picked, so Enter at once loads it.
        EXPECT_EQ(dialog.GamesListBox->currentRow(), 0);
        EXPECT_TRUE(dialog.GamesListBox->currentItem()->isSelected());
        EXPECT_TRUE(dialog.OKBitBtn->isEnabled());
        // This button closes the dialog without a choice, which is reported as Rejected.
        dialog.BitBtn1->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    struct {
        const char* name;
        int how; // 0 OK, 1 double click, 2 Enter
    } ways[] = {{"OK", 0}, {"a double click", 1}, {"Enter", 2}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TGameForm dialog(game(), form.get());
        dialog.show();
        // Lets the list be laid out on screen first, since the double click needs the real
        // position of its row.
        QCoreApplication::processEvents();
        // Row 2 and not the preselected row 0, so a chosen slot of 2 proves that the selection is
        // used.
        dialog.GamesListBox->setCurrentRow(2);
        if (way.how == 0) {
            dialog.OKBitBtn->click();
        } else if (way.how == 1) {
            const QPoint at = dialog.GamesListBox->visualItemRect(dialog.GamesListBox->item(2)).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, dialog.GamesListBox->viewport()->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, dialog.GamesListBox->viewport()->mapToGlobal(at),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // Item views take mouse events through their viewport, and the point is in its
            // coordinates. The press comes before the double click, as it does with a real mouse.
            QCoreApplication::sendEvent(dialog.GamesListBox->viewport(), &press);
            QCoreApplication::sendEvent(dialog.GamesListBox->viewport(), &twice);
        } else {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Sent to the list and not to the dialog, so Enter has to work from within the list.
            QCoreApplication::sendEvent(dialog.GamesListBox, &enter);
        }
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.chosen_slot(), 2);
    }
    quit_game();

    // With no file the game still starts, the list is empty, and OK is disabled because there is
    // no row to load.
    QFile::remove(program_dir() + games_file_name);
    start_game();
    TGameForm empty(game(), form.get());
    EXPECT_EQ(empty.GamesListBox->count(), 0);
    EXPECT_FALSE(empty.OKBitBtn->isEnabled());
}

} // namespace
