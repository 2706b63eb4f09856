/* race_events_played.cpp: the events of a step, played out. */
#include "shell/game/race_events_played.h"

#include "model/race_events.h"
#include "platform/paint_box.h"
#include "shell/game/game.h"
#include "shell/game/scoring.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/out_of_race_marks.h"
#include "view/water.h"

#include <QString>

// Walks the events in order and sends each to the scoring, a panel or the water. The first finish
// or loss returns at once, so later events in the list are not played. The end returned is handed
// to go_on_after, which starts the way on; nothing here waits. With own_race false, an end and a
// level reached never touch the scoring.
t_race_end play_race_events(t_game& g, const t_race_events& events, t_events_played_as as)
{
    t_canvas* water = g.controls.WaterPaintBox ? &g.controls.WaterPaintBox->canvas() : nullptr;
    for (const t_race_event& e : events) {
        switch (e.kind) {
        case t_race_event_kind::sound:
            if (as.sounds)
                g.play_sound_key(e.sound);
            break;
        case t_race_event_kind::message:
            g.instr_panel->set_message(e.text, e.line);
            break;
        case t_race_event_kind::wind_changed:
            g.info_panel->invalidate_sock();
            break;
        case t_race_event_kind::score:
            g.info_panel->set_score();
            break;
        case t_race_event_kind::boats:
            if (g.controls.BoatsPaintBox)
                g.controls.BoatsPaintBox->invalidate();
            break;
        case t_race_event_kind::level_reached:
            // set_level_reached can write the settings file, so a race watched again must not get
            // there.
            if (as.own_race)
                g.scoring->set_level_reached(e.level);
            break;
        case t_race_event_kind::invalid_level:
            if (as.own_race)
                g.services.ui.message_box(QStringLiteral("Invalid level - inform author"));
            break;
        case t_race_event_kind::finished:
            if (as.own_race)
                g.scoring->finished();
            return t_race_end::finished; // the race is over: nothing follows
        case t_race_event_kind::out_of_race:
            // In the game's own race the scoring stops the timers before it shows the loss, and
            // plays the sound itself without looking at as.sounds. A watched race gets only the
            // message, the sound if wanted and the mark on the water.
            if (as.own_race) {
                g.scoring->out_of_race(e.text, e.sound);
            } else {
                g.instr_panel->set_message(e.text, 1);
                if (as.sounds)
                    g.play_sound_key(e.sound);
                if (water && g.race.out_cause)
                    draw_out_cause(*water, g.race.water, *g.race.out_cause);
            }
            return t_race_end::out_of_race;
        default:
            // Kinds without a case above are left to the water drawing, and are dropped when there
            // is no water box.
            if (water)
                draw_race_event(*water, g.race, e);
            break;
        }
    }
    return t_race_end::none;
}

// With no end this does nothing, so the result of play_race_events can be passed on unchecked.
void go_on_after(t_game& g, t_race_end end)
{
    if (end == t_race_end::none)
        return;
    if (end == t_race_end::finished)
        g.scoring->after_finish();
    else
        g.scoring->after_out_of_race();
}
