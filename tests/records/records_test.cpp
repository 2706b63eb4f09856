/* records_test.cpp: the record files byte for byte, damaged files, and the three dialogs. */
#include "records/hi_scores.h"
#include "shell/dialogs/hi_scores_form.h"
#include "shell/dialogs/levels_form.h"
#include "shell/dialogs/new_level_form.h"
#include "shell/game/scoring.h"
#include "support/form_fixture.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <functional>
#include <QPushButton>

namespace {

// Takes the hi-score and best-time tables through their whole round: text on disk, the tables in
// game().records, the rows of the dialogs, and text on disk again. Tests of files call write_file
// first, then start_game, which reads and may add to ui.messages, then quit_game, which writes,
// and only then read_file. Tests of the text format call the reading and writing functions
// directly, with no game started. The dialog tests start a game, set its mode, level or records by
// hand and build a form on that state, so a form sees what was set before it was built.
class Records : public form_fixture {};

// Without files, or with files of blanks alone, which hold nothing to lose.
TEST_F(Records, without_files_the_defaults_are_shown_and_written_at_exit)
{
    // A null pointer stands for no file at all, which differs from an empty file: the first case
    // writes nothing before the start.
    for (const char* held : {static_cast<const char*>(nullptr), "", " \r\n\r\n"}) {
        SCOPED_TRACE(held ? held : "no files");
        if (held) {
            write_file(scores_file_name, held);
            write_file(times_file_name, held);
        }
        start_game();
        EXPECT_TRUE(ui.messages.isEmpty());
        quit_game();
        const QByteArray scores = read_file(scores_file_name);
        const QByteArray times = read_file(times_file_name);
        EXPECT_TRUE(scores.startsWith("Joe Bloggs\r\n100\r\nJoe Bloggs\r\n100\r\n"));
        // Three difficulties of ten entries, two lines each, make 60. Counting the bare line feeds
        // as well proves that each one follows a carriage return, since both counts must agree.
        EXPECT_EQ(scores.count("\r\n"), 60);
        EXPECT_EQ(scores.count('\n'), 60);
        EXPECT_TRUE(times.startsWith("Joe Bloggs\r\n59940\r\n"));
        // Three difficulties, 70 courses, three times a course and two lines a time: 3 * 70 * 3 *
        // 2 = 1260.
        EXPECT_EQ(times.count("\r\n"), 1260);
        // Blank files must not count as damaged, so no copy is put beside them.
        EXPECT_TRUE(QDir(program_dir()).entryList({"*.damaged*"}).isEmpty());
        QFile::remove(program_dir() + scores_file_name);
        QFile::remove(program_dir() + times_file_name);
    }
}

// Leading and trailing blanks, an over-long name, an empty name, a name with digits and a negative
// value must all come back equal. Each entry is a name line and then a value line, so an empty
// name still takes its own line, or the entries after it would shift.
TEST_F(Records, names_and_values_survive_a_write_and_a_read_exactly)
{
    t_hi_scores scores{};
    reset_hi_scores(scores, 0, 2);
    scores[0][0] = {QStringLiteral("  Ann  "), 123456};
    scores[1][9] = {QString(80, QLatin1Char('x')), -5};
    scores[2][3] = {QString(), 0};
    scores[2][4] = {QStringLiteral("Zoë 12 34"), 7};
    const QByteArray text = hi_scores_text(scores);
    EXPECT_TRUE(text.startsWith("  Ann  \r\n123456\r\nJoe Bloggs\r\n100\r\n"));
    t_hi_scores back{};
    EXPECT_TRUE(read_hi_scores_text(text, back).empty());
    EXPECT_EQ(back, scores);

    t_best_times times{};
    reset_best_times(times, 0, 2, 1, 70);
    // The last place in the table: difficulty 2, course 70 at index 69, third time. A reader that
    // stopped early or counted one short would lose it.
    times[2][69][2] = {QStringLiteral(" last "), 125};
    t_best_times times_back{};
    EXPECT_TRUE(read_best_times_text(best_times_text(times), times_back).empty());
    EXPECT_EQ(times_back, times);

    // Values as a hand-edited file may hold them: a sign, blanks, something after a tab.
    t_hi_scores edited{};
    // The first entry is 17 bytes, "  Ann  " and "123456" with their line ends (7 + 2 + 6 + 2), so
    // mid(17) drops exactly that entry and the edited one takes its place. The value reads as 42:
    // blanks and the plus sign are accepted, and the text after the tab is ignored.
    EXPECT_TRUE(read_hi_scores_text("A\r\n  +42\tpoints\r\n" + hi_scores_text(scores).mid(17), edited).empty());
    EXPECT_EQ(edited[0][0], (t_hi_score{QStringLiteral("A"), 42}));
}

// Names may come from a file that is not UTF-8. Decoding them for display and encoding them again
// would change their bytes, so this follows two such names through a start, a new score between
// them and an exit.
TEST_F(Records, names_the_game_did_not_change_are_written_back_byte_for_byte)
{
    t_hi_scores scores{};
    reset_hi_scores(scores, 0, 2);
    // In the first name the high bytes are Latin-1 letters, not valid UTF-8. The second begins
    // with three bytes that would encode a lone surrogate, which UTF-8 forbids, and then 0xFF,
    // which cannot occur in UTF-8 at all.
    const QByteArray latin = "J\xF6rg M\xFCller", junk = "\xED\xB2\x80\xFF x";
    QByteArray file = hi_scores_text(scores);
    // Two default entries of 17 bytes each, "Joe Bloggs" and "100" with their line ends, make the
    // 34 bytes replaced here.
    file.replace(0, 34, latin + "\r\n9000\r\n" + junk + "\r\n8000\r\n");
    write_file(scores_file_name, file);
    start_game();
    ui.names = {QStringLiteral("Ann")};
    // 8500 falls between 9000 and 8000, so the new entry must go in second and push the
    // undecodable name to third. That name has to keep its bytes while its entry moves, not just
    // when it stays in place.
    game().race.score = 8500;
    game().scoring->end_of_game();
    {
        THiScoresForm dialog(game(), form.get());
        // On screen the name is read as Latin-1, though the file must still get the original
        // bytes.
        EXPECT_EQ(dialog.HiScoresListBox->item(0)->text(),
                  " 1. " + QString::fromLatin1(latin).leftJustified(35) + "  9000");
    }
    quit_game();
    EXPECT_TRUE(read_file(scores_file_name).startsWith(latin + "\r\n9000\r\nAnn\r\n8500\r\n" + junk + "\r\n8000\r\n"));
}

TEST_F(Records, rows_show_names_exactly_and_times_as_minutes_and_seconds)
{
    // A name that looks like a QString::arg placeholder must be shown as typed. If the name went
    // in before a later arg call, its %1 would be replaced by the value. The name is padded to 35
    // characters (10 + 25) and the value set right in 6.
    EXPECT_EQ(hi_score_row(3, {QStringLiteral("100% %1 %3"), 250}),
              " 3. 100% %1 %3" + QString(25, QLatin1Char(' ')) + "   250");
    // 125 seconds is 2 minutes and 5 seconds, with the seconds padded to two digits.
    EXPECT_EQ(best_time_row(1, {QStringLiteral("B"), 125}), " 1. B" + QString(34, QLatin1Char(' ')) + "  2:05");
    // C++ division rounds towards zero, so -5 gives 0 minutes and a remainder of -5, and the sign
    // shows on the seconds.
    EXPECT_EQ(best_time_row(1, {QStringLiteral("B"), -5}), " 1. B" + QString(34, QLatin1Char(' ')) + "  0:-05");
}

TEST_F(Records, a_damaged_file_keeps_what_was_read_and_says_so_once)
{
    t_hi_scores scores{};
    reset_hi_scores(scores, 0, 2);
    scores[0][0] = {QStringLiteral("Kept"), 5000};
    scores[0][1] = {QStringLiteral("Also kept"), 4000};
    const QByteArray whole = hi_scores_text(scores);
    struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"cut short", whole.left(40)},
        {"a value that is not a number", QByteArray(whole).replace("4000", "lots")},
        {"junk bytes", whole.left(29) + QByteArray("\x00\xff\x01", 3)},
    };
    for (const auto& c : cases) {
        // The fixture's messages last from one case to the next, so they are cleared for the count
        // below to be this start's alone.
        ui.messages.clear();
        write_file(scores_file_name, c.text);
        start_game();
        EXPECT_EQ(ui.messages.size(), 1) << c.name;
        EXPECT_TRUE(ui.messages.value(0).startsWith("scores.dat is damaged at line ")) << c.name;
        EXPECT_EQ(game().records.hi_scores[0][0], (t_hi_score{QStringLiteral("Kept"), 5000})) << c.name;
        // The last entry of the last list lies far beyond the damage in each case, and must still
        // hold a default.
        EXPECT_EQ(game().records.hi_scores[2][9], (t_hi_score{QStringLiteral("Joe Bloggs"), 100})) << c.name;
        quit_game();
        // Written back whole: what was kept and defaults for the rest, never an empty table.
        EXPECT_TRUE(read_file(scores_file_name).startsWith("Kept\r\n5000\r\n")) << c.name;
        EXPECT_EQ(read_file(scores_file_name).count("\r\n"), 60) << c.name;
    }
}

// Entries damaged in the middle of a file: each told by its line and left out of its list (the
// entries below it move up, a default fills the end), every good entry after them kept, through
// a start and an exit.
TEST_F(Records, a_damaged_entry_is_told_by_its_line_and_every_good_one_is_kept_through_an_exit)
{
    t_best_times times{};
    reset_best_times(times, 0, 2, 1, 70);
    times[0][0] = {{{QStringLiteral("Ann"), 100}, {QStringLiteral("Bob"), 200}, {QStringLiteral("Cy"), 300}}};
    times[2][69] = {{{QStringLiteral("Fay"), 50}, {QStringLiteral("Gus"), 60}, {QStringLiteral("Hal"), 70}}};
    t_best_times times_kept = times;
    // Ann's time is the damaged one, so Bob and Cy move up to first and second. The third place
    // takes a default, borrowed from course 2, which was not changed.
    times_kept[0][0] = {{times[0][0][1], times[0][0][2], times[0][1][0]}};
    t_hi_scores scores{};
    reset_hi_scores(scores, 0, 2);
    scores[1][3] = {QStringLiteral("Ida"), 100};
    scores[2][0] = {QStringLiteral("Jo"), 9000};
    scores[2][1] = {QStringLiteral("Kim"), 800};
    t_hi_scores scores_kept = scores;
    // Below Ida there are only defaults, so leaving her out shows as one more default in her
    // place. In the Hard list Kim moves up from second to first instead.
    scores_kept[1][3] = scores[0][0];
    scores_kept[2][0] = scores[2][1];
    scores_kept[2][1] = scores[2][2];
    struct {
        const char* name;
        QString file;
        QByteArray damaged, kept;
        const char* told;
        // The two cases compare tables of different types, so each brings its own check. It calls
        // game() only when run, after start_game, and so looks at the game that read the file.
        std::function<bool()> read_as_kept;
    } cases[] = {
        {"a time with a comma", times_file_name,
         QByteArray(best_times_text(times)).replace("Ann\r\n100\r\n", "Ann\r\n59,940\r\n"), best_times_text(times_kept),
         "times.dat is damaged at line 2: the time of Easy course 1 no. 1 is not a number. The best times that "
         "could be read are kept; the rest start again from the defaults.",
         [&] { return game().records.best_times == times_kept; }},
        {"two scores with letters", scores_file_name,
         QByteArray(hi_scores_text(scores)).replace("Ida\r\n100\r\n", "Ida\r\n1O0\r\n").replace("Jo\r\n9000", "Jo\r\n9OOO"),
         hi_scores_text(scores_kept),
         "scores.dat is damaged at line 28: the score of Medium no. 4 is not a number; at line 42: the score of "
         "Hard no. 1 is not a number. The hi-scores that could be read are kept; the rest start again from the "
         "defaults.",
         [&] { return game().records.hi_scores == scores_kept; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(c.file, c.damaged);
        ui.messages.clear();
        start_game();
        const QString copy = program_dir() + c.file + ".damaged";
        // Comparing the whole list also proves that two faults in one file make one message, not
        // two.
        EXPECT_EQ(ui.messages, QStringList{QString::fromLatin1(c.told) + " The file as it was is kept as " + copy + '.'});
        EXPECT_TRUE(c.read_as_kept());
        quit_game();
        EXPECT_EQ(read_file(c.file + ".damaged"), c.damaged);
        EXPECT_EQ(read_file(c.file), c.kept);
        ui.messages.clear();
        // The file written at the first exit must read without complaint, or the player would be
        // told of the same damage at each start.
        start_game();
        EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join('|').toStdString();
        quit_game();
        QFile::remove(copy);
    }
}

TEST_F(Records, a_damaged_file_is_kept_once_beside_itself_and_never_written_over_without_a_copy)
{
    t_best_times times{};
    reset_best_times(times, 0, 2, 1, 70);
    const QByteArray damaged = best_times_text(times).replace(12, 5, "lots"); // the first time
    const QString copy = program_dir() + times_file_name + ".damaged";
    struct {
        const char* name;
        int taken;   // copies of other files already beside it, 9 for every name a copy may take
        bool taken_by_folders;
        QString kept_as; // empty when no copy can be made
    } cases[] = {
        {"the first copy", 0, false, copy},
        {"an earlier copy of another file stays", 1, false, copy + ".2"},
        {"every name taken", 9, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first copy has no number and the later ones count from .2, so nine taken names run
        // from .damaged to .damaged.9.
        for (int n = 1; n <= c.taken; ++n) {
            const QString other = copy + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
            // A folder holds its name against a file: a copy cannot be written there even by
            // overwriting.
            if (c.taken_by_folders)
                ASSERT_TRUE(QDir().mkdir(other));
            else
                write_file(QFileInfo(other).fileName(), "an earlier one");
        }
        write_file(times_file_name, damaged);
        ui.messages.clear();
        start_game();
        quit_game();
        const QString told = "times.dat is damaged at line 2: the time of Easy course 1 no. 1 is not a number. The best "
                             "times that could be read are kept; the rest start again from the defaults.";
        if (c.kept_as.isEmpty()) {
            const QString refused = told + " No copy of the file as it was could be kept beside it, so it is not written over.";
            // With no copy made, the exit must leave the damaged file byte for byte as it was,
            // since it is the only one left. The refusal is told twice because the exit declines
            // to write for the same reason.
            EXPECT_EQ(ui.messages, QStringList({refused, refused})) << "said at start, and again at exit";
            EXPECT_EQ(read_file(times_file_name), damaged);
        } else {
            EXPECT_EQ(ui.messages, QStringList{told + " The file as it was is kept as " + c.kept_as + '.'})
                << "said once, at start";
            EXPECT_EQ(read_file(QFileInfo(c.kept_as).fileName()), damaged);
            EXPECT_TRUE(read_file(times_file_name).startsWith("Joe Bloggs\r\n59940\r\n"));
        }
        if (c.taken > 0 && !c.taken_by_folders) {
            EXPECT_EQ(read_file(times_file_name + ".damaged"), "an earlier one");
        }
        // Copies left by one case would take names in the next: mkdir for the third case would
        // fail on the second one's file. Folders and files need different calls to remove them.
        for (const QString& name : QDir(program_dir()).entryList({"times.dat.damaged*"}, QDir::AllEntries | QDir::Hidden))
            QFileInfo(program_dir() + name).isDir() ? QDir(program_dir() + name).removeRecursively()
                                                    : QFile::remove(program_dir() + name);
    }
}

TEST_F(Records, the_hi_scores_dialog_shows_one_list_and_clears_only_it)
{
    start_game();
    form->MediumItmClick();
    // Both columns overflow here, 40 characters in a column of 35 and 7 digits in one of 6. The
    // row must grow rather than cut either, even though no blank is left between them.
    game().records.hi_scores[1][0] = {QString(40, QLatin1Char('n')), 1234567};
    {
        THiScoresForm dialog(game(), form.get());
        EXPECT_EQ(dialog.windowTitle(), "Marlo.exe - Hi-Scores at Medium Difficulty");
        ASSERT_EQ(dialog.HiScoresListBox->count(), 10);
        EXPECT_EQ(dialog.HiScoresListBox->item(0)->text(), " 1. " + QString(40, QLatin1Char('n')) + "1234567");
        EXPECT_EQ(dialog.HiScoresListBox->item(9)->text(), "10. Joe Bloggs" + QString(25, QLatin1Char(' ')) + "   100");
        EXPECT_EQ(dialog.HiScoresListBox->item(9)->text().size(), 45);
        EXPECT_EQ(dialog.OKBitBtn->y(), dialog.height() - 25 - 4);
        EXPECT_EQ(dialog.ClearButton->x(), 84);
        // Changed while the Medium list is open, so that clearing it would show if it also reset
        // the Easy list.
        game().records.hi_scores[0][0].value = 999;
        dialog.clear_list();
        EXPECT_EQ(game().records.hi_scores[1][0].value, 100);
        EXPECT_EQ(game().records.hi_scores[0][0].value, 999); // another difficulty, untouched
    }

    form->RacingItmClick();
    // Courses count from 1 and the table from 0, so course 12 is at index 11. The neighbour at
    // index 10 gets its own value to catch a clear that is off by one.
    game().race.current_level = 12;
    game().records.best_times[1][11][0].value = 125;
    game().records.best_times[1][10][0].value = 77;
    THiScoresForm dialog(game(), form.get());
    EXPECT_EQ(dialog.windowTitle(), "Marlo.exe - Best Times (for this course) at Medium Difficulty");
    ASSERT_EQ(dialog.HiScoresListBox->count(), 3);
    EXPECT_EQ(dialog.HiScoresListBox->item(0)->text(), " 1. Joe Bloggs" + QString(25, QLatin1Char(' ')) + "  2:05");
    // The default of 59940 seconds is 999 * 60, shown as 999 minutes.
    EXPECT_TRUE(dialog.HiScoresListBox->item(2)->text().endsWith("999:00"));
    dialog.clear_list();
    EXPECT_EQ(game().records.best_times[1][11][0].value, 59940);
    EXPECT_EQ(game().records.best_times[1][10][0].value, 77);
}

TEST_F(Records, rows_keep_their_height_after_clear_all)
{
    start_game();
    // Run once with the ten hi-scores and once with the three best times, as the list's height
    // depends on its count.
    for (auto mode : {&TMainForm::ArcadeItmClick, &TMainForm::RacingItmClick}) {
        (form.get()->*mode)();
        THiScoresForm dialog(game(), form.get());
        QListWidget* list = dialog.HiScoresListBox;
        const int row_height = QFontMetrics(dialog.font()).height() + 4;
        // With a font height of 16 a row is 20 high, and the list 208 for ten rows or 68 for
        // three.
        EXPECT_EQ(list->height(), list->count() * row_height + 8);
        // The first pass measures the rows as the dialog was built, the second after clear_list
        // has refilled them.
        for (int pass = 0; pass < 2; ++pass) {
            for (int row = 0; row < list->count(); ++row)
                EXPECT_EQ(list->sizeHintForRow(row), row_height) << "row " << row << (pass ? " after clearing" : "");
            dialog.clear_list();
        }
    }
}

TEST_F(Records, the_level_chooser_offers_the_levels_reached_and_highlights_the_current)
{
    start_game();
    game().play.level_reached = 3;
    // Level 2 is row 1, as levels count from 1 and rows from 0.
    game().race.current_level = 2;
    {
        TLevelsForm chooser(game(), form.get());
        EXPECT_EQ(chooser.windowTitle(), "Marlo.exe - Levels");
        EXPECT_EQ(chooser.LevelsLabel->text(), "Select level to start play:");
        ASSERT_EQ(chooser.LevelsListBox->count(), 3);
        EXPECT_EQ(chooser.LevelsListBox->item(2)->text(), "3. Wow! Half an hour on the water.");
        EXPECT_EQ(chooser.LevelsListBox->currentRow(), 1);
        // Moving the current row from code is enough to choose: the level is set and the dialog
        // accepted without a click.
        chooser.LevelsListBox->setCurrentRow(2);
        EXPECT_EQ(game().race.current_level, 3);
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
    }
    form->RacingItmClick();
    game().race.current_level = 9;
    TLevelsForm chooser(game(), form.get());
    EXPECT_EQ(chooser.windowTitle(), "Marlo.exe - Courses");
    // Qt gives -1 when there is no current row. Nothing may be highlighted for course 9, and its
    // number must survive the focus change below.
    EXPECT_EQ(chooser.LevelsListBox->currentRow(), -1);
    chooser.show();
    chooser.activateWindow();
    chooser.LevelsListBox->setFocus(); // taking the focus moves the current row, and chooses nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(game().race.current_level, 9);
    EXPECT_TRUE(chooser.isVisible());
}

// A click on the row that is already current does not change the current row, so Qt's signal for
// such a change is not sent. These cases prove that choosing does not depend on it.
TEST_F(Records, a_click_or_enter_chooses_a_row_even_the_highlighted_one)
{
    start_game();
    auto mouse = [](QWidget* target, QEvent::Type type, QPoint at) {
        // For a release, Qt expects the buttons still held, which no longer include the one let
        // go; a press lists its own button.
        QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    };
    auto click = [&](QListWidget* list, int row) {
        // visualItemRect is in the viewport's coordinates, and the viewport is also where an item
        // view gets its mouse events, so the point needs no conversion.
        const QPoint at = list->visualItemRect(list->item(row)).center();
        mouse(list->viewport(), QEvent::MouseButtonPress, at);
        mouse(list->viewport(), QEvent::MouseButtonRelease, at);
    };
    struct {
        const char* name;
        std::function<void(QListWidget*)> act;
        std::int32_t level;
    } cases[] = {
        {"a click on the highlighted row", [&](QListWidget* list) { click(list, 1); }, 2},
        {"a double click on the highlighted row",
         [&](QListWidget* list) {
             const QPoint at = list->visualItemRect(list->item(1)).center();
             // A real double click sends all four events. The first press and release already make
             // a click, so the events that follow must neither undo the choice nor change the
             // level.
             for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease})
                 mouse(list->viewport(), type, at);
         },
         2},
        {"Enter on the highlighted row",
         [](QListWidget* list) {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QCoreApplication::sendEvent(list, &press);
         },
         2},
        {"a click on another row", [&](QListWidget* list) { click(list, 0); }, 1},
    };
    for (const auto& c : cases) {
        // Set again for each case, as a choice writes current_level.
        game().play.level_reached = 3;
        game().race.current_level = 2;
        TLevelsForm chooser(game(), form.get());
        // The dialog must be shown first, or the check that it is no longer visible would pass
        // without any choice being made.
        chooser.show();
        QCoreApplication::processEvents();
        // Stops here if showing the dialog moved the highlight, as the cases rely on row 1 being
        // current.
        ASSERT_EQ(chooser.LevelsListBox->currentRow(), 1) << c.name;
        c.act(chooser.LevelsListBox);
        EXPECT_EQ(chooser.result(), QDialog::Accepted) << c.name;
        EXPECT_FALSE(chooser.isVisible()) << c.name;
        EXPECT_EQ(game().race.current_level, c.level) << c.name;
    }
}

// In the arcade game play goes on to the next level, so both buttons are offered and level 5 leads
// to 6. A racing simulation has only one way on, so the stop button stands alone and its text
// becomes "Continue...".
TEST_F(Records, the_between_races_dialog_tells_the_outcome)
{
    start_game();
    struct {
        t_game_mode mode;
        t_race_result result;
        std::int32_t level;
        const char* caption;
        const char* text;
        bool next_shown;
    } cases[] = {
        {arcade_game, t_race_result::out_of_race, 5, "Marlo.exe - Out of Race", "Going to Level 6", true},
        {arcade_game, t_race_result::completed, 5, "Marlo.exe - Race Completed", "Success at Level 5!", true},
        {racing_simulation, t_race_result::out_of_race, 12, "Marlo.exe - Out of Race", "Did not finish Course 12", false},
        {racing_simulation, t_race_result::completed, 12, "Marlo.exe - Race Completed", "Course Number 12- Well Sailed!", false},
    };
    for (const auto& c : cases) {
        game().race.game_mode = c.mode;
        game().play.race_result = c.result;
        game().race.current_level = c.level;
        TNewLevelForm dialog(game(), form.get());
        EXPECT_EQ(dialog.windowTitle(), c.caption);
        EXPECT_EQ(dialog.LevelLabel->text(), c.text);
        // isHidden is asked because the dialog is not shown: isVisible would be false for its
        // children whatever the form had set.
        EXPECT_EQ(!dialog.NextButton->isHidden(), c.next_shown);
        EXPECT_EQ(dialog.StopButton->text(), c.next_shown ? "Stop Play" : "Continue...");
        if (!c.next_shown) {
            // Alone, the button is centred. Each half is rounded down first: 144 - 66 = 78.
            EXPECT_EQ(dialog.StopButton->x(), 288 / 2 - 133 / 2);
        }
    }
}
}
