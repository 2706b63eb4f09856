/* game_folders_test.cpp: the build tree's folder, an install's folders and the player's copy of the settings. */
#include "platform/game_folders.h"

#include "install_layout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds small folder trees in a temporary directory and checks which folders find_game_folders
// picks for the game's data and for the player's files. SetUp points XDG_DATA_HOME into that
// directory before each test and TearDown puts the old value back, so the real home is left alone.
// The tests lay files out with make(), call find_game_folders with a program folder ending in a
// slash, and read the results back with contents().
class GameFolders : public ::testing::Test {
protected:
    QTemporaryDir root;
    QString xdg;
    // Read while the fixture is being constructed, before SetUp changes the variable.
    QByteArray xdg_before = qgetenv("XDG_DATA_HOME");

    void SetUp() override
    {
        // Only the name is set and the folder is not made, so a test can tell whether the game
        // created it.
        xdg = root.path() + QStringLiteral("/home-data");
        qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
    }
    void TearDown() override
    {
        // A null array means the variable was not set, which differs from set but empty, so it is
        // removed again and not set to nothing.
        if (xdg_before.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", xdg_before);
    }
    // Makes the folders on the way, replaces a file already there and returns the full path. The
    // check is an EXPECT because gtest's ASSERT macros need a function that returns void.
    QString make(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString path = root.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // The marker keeps a missing file apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
};

TEST_F(GameFolders, a_game_where_it_was_built_keeps_everything_beside_the_program)
{
    // A data folder where an install's would be is not one without the shipped courses in it.
    make(QStringLiteral("tree/games/courses.dat"));
    // The second folder in the loop thus has an install's data folder in reach, but with no
    // courses.dat in it, and must still use its own.
    QDir().mkpath(QDir::cleanPath(root.path() + QStringLiteral("/tree/games/") + installed_data_from_program));
    for (const QString& folder : {QStringLiteral("build"), QStringLiteral("tree/games")}) {
        make(folder + QStringLiteral("/courses.dat"));
        const QString program_dir = root.path() + QLatin1Char('/') + folder + QLatin1Char('/');
        const t_game_folders folders = find_game_folders(program_dir);
        EXPECT_EQ(folders.data_dir, program_dir);
        EXPECT_EQ(folders.player_dir, program_dir);
    }
    EXPECT_FALSE(QFileInfo::exists(xdg)) << "nothing made in the XDG folder";
}

TEST_F(GameFolders, an_installed_game_reads_its_data_folder_and_keeps_the_players_files_in_xdg)
{
    // Laid out as the build installs it.
    const QString program_dir = QFileInfo(make(QStringLiteral("prefix/games/brenmarl"))).path() + QLatin1Char('/');
    // cleanPath resolves the relative path and drops a slash at the end, so one is added to match
    // the form of data_dir.
    const QString data = QDir::cleanPath(program_dir + installed_data_from_program) + QLatin1Char('/');
    make(QDir(root.path()).relativeFilePath(data + QStringLiteral("courses.dat")));
    make(QDir(root.path()).relativeFilePath(data + QStringLiteral("Marlo.ini")), "[Params]\nZoom=0\n");
    // Finding the folders also does the copying: the player's Marlo.ini exists once this call
    // returns.
    const t_game_folders folders = find_game_folders(program_dir);
    EXPECT_EQ(folders.data_dir, data);
    EXPECT_EQ(folders.player_dir, xdg + QStringLiteral("/brenmarl/"));
    EXPECT_EQ(contents(folders.player_dir + QStringLiteral("Marlo.ini")), "[Params]\nZoom=0\n") << "a copy of the shipped one";
    EXPECT_TRUE(QFileInfo(folders.player_dir + QStringLiteral("Marlo.ini")).isWritable());

    // The player's own settings are never replaced by the shipped ones.
    make(QStringLiteral("home-data/brenmarl/Marlo.ini"), "mine");
    find_game_folders(program_dir);
    EXPECT_EQ(contents(folders.player_dir + QStringLiteral("Marlo.ini")), "mine");
}

TEST_F(GameFolders, a_program_folder_that_cannot_be_written_sends_the_players_files_to_xdg)
{
    make(QStringLiteral("ro/courses.dat"));
    make(QStringLiteral("ro/Marlo.ini"), "[Params]\n");
    const QString program_dir = root.path() + QStringLiteral("/ro/");
    // Reading and entering stay allowed, so courses.dat can still be found here while new files
    // cannot be made.
    QFile::setPermissions(program_dir, QFile::ReadOwner | QFile::ExeOwner);
    const t_game_folders folders = find_game_folders(program_dir);
    // Write permission comes back before any check or skip, so the temporary directory can be
    // deleted however the test ends.
    QFile::setPermissions(program_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A user such as root can write in spite of the permissions, and then the program's own folder
    // is the right answer.
    if (folders.player_dir == program_dir)
        GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_EQ(folders.data_dir, program_dir);
    EXPECT_EQ(folders.player_dir, xdg + QStringLiteral("/brenmarl/"));
    EXPECT_EQ(contents(folders.player_dir + QStringLiteral("Marlo.ini")), "[Params]\n");
}

}
