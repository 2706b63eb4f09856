/* lazy_sound_player.h: the sound player loaded from its own module when first needed. */
#pragma once

#include "platform/clock.h"
#include "platform/sound_player.h"

#include <QString>
#include <memory>

// Qt Multimedia brings two dozen libraries with it: loaded at start, they take longer than the
// rest of the start-up together. The player that uses them lives in a module of its own,
// loaded when the first sound is prepared, after the first window is up. Without the module
// the game plays on in silence.
class t_lazy_sound_player final : public t_sound_player {
public:
    // The module is looked for beside the program, then in an install's module folder.
    explicit t_lazy_sound_player(const t_clock& clock);
    ~t_lazy_sound_player() override;

    void preload(const QStringList& files) override;
    void play(const QString& file, bool repeat) override;
    void stop() override;
    bool is_playing() const override;

    // Why there is no sound, once the module was looked for and not found; empty otherwise.
    const QString& error() const { return error_; }

private:
    t_sound_player* player();

    const t_clock& clock_;
    bool looked_ = false;
    std::unique_ptr<t_sound_player> player_;
    QString error_;
};

// The name the module's factory is exported under: t_sound_player* (const t_clock*).
inline constexpr const char* sound_module_factory = "brenmarl_new_sound_player";
