/* sound_effects.h: every sound effect goes through play_sound, with its play mode in its name. */
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <string_view>

struct t_game;

// The keys of the settings file's "Sound Effects" section, in the order they are read.
inline constexpr std::array<std::string_view, 27> sound_keys = {
    "waves1", "waves2", "buoy", "cannon", "finish", "hisco", "hiscot", "minec", "minep",
    "mines", "miness", "oooh", "start", "bboom", "bjib", "bnew", "flot1", "flot2", "flot3",
    "flot4", "flot5", "flot6", "flot7", "gull1", "gull2", "gull3", "gull4"};

// The name two events play directly; its first character carries its mode like the others.
inline const QString capsize_sound_name = QStringLiteral("1p_oooh");

class t_sound_effects {
public:
    explicit t_sound_effects(t_game& game) : game_(game) {}

    // The mode is the first character of the file's name, past any folder: "1" stop, then play once; "2" play once in
    // place of what plays; "3" play once unless something plays; else repeat without end.
    void play_sound(const QString& name);
    void stop_sound();

    void set_name(std::string_view key, const QString& name);
    const QString& name_of(std::string_view key) const;
    // The files of every configured name and of the fixed name, to load before use.
    QStringList files() const;
    // Where a name is looked for: beside the program unless it names a folder; ".wav" is
    // added to a name without an extension.
    QString file_of(const QString& name) const;

private:
    t_game& game_;
    std::array<QString, sound_keys.size()> names_;
};
