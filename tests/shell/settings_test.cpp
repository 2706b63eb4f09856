/* settings_test.cpp: "Marlo.ini" at start and at exit. */
#include "shell/settings.h"

#include "platform/ini_file.h"

#include "support/form_fixture.h"

#include <QDir>

namespace {

using Settings = form_fixture;

// Checks how the settings file is read, what the shipped one holds, and what is written back at
// exit. The reading tests build a bare t_game and call read_settings on it, while the saving tests
// go through start_game and quit_game. In this first test a new game is made for every row, so no
// value is carried over from the row before.
TEST_F(Settings, values_are_brought_into_range_when_read)
{
    // The numbers fit a value cut to its low byte and then held to its range: Mode=256 gives 0,
    // Difficulty=$101 is 257 and gives 1, and -1 becomes 255 and is held to 2. The levels are not
    // cut that way: -5 gives 1, and 71 for rea is held to 70. Junk gives the default.
    struct {
        const char* file;
        int mode, difficulty, level, reached;
        bool sound;
    } cases[] = {
        {"", 0, 0, 1, 1, true},
        {"[Params]\nMode=1\n", 1, 0, 1, 1, true},
        {"[Params]\nMode=7\nDifficulty=0x2\n", 1, 2, 1, 1, true},
        {"[Params]\nMode=256\nDifficulty=5\nCurrent Level=0\n[Misc]\nrea=71\n", 0, 2, 1, 70, true},
        {"[Params]\nDifficulty=-1\nCurrent Level=-5\nSound Effects=0\n[Misc]\nrea=-3\n", 0, 2, 1, 1, false},
        {"[Params]\nDifficulty=$101\nCurrent Level=99999999999\nSound Effects=junk\n[Misc]\nrea=junk\n", 0, 1, 1, 1, true},
        {"[PARAMS]\nmode=1\ndifficulty=1\ncurrent level=42\nsound effects=7\n[misc]\nREA=50\n", 1, 1, 42, 50, true},
    };
    for (const auto& c : cases) {
        write_file(settings_file_name, c.file);
        t_services services{clock, random, player, ui, [] {}};
        t_game g(services);
        // Set before the read, because read_settings is given nothing but the game to find the
        // file by.
        g.program_dir = program_dir();
        read_settings(g);
        EXPECT_EQ(g.game_mode, c.mode) << c.file;
        EXPECT_EQ(g.difficulty, c.difficulty) << c.file;
        EXPECT_EQ(g.current_level, c.level) << c.file;
        EXPECT_EQ(g.level_reached, c.reached) << c.file;
        EXPECT_EQ(g.sound_effects_on, c.sound) << c.file;
    }
}

TEST_F(Settings, reads_every_sound_name_and_leaves_a_missing_one_silent)
{
    // The second key is in capitals with spaces round its equals sign, and is still found as
    // gull4.
    write_file(settings_file_name, "[Sound Effects]\nwaves2=0waves2.wav\nGULL4 = 3gull4.wav\n");
    t_services services{clock, random, player, ui, [] {}};
    t_game g(services);
    g.program_dir = program_dir();
    read_settings(g);
    EXPECT_EQ(g.sound("waves2"), "0waves2.wav");
    EXPECT_EQ(g.sound("gull4"), "3gull4.wav");
    EXPECT_EQ(g.sound("cannon"), "");
}

TEST_F(Settings, the_shipped_file_names_a_wave_file_for_every_sound)
{
    const t_ini_file shipped(QStringLiteral(BRENMARL_DATA_DIR) + settings_file_name);
    for (std::string_view key : sound_keys) {
        const QString name = QString::fromStdString(shipped.read_string("Sound Effects", key, ""));
        // An empty name has to stop the test here: the path below would then be the folder itself,
        // which exists.
        ASSERT_FALSE(name.isEmpty()) << key;
        EXPECT_TRUE(QFile::exists(QStringLiteral(BRENMARL_BIN_DIR) + name)) << name.toStdString();
    }
    // This name comes from a constant without its extension, not from the settings file.
    EXPECT_TRUE(QFile::exists(QStringLiteral(BRENMARL_BIN_DIR) + capsize_sound_name + ".wav"));
}

TEST_F(Settings, exit_writes_the_values_of_the_moment_and_keeps_the_rest_of_the_file)
{
    // Mode=7 is read as 1 and written back as 1. The keys that were missing join the end of their
    // section, [Misc] is added at the end of the file, and the comment and the cannon line stay.
    write_file(settings_file_name, "; mine\n[Params]\nMode=7\nDifficulty=0x2\n[Sound Effects]\ncannon=1cannon.wav\n");
    start_game();
    EXPECT_EQ(game().game_mode, 1);
    form->EasyItmClick();
    form->SoundEffectsItmClick();
    game().current_level = 12;
    game().level_reached = 33;
    quit_game();
    EXPECT_EQ(read_file(settings_file_name),
              "; mine\n[Params]\nMode=1\nDifficulty=0\nCurrent Level=12\nSound Effects=0\n"
              "[Sound Effects]\ncannon=1cannon.wav\n\n[Misc]\nrea=33\n");
}

TEST_F(Settings, a_file_that_cannot_be_written_is_reported_and_stops_the_saving)
{
    // A folder under the file's name makes the opening for writing fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(settings_file_name));
    start_game();
    quit_game();
    // Exit has several values to save, but one message is expected, since the saving stops at the
    // first failure.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front(), QStringLiteral("Unable to write to %1").arg(program_dir() + settings_file_name));
}
}
