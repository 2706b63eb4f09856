/* sound_effects_test.cpp: play modes and the sound switch against a recording player. */
#include "shell/game/game.h"
#include "support/headless_game.h"

#include <gtest/gtest.h>

namespace {

// Gives play_sound a name and compares what the recording player was told to do, in order, with
// what that name calls for. No form or sound device is needed: the headless game supplies the
// player, and the tests set whether something is already playing.
class SoundEffects : public ::testing::Test, protected headless_game {
protected:
    SoundEffects() { game.program_dir = QStringLiteral("/game/"); }
    using t_event = t_recording_player::t_event;
    static t_event play(const char* file, bool repeat) { return {QStringLiteral("play"), QString::fromLatin1(file), repeat}; }
    static t_event stop() { return {QStringLiteral("stop"), {}, false}; }
};

TEST_F(SoundEffects, the_first_character_chooses_the_play_mode)
{
    // The digit that begins the file name, after any folder, sets the mode: 1 stops what is
    // playing first, 2 plays beside it, 3 gives way to it, and 0 repeats. A bare name gets the
    // game's folder and a missing ".wav"; a full path keeps its own folder.
    struct {
        const char* name;
        bool something_playing;
        std::vector<t_recording_player::t_event> expected;
    } cases[] = {
        {"1cannon.wav", true, {stop(), play("/game/1cannon.wav", false)}},
        {"2buoy.wav", true, {play("/game/2buoy.wav", false)}},
        {"3gull1.wav", false, {play("/game/3gull1.wav", false)}},
        {"3gull1.wav", true, {}},
        {"0waves2.wav", true, {play("/game/0waves2.wav", true)}},
        {"1p_oooh", false, {stop(), play("/game/1p_oooh.wav", false)}},
        {"/elsewhere/2x.wav", false, {play("/elsewhere/2x.wav", false)}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        player.events.clear();
        player.playing = c.something_playing;
        game.play_sound(QString::fromLatin1(c.name));
        EXPECT_EQ(player.events, c.expected) << c.name;
    }
}

TEST_F(SoundEffects, nothing_plays_while_sound_effects_are_off)
{
    game.settings.sound_effects_on = false;
    game.play_sound(QStringLiteral("1cannon.wav"));
    EXPECT_TRUE(player.events.empty());
}

TEST_F(SoundEffects, every_configured_file_and_the_fixed_one_are_loaded_before_use)
{
    game.sounds.set_name("cannon", QStringLiteral("1cannon.wav"));
    game.sounds.set_name("gull1", QStringLiteral("3gull1.wav"));
    // The configured files come first; the fixed sound follows although no entry names it.
    EXPECT_EQ(game.sounds.files(),
              QStringList({"/game/1cannon.wav", "/game/3gull1.wav", "/game/1p_oooh.wav"}));
}
}
