/* real_sound_test.cpp: plays a wave file through the real audio system; record_sound.sh listens. */
#include "platform/clock.h"
#include "platform/lazy_sound_player.h"
#include "platform/wave_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

TEST(RealSound, plays_the_file_named_by_the_recording_script_once)
{
    const QString file = qEnvironmentVariable("BRENMARL_SOUND_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by record_sound.sh, which records what plays";
    const auto duration = wave_duration_ms(file);
    ASSERT_TRUE(duration);

    t_system_clock clock;
    t_lazy_sound_player player(clock); // the game's own way to its sounds
    player.preload({});
    ASSERT_EQ(player.error(), QString());
    player.preload({file});
    // Let the effect load before it is asked to play.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    player.play(file, false);
    EXPECT_TRUE(player.is_playing());
    timer.restart();
    while (timer.elapsed() < *duration + 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(player.is_playing());
}

TEST(WaveFile, knows_the_length_of_a_wave_and_refuses_anything_else)
{
    EXPECT_EQ(wave_duration_ms(QStringLiteral(BRENMARL_BIN_DIR) + "2buoy.wav"), 1600);
    EXPECT_EQ(wave_duration_ms(QStringLiteral(BRENMARL_BIN_DIR) + "Marlo.hlp"), std::nullopt);
    EXPECT_EQ(wave_duration_ms(QStringLiteral(BRENMARL_BIN_DIR) + "no such file.wav"), std::nullopt);
}
}
