/* qt_sound_player.cpp: QSoundEffect per wave file, loaded once. */
#include "platform/qt_sound_player.h"

#include "platform/wave_file.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

t_qt_sound_player::t_qt_sound_player(const t_clock& clock)
    : clock_(clock)
{
}

t_qt_sound_player::~t_qt_sound_player() = default;

void t_qt_sound_player::preload(const QStringList& files)
{
    for (const QString& file : files)
        sound_for(file);
}

t_qt_sound_player::t_sound* t_qt_sound_player::sound_for(const QString& file)
{
    if (auto it = sounds_.find(file); it != sounds_.end())
        return it->second.effect ? &it->second : nullptr;
    t_sound& sound = sounds_[file];
    const auto duration = wave_duration_ms(file);
    if (!duration)
        return nullptr; // remembered as unplayable
    sound.duration_ms = *duration;
    // Asked once, when the first sound is loaded: the audio system takes a while to answer.
    if (!audio_available_)
        audio_available_ = !QMediaDevices::defaultAudioOutput().isNull();
    if (!*audio_available_)
        return nullptr; // nowhere to play: silent, as an unplayable file is
    sound.effect = std::make_unique<QSoundEffect>();
    sound.effect->setSource(QUrl::fromLocalFile(file));
    return &sound;
}

void t_qt_sound_player::play(const QString& file, bool repeat)
{
    stop();
    t_sound* sound = sound_for(file);
    if (!sound)
        return;
    current_ = sound->effect.get();
    repeating_ = repeat;
    ends_at_ = clock_.tick_count() + sound->duration_ms;
    current_->setLoopCount(repeat ? QSoundEffect::Infinite : 1);
    current_->play();
}

void t_qt_sound_player::stop()
{
    if (current_)
        current_->stop();
    current_ = nullptr;
    repeating_ = false;
}

bool t_qt_sound_player::is_playing() const
{
    return current_ && (repeating_ || clock_.tick_count() < ends_at_);
}

// The module's one entry: the game loads it when the first sound is prepared.
extern "C" Q_DECL_EXPORT t_sound_player* brenmarl_new_sound_player(const t_clock* clock)
{
    return new t_qt_sound_player(*clock);
}
