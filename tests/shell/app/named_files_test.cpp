/* named_files_test.cpp: a file the player names, read by each of the game's readers, is read
   only when it is a plain file: a pipe would hold the game for ever, a folder reads as nothing. */
#include "records/player_courses.h"
#include "shell/windows/course_editor.h"
#include "shell/app/replay_check.h"
#include "support/form_fixture.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class NamedFiles : public form_fixture {};

TEST_F(NamedFiles, a_pipe_or_a_folder_is_refused_unread_by_every_reader_with_why)
{
    start_game();
    const QString pipe = program_dir() + "pipe.replay";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = program_dir() + "folder.replay";
    ASSERT_TRUE(QDir().mkdir(folder));
    t_course_editor editor(program_dir() + player_courses_file_name, QSize(1200, 700));

    struct {
        const char* reader;
        // What the reader tells of the file at the path.
        std::function<QString(const QString&)> told;
    } readers[] = {
        {"a replay checked (--verify-replay)",
         [](const QString& path) {
             const t_replay_check check = check_replay(path, QStringLiteral(BRENMARL_BIN_DIR));
             return check.exit_code == 2 ? check.line : QStringLiteral("exit %1").arg(check.exit_code);
         }},
        {"a replay watched (--replay)",
         [this](const QString& path) {
             ui.messages.clear();
             form->watch_replay_file(path);
             return ui.messages.value(0);
         }},
        {"courses imported",
         [&editor](const QString& path) {
             editor.import_courses_from(path);
             return editor.findChild<QPlainTextEdit*>()->toPlainText();
         }},
        {"the player's course file", [](const QString& path) { return read_player_courses_file(path).fault; }},
    };
    for (const auto& r : readers) {
        EXPECT_TRUE(r.told(pipe).contains(QLatin1String("it is not a plain file"))) << r.reader << ": " << r.told(pipe).toStdString();
        EXPECT_TRUE(r.told(folder).contains(QLatin1String("it is a folder"))) << r.reader << ": " << r.told(folder).toStdString();
    }
    EXPECT_FALSE(form->replay_window());
    EXPECT_TRUE(editor.courses().empty());
}

} // namespace
