/* qt_sound_player.h: the sound player on Qt Multimedia. */
#pragma once

#include "platform/clock.h"
#include "platform/sound_player.h"

#include <optional>

#include <map>
#include <memory>

class QSoundEffect;

// Whether a sound still plays is worked out from the file's length and the clock, not
// asked of the audio back end, which without an audio device reports "playing" forever.
class t_qt_sound_player final : public t_sound_player {
public:
    explicit t_qt_sound_player(const t_clock& clock);
    ~t_qt_sound_player() override;

    void preload(const QStringList& files) override;
    void play(const QString& file, bool repeat) override;
    void stop() override;
    bool is_playing() const override;

private:
    struct t_sound {
        std::unique_ptr<QSoundEffect> effect;
        int duration_ms = 0;
    };
    t_sound* sound_for(const QString& file);

    const t_clock& clock_;
    std::optional<bool> audio_available_;
    std::map<QString, t_sound> sounds_;
    QSoundEffect* current_ = nullptr;
    bool repeating_ = false;
    std::int64_t ends_at_ = 0;
};
