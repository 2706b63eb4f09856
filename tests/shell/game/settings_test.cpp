/* settings_test.cpp: "Marlo.ini" at start and at exit. */
#include "shell/game/settings.h"

#include "platform/ini_file.h"
#include "platform/zoom.h"
#include "records/hi_scores.h"

#include "support/form_fixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace {

using Settings = form_fixture;

// Follows the settings from the file into the game and back. The reading tests build a bare
// t_game, point it at the folder and call read_settings, with no form in the way. The others run
// the form from start_game to quit_game and look at its messages and at the file left behind. In
// both kinds the file, or the obstacle standing in for it, must be in place before the game reads
// it.
TEST_F(Settings, values_are_brought_into_range_when_read)
{
    // The results for mode and difficulty fit taking the low byte first: 256 becomes 0, $101
    // becomes 1, and -1 becomes 255, which is then held to 2. A mode other than 0 counts as 1.
    // Levels are held to 1 to 70, but a number too large to read, like junk, gives the default, so
    // 99999999999 gives 1 and not 70. Section and key names match in either case.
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
        t_services services{clock, random, player, ui};
        t_game g(services);
        // read_settings finds the file through program_dir, so this has to come first.
        g.program_dir = program_dir();
        read_settings(g);
        EXPECT_EQ(byte_of(g.race.game_mode), c.mode) << c.file;
        EXPECT_EQ(byte_of(g.race.difficulty), c.difficulty) << c.file;
        EXPECT_EQ(g.race.current_level, c.level) << c.file;
        EXPECT_EQ(g.play.level_reached, c.reached) << c.file;
        EXPECT_EQ(g.settings.sound_effects_on, c.sound) << c.file;
    }
}

TEST_F(Settings, reads_every_sound_name_and_leaves_a_missing_one_silent)
{
    // The second entry differs from its key in case and has spaces around the equals sign; it must
    // be found as "gull4" with the spaces gone. "cannon" has no entry and gives an empty name,
    // which play_sound passes over.
    write_file(settings_file_name, "[Sound Effects]\nwaves2=0waves2.wav\nGULL4 = 3gull4.wav\n");
    t_services services{clock, random, player, ui};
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
        // An empty name would leave just the folder's path to look for, so the test stops here
        // before asking.
        ASSERT_FALSE(name.isEmpty()) << key;
        EXPECT_TRUE(QFile::exists(QStringLiteral(BRENMARL_BIN_DIR) + name)) << name.toStdString();
    }
    // This sound is named in the code and not by the settings file, so the loop does not cover it.
    // Its name is held without the ending, which is added here.
    EXPECT_TRUE(QFile::exists(QStringLiteral(BRENMARL_BIN_DIR) + capsize_sound_name + ".wav"));
}

TEST_F(Settings, exit_writes_the_values_of_the_moment_and_keeps_the_rest_of_the_file)
{
    // Mode=7 is read as Racing Simulation and comes back as 1, so the value written is the one in
    // use and not the text that was read. The comment line and the sound section must survive.
    write_file(settings_file_name, "; mine\n[Params]\nMode=7\nDifficulty=0x2\n[Sound Effects]\ncannon=1cannon.wav\n");
    start_game();
    EXPECT_EQ(game().race.game_mode, racing_simulation);
    form->EasyItmClick();
    form->SoundEffectsItmClick();
    // Set directly, with no call that would write them, so the exit has to be what puts 12 and 33
    // in the file.
    game().race.current_level = 12;
    game().play.level_reached = 33;
    quit_game();
    // Keys the file lacked go at the end of their own section, and a missing section goes at the
    // end of the file after a blank line. The automatic zoom is written as 0.
    EXPECT_EQ(read_file(settings_file_name),
              "; mine\n[Params]\nMode=1\nDifficulty=0\nCurrent Level=12\nSound Effects=0\nZoom=0\n"
              "[Sound Effects]\ncannon=1cannon.wav\n\n[Misc]\nrea=33\n");
}

TEST_F(Settings, the_zoom_is_a_percentage_of_the_menu_or_automatic)
{
    // A percentage counts if the menu offers it: 0x64 is 100 and is taken, while 125 is a number
    // but not on offer. Text that is not wholly a number, such as "200%", gives the automatic zoom
    // too and not 200.
    struct {
        const char* file;
        int zoom;
    } cases[] = {
        {"", automatic_zoom},         {"[Params]\nZoom=150\n", 150}, {"[Params]\nZoom=300\n", 300},
        {"[Params]\nZoom=0x64\n", 100}, {"[Params]\nZoom=125\n", automatic_zoom}, {"[Params]\nZoom=-200\n", automatic_zoom},
        {"[Params]\nZoom=200%\n", automatic_zoom}, {"[Params]\nZoom=auto\n", automatic_zoom},
    };
    for (const auto& c : cases) {
        write_file(settings_file_name, c.file);
        t_services services{clock, random, player, ui};
        t_game g(services);
        g.program_dir = program_dir();
        read_settings(g);
        EXPECT_EQ(g.settings.zoom, c.zoom) << c.file;
    }
    // The fallback is -1 and not automatic_zoom, so a shipped file without the key would fail
    // here.
    EXPECT_EQ(t_ini_file(QStringLiteral(BRENMARL_DATA_DIR) + settings_file_name).read_integer("Params", "Zoom", -1),
              automatic_zoom) << "the shipped file";
}

TEST_F(Settings, a_zoom_chosen_at_the_docks_is_told_to_come_at_the_next_start_and_kept)
{
    write_file(settings_file_name, "[Params]\nZoom=100\n");
    start_game();
    ASSERT_TRUE(form->menu()->actions().contains(form->menus.ZoomMenu->menuAction())) << "at the docks";
    // Finds an entry by its caption. If there is none, the failure is recorded and the first entry
    // returned, so the calls made on the result still have an action to work on.
    auto item = [&](const QString& caption) {
        for (QAction* a : form->menus.ZoomMenu->actions())
            if (a->text() == caption)
                return a;
        ADD_FAILURE() << caption.toStdString();
        return form->menus.ZoomMenu->actions().front();
    };
    // The ticks and the greying are brought up to date as the menu opens. The test does not open
    // it, so it sends the signal itself, and again after the choice changes.
    emit form->menus.ZoomMenu->aboutToShow();
    EXPECT_TRUE(item("100 %")->isChecked());
    // The test's screen is 800 x 600: at 150 % and more the window would not fit it.
    for (const char* zoom : {"150 %", "200 %", "300 %"}) {
        EXPECT_FALSE(item(zoom)->isEnabled()) << zoom;
        EXPECT_EQ(item(zoom)->toolTip(), "Too large for this screen: the window would not fit.") << zoom;
    }
    EXPECT_TRUE(item("Automatic")->isEnabled());
    ui.messages.clear();
    // Choosing the zoom already in force must stay silent; a message here would promise a change
    // that is not coming.
    item("100 %")->trigger();
    EXPECT_TRUE(ui.messages.empty()) << "no change, nothing to tell";
    item("Automatic")->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front(), "The new zoom takes effect the next time the game starts.");
    emit form->menus.ZoomMenu->aboutToShow();
    EXPECT_TRUE(item("Automatic")->isChecked());
    EXPECT_FALSE(item("100 %")->isChecked());
    // Going back to 100 after Automatic shows that the exit writes the last choice made.
    item("100 %")->trigger();
    quit_game();
    EXPECT_EQ(t_ini_file(program_dir() + settings_file_name).read_integer("Params", "Zoom", -1), 100);
}

TEST_F(Settings, a_file_that_cannot_be_written_is_reported_and_loses_no_record)
{
    // A directory in the file's place makes this one write fail, while the folder still takes the
    // records.
    ASSERT_TRUE(QDir(dir.path()).mkdir(settings_file_name));
    start_game();
    quit_game();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages.front(), QStringLiteral("Unable to write to %1").arg(program_dir() + settings_file_name));
    EXPECT_FALSE(read_file(scores_file_name).isEmpty()) << "the hi-scores are written all the same";
    EXPECT_FALSE(read_file(times_file_name).isEmpty());
}

TEST_F(Settings, a_folder_that_cannot_be_written_is_told_once_at_start_and_the_loss_named_at_exit)
{
    // Under a plain file nothing can be made, not even by root.
    write_file(QStringLiteral("plain"), "x");
    folder = dir.path() + QStringLiteral("/plain/brenmarl/");
    // The game's own data is read from here, since the folder for the player's files cannot hold
    // it.
    data_folder = QStringLiteral(BRENMARL_BIN_DIR);
    start_game();
    const QString told = QStringLiteral("Your settings, hi-scores, best times and saved games belong in %1, which "
                                        "cannot be written to. You can play, but nothing you earn can be kept.")
                             .arg(QDir::toNativeSeparators(folder));
    EXPECT_EQ(ui.messages, QStringList{told});
    // These three choices would each be written at once in a folder that works. Here they must add
    // no message to the one shown at the start.
    form->SoundEffectsItmClick();
    form->SailingAidsItmClick();
    form->RacingItmClick();
    EXPECT_EQ(ui.messages, QStringList{told}) << "not again at every change";

    // Put straight into the queue of entries still to be written, so the exit has a real loss to
    // name without a race being sailed.
    game().records.scores_file.unsaved.push_back({0, t_hi_score{QStringLiteral("Ann"), 5000}}); // a hi-score not kept
    ui.messages.clear();
    quit_game();
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("The hi-scores and best times of this session are lost: %1 cannot be written to.")
                                           .arg(QDir::toNativeSeparators(folder))});
}
}
