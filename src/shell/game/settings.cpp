/* settings.cpp: the settings file's keys and their ranges. */
#include "shell/game/settings.h"

#include "platform/ini_file.h"
#include "platform/zoom.h"
#include "shell/game/game.h"

#include <algorithm>
#include <array>

// Settings pass between the ini file and the game here, the reader giving every key a default for
// when it is missing. Each writer hands its keys to write_keys, which opens the file, runs the
// writes and reports a failure. The writers cover separate groups of keys, so a new setting needs
// a line in read_settings and one in the writer of its group, with the same section and key name.
void read_settings(t_game& game)
{
    const t_ini_file ini(game.program_dir + settings_file_name);
    // As bytes: any mode but the Arcade Game's is the Racing Simulation, a difficulty past Hard is Hard.
    const auto mode = static_cast<std::uint8_t>(ini.read_integer("Params", "Mode", 0));
    // The cast to a byte wraps before the comparison: 256 counts as 0, and -1 as 255.
    game.race.game_mode = mode == byte_of(arcade_game) ? arcade_game : racing_simulation;
    game.race.difficulty = difficulty_of(static_cast<std::uint8_t>(ini.read_integer("Params", "Difficulty", 0)));
    game.race.current_level = std::clamp(ini.read_integer("Params", "Current Level", 1), first_level, last_level);
    game.settings.sound_effects_on = ini.read_bool("Params", "Sound Effects", true);
    game.settings.show_ghost = ini.read_bool("Params", "ShowGhost", true);
    game.settings.sailing_aids = ini.read_bool("Params", "SailingAids", false);
    const std::int32_t rivals = ini.read_integer("Params", "Rivals", 0);
    // A count out of range becomes 0 instead of the nearest bound: most_rivals + 1 gives no
    // rivals, where a level too high gives the last level.
    game.settings.rival_count = rivals >= 0 && rivals <= most_rivals ? rivals : 0;
    // The skill is kept by name; a missing or unknown name gives club.
    game.settings.rival_skill = skill_named(ini.read_string("Params", "RivalSkill", "")).value_or(t_skill::club);
    game.settings.zoom = zoom_setting(ini.read_integer("Params", "Zoom", automatic_zoom));
    game.settings.online.on = ini.read_bool("Online", "Send", false);
    game.settings.online.server = QString::fromStdString(ini.read_string("Online", "Server", ""));
    game.settings.online.name = QString::fromStdString(ini.read_string("Online", "Name", ""));
    for (std::string_view key : sound_keys)
        game.sounds.set_name(key, QString::fromStdString(ini.read_string("Sound Effects", key, "")));
    game.play.level_reached = std::clamp(ini.read_integer("Misc", "rea", 1), first_level, last_level);
}

namespace {
// The keys that write sets, unless the player was told at start that nothing can be kept; a
// file that cannot be written is reported, and the old one stays whole.
template <class F> bool write_keys(t_game& game, F write)
{
    // False without a message, and the file is not opened.
    if (!game.files_kept)
        return false;
    t_ini_file ini(game.program_dir + settings_file_name);
    const bool written = write(ini);
    // The writers join their keys with &&, so the first key that fails ends the writing and the
    // player gets one message, however many keys were left.
    if (!written)
        game.services.ui.message_box(QStringLiteral("Unable to write to %1").arg(ini.path()));
    return written;
}
} // namespace

bool write_settings(t_game& game)
{
    return write_keys(game, [&](t_ini_file& ini) {
        // The level comes from shipped_level, not from the race, so that leaving the game while on
        // an own course keeps the shipped level chosen before it.
        return ini.write_integer("Params", "Mode", byte_of(game.race.game_mode))
               && ini.write_integer("Params", "Difficulty", byte_of(game.race.difficulty))
               && ini.write_integer("Params", "Current Level", shipped_level(game))
               && ini.write_bool("Params", "Sound Effects", game.settings.sound_effects_on)
               && ini.write_integer("Params", "Zoom", game.settings.zoom) && ini.write_integer("Misc", "rea", game.play.level_reached);
    });
}

// The value written is the one passed in, not the one in game.settings, so the caller has to keep
// the two the same.
bool write_switch(t_game& game, const char* key, bool on)
{
    return write_keys(game, [&](t_ini_file& ini) { return ini.write_bool("Params", key, on); });
}

bool write_online(t_game& game)
{
    const t_settings::t_online& online = game.settings.online;
    return write_keys(game, [&](t_ini_file& ini) {
        return ini.write_bool("Online", "Send", online.on) && ini.write_string("Online", "Server", online.server.toStdString())
               && ini.write_string("Online", "Name", online.name.toStdString());
    });
}

// The count is written as it stands; its range is checked only when it is read back.
bool write_rivals(t_game& game)
{
    return write_keys(game, [&](t_ini_file& ini) {
        return ini.write_integer("Params", "Rivals", game.settings.rival_count)
               && ini.write_string("Params", "RivalSkill", skill_name(game.settings.rival_skill));
    });
}

