/* settings.cpp: the settings file's keys and their ranges. */
#include "shell/settings.h"

#include "platform/ini_file.h"
#include "platform/zoom.h"
#include "shell/game.h"

#include <algorithm>
#include <array>

// Moves the player's settings between the game's fields and an ini file. Reading gives each
// missing key a default and forces most numbers into range, so a hand-edited file still yields
// usable values. Writing is split by occasion into three functions, which share write_keys for the
// check that files may be kept and for the error message.
void read_settings(t_game& game)
{
    const t_ini_file ini(game.program_dir + settings_file_name);
    game.race.game_mode = static_cast<std::uint8_t>(ini.read_integer("Params", "Mode", 0));
    if (game.race.game_mode != arcade_game)
        game.race.game_mode = racing_simulation;
    // The cast comes before the cap: -1 becomes 255 and ends as hard.
    game.race.difficulty = std::min<std::uint8_t>(static_cast<std::uint8_t>(ini.read_integer("Params", "Difficulty", 0)), hard);
    game.race.current_level = std::clamp(ini.read_integer("Params", "Current Level", 1), first_level, last_level);
    game.sound_effects_on = ini.read_bool("Params", "Sound Effects", true);
    game.show_ghost = ini.read_bool("Params", "ShowGhost", true);
    game.sailing_aids = ini.read_bool("Params", "SailingAids", false);
    const std::int32_t rivals = ini.read_integer("Params", "Rivals", 0);
    // A count out of range means no rivals at all; it is not pulled to the nearest limit as the
    // levels are.
    game.rival_count = rivals >= 0 && rivals <= most_rivals ? rivals : 0;
    // A missing or unknown skill name falls back to club.
    game.rival_skill = skill_named(ini.read_string("Params", "RivalSkill", "")).value_or(t_skill::club);
    game.zoom = zoom_setting(ini.read_integer("Params", "Zoom", automatic_zoom));
    for (std::string_view key : sound_keys)
        game.sounds.set_name(key, QString::fromStdString(ini.read_string("Sound Effects", key, "")));
    game.level_reached = std::clamp(ini.read_integer("Misc", "rea", 1), first_level, last_level);
}

namespace {
// The keys that write sets, unless the player was told at start that nothing can be kept; a
// file that cannot be written is reported, and the old one stays whole.
template <class F> bool write_keys(t_game& game, F write)
{
    // This returns false without a message, so false alone does not mean that a write was tried.
    if (!game.files_kept)
        return false;
    t_ini_file ini(game.program_dir + settings_file_name);
    const bool written = write(ini);
    if (!written)
        game.services.ui.message_box(QStringLiteral("Unable to write to %1").arg(ini.path()));
    return written;
}
} // namespace

bool write_settings(t_game& game)
{
    return write_keys(game, [&](t_ini_file& ini) {
        // The && chain stops at the first key that fails, leaving the later ones untried.
        // ShowGhost, SailingAids and the rivals' keys are not among these; a change to the rivals
        // needs write_rivals.
        return ini.write_integer("Params", "Mode", game.race.game_mode)
               && ini.write_integer("Params", "Difficulty", game.race.difficulty)
               && ini.write_integer("Params", "Current Level", shipped_level(game))
               && ini.write_bool("Params", "Sound Effects", game.sound_effects_on)
               && ini.write_integer("Params", "Zoom", game.zoom) && ini.write_integer("Misc", "rea", game.level_reached);
    });
}

bool write_switch(t_game& game, const char* key, bool on)
{
    return write_keys(game, [&](t_ini_file& ini) { return ini.write_bool("Params", key, on); });
}

bool write_rivals(t_game& game)
{
    return write_keys(game, [&](t_ini_file& ini) {
        // The skill is stored by name, which read_settings turns back with skill_named.
        return ini.write_integer("Params", "Rivals", game.rival_count)
               && ini.write_string("Params", "RivalSkill", skill_name(game.rival_skill));
    });
}

