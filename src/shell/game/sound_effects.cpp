/* sound_effects.cpp: play modes and sound names. */
#include "shell/game/sound_effects.h"

#include "shell/game/game.h"

#include <QFileInfo>
#include <algorithm>

namespace {
// The position in sound_keys doubles as the index into names_, so "buoy" gives 2; a key not in the
// list gives -1, which callers must test before the cast to size_t.
int key_index(std::string_view key)
{
    const auto it = std::find(sound_keys.begin(), sound_keys.end(), key);
    return it == sound_keys.end() ? -1 : static_cast<int>(it - sound_keys.begin());
}
}

void t_sound_effects::set_name(std::string_view key, const QString& name)
{
    if (const int i = key_index(key); i >= 0)
        names_[static_cast<std::size_t>(i)] = name;
}

const QString& t_sound_effects::name_of(std::string_view key) const
{
    // The result is a reference, so the empty name returned for an unknown key has to outlive the
    // call.
    static const QString none;
    const int i = key_index(key);
    return i >= 0 ? names_[static_cast<std::size_t>(i)] : none;
}

QString t_sound_effects::file_of(const QString& name) const
{
    QString file = QFileInfo(name).isAbsolute() ? name : game_.data_path(name);
    if (QFileInfo(name).suffix().isEmpty())
        file += QStringLiteral(".wav");
    return file;
}

QStringList t_sound_effects::files() const
{
    QStringList files;
    for (const QString& name : names_)
        if (!name.isEmpty())
            files << file_of(name);
    files << file_of(capsize_sound_name);
    // Several keys may name the same file, or the capsize sound's.
    files.removeDuplicates();
    return files;
}

void t_sound_effects::play_sound(const QString& name)
{
    if (!game_.settings.sound_effects_on || name.isEmpty())
        return;
    t_sound_player& player = game_.services.player;
    // The folder is dropped first, so "/snd/2splash" has mode '2', not '/'.
    const QString file_name = QFileInfo(name).fileName();
    const QChar mode = file_name.isEmpty() ? QChar() : file_name.front();
    // Tested before anything is stopped or started, so a "3" sound leaves the playing one
    // untouched.
    if (mode == QLatin1Char('3') && player.is_playing())
        return;
    if (mode == QLatin1Char('1'))
        player.stop();
    // A null mode, from a name ending in a slash, also counts as repeating.
    const bool once = mode == QLatin1Char('1') || mode == QLatin1Char('2') || mode == QLatin1Char('3');
    player.play(file_of(name), !once);
}

void t_sound_effects::stop_sound()
{
    game_.services.player.stop();
}
