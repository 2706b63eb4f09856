/* race_reset.cpp: the game's part of a race's reset. */
#include "shell/game/race_reset.h"

#include "model/race.h"
#include "shell/game/game.h"
#include "shell/game/race_events_played.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"

// Starts a new game's scoring when no race result stands, or else moves one level up, after a loss
// as well as a finish: from level 3 to 4. The level is not bounded here; the scoring stops the
// game at the last level instead.
void reset_race_model(t_game& g)
{
    if (g.play.race_result == t_race_result::none)
        new_game_score(g.race);
    else
        ++g.race.current_level;
    g.play.pressed_button = 0;
    g.race.water = g.water_size();
    t_race_events events;
    // Taken before reset_race is given the generator, so this is the state its draws start from.
    g.chance_at_reset = g.services.random.state();
    g.time_allowed_at_reset = g.race.time_allowed;
    reset_race(g.race, race_course_image(g), g.services.random, events);
    if (g.controls.SpinnakerCheckBox)
        g.controls.SpinnakerCheckBox->setChecked(false);
    if (g.info_panel) {
        g.info_panel->show_course_as(race_course_number(g));
        g.info_panel->init();
    }
    if (g.instr_panel)
        g.instr_panel->init();
    play_race_events(g, events);
}
