/* lazy_sound_player.cpp: finding, loading and forwarding to the sound module. */
#include "platform/lazy_sound_player.h"

#include "platform/game_folders.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

namespace {
using t_factory = t_sound_player* (*)(const t_clock*);
}

t_lazy_sound_player::t_lazy_sound_player(const t_clock& clock) : clock_(clock) {}

t_lazy_sound_player::~t_lazy_sound_player() = default;

// Gives the loaded player, or null when there is none. Only preload and play come through here, so
// they alone can trigger the load.
t_sound_player* t_lazy_sound_player::player()
{
    if (looked_)
        return player_.get();
    // Set before the search, so that a failure is remembered too: later calls return null without
    // searching again or repeating the message.
    looked_ = true;
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    for (const QString& path : {dir + QStringLiteral("brenmarl_sound"), installed_module_dir(dir) + QStringLiteral("brenmarl_sound")}) {
        QLibrary module(path);
        // Never unloaded: the player's code must outlive it, to the program's end.
        if (const auto make = reinterpret_cast<t_factory>(module.resolve(sound_module_factory))) {
            // Ownership of the new player passes to player_. It is handed the clock's address, so
            // the clock must outlive this object.
            player_.reset(make(&clock_));
            return player_.get();
        }
        error_ = module.errorString();
    }
    std::fprintf(stderr, "No sound effects: %s\n", qPrintable(error_));
    return nullptr;
}

void t_lazy_sound_player::preload(const QStringList& files)
{
    if (t_sound_player* p = player())
        p->preload(files);
}

void t_lazy_sound_player::play(const QString& file, bool repeat)
{
    if (t_sound_player* p = player())
        p->play(file, repeat);
}

void t_lazy_sound_player::stop()
{
    // Looks at player_ rather than calling player(): a stop before the first sound must not load
    // the module.
    if (player_)
        player_->stop();
}

bool t_lazy_sound_player::is_playing() const
{
    return player_ && player_->is_playing();
}
