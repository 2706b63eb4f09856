/* sound_player.h: the wave-audio player the sound effects go through. */
#pragma once

#include <QString>
#include <QStringList>

// One sound at a time; starting a sound replaces the one that plays.
class t_sound_player {
public:
    virtual ~t_sound_player() = default;
    // Prepare these files so that the first play starts without delay.
    virtual void preload(const QStringList& files) { (void)files; }
    // A file that cannot be played is silent, and nothing plays afterwards.
    virtual void play(const QString& file, bool repeat) = 0;
    virtual void stop() = 0;
    virtual bool is_playing() const = 0;
};
