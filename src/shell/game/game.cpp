/* game.cpp: the panels' lifetime, and the game's sounds by key. */
#include "shell/game/game.h"

#include "platform/paint_box.h"
#include "shell/game/scoring.h"
#include "view/ghost.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/rivals_view.h"
#include "view/sailing_aids.h"

t_game::t_game(t_services services_in) : services(std::move(services_in)), sounds(*this) {}

t_game::~t_game()
{
    free_model();
}

void t_game::create_model()
{
    instr_panel = std::make_unique<t_instr_panel>(race, controls);
    info_panel = std::make_unique<t_info_panel>(race, controls);
    scoring = std::make_unique<t_scoring>(*this);
    ghost = std::make_unique<t_ghost>(race, controls, services.clock);
    aids = std::make_unique<t_sailing_aids>(race, controls, *instr_panel);
    rivals_view = std::make_unique<t_rivals_view>(fleet, race, controls);
    // Over the pictures, never into them: the aids under the rivals, the best run over them.
    if (controls.WaterPaintBox)
        controls.WaterPaintBox->overlay = [this](QPainter& painter) {
            aids->draw_on_water(painter);
            rivals_view->draw(painter);
            ghost->draw(painter);
        };
    if (controls.InstrPanelPaintBox)
        controls.InstrPanelPaintBox->overlay = [this](QPainter& painter) { aids->draw_on_diagram(painter); };
    // The sails swing across as the diagram shows them anew, while the race runs.
    instr_panel->before_diagram = [this] {
        if (!shell || !shell->game_tick_enabled())
            return;
        const std::string_view swing = race.boat.set_side(race.wind_dir);
        if (!swing.empty())
            play_sound(sound(swing));
    };
}

void t_game::free_model()
{
    instr_panel.reset();
    info_panel.reset();
    scoring.reset();
    if (aids)
        for (t_paint_box* box : {controls.WaterPaintBox, controls.InstrPanelPaintBox})
            if (box)
                box->overlay = nullptr;
    aids.reset();
    rivals_view.reset();
    ghost.reset();
}

QSize t_game::water_size() const
{
    return controls.WaterPaintBox ? controls.WaterPaintBox->size() : race.water;
}

void t_game::play_sound_key(std::string_view key)
{
    play_sound(key == capsize_sound_key ? capsize_sound_name : sound(key));
}
