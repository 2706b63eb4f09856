/* game.cpp: the model objects' lifetime. */
#include "shell/game.h"

#include "course/course.h"
#include "platform/paint_box.h"
#include "records/scoring.h"
#include "sim/boat.h"
#include "sim/ghost.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"
#include "sim/wind.h"

// Holds the game's model objects from create_model to free_model; each is given the game itself.
// Members are built in declaration order, so sounds receives the game when only services is ready
// and its constructor must not use the rest.
t_game::t_game(t_services services_in) : services(std::move(services_in)), sounds(*this) {}

t_game::~t_game()
{
    free_model();
}

void t_game::create_model()
{
    boat = std::make_unique<t_boat>(*this);
    wind = std::make_unique<t_wind>(*this);
    instr_panel = std::make_unique<t_instr_panel>(*this);
    info_panel = std::make_unique<t_info_panel>(*this);
    course = std::make_unique<t_course>(*this);
    scoring = std::make_unique<t_scoring>(*this);
    ghost = std::make_unique<t_ghost>(*this);
}

// Resetting by hand keeps the creation order; left to the members' own destruction, ghost would go
// first and boat last. Every pointer is null afterwards, so the destructor may repeat the call.
void t_game::free_model()
{
    boat.reset();
    wind.reset();
    instr_panel.reset();
    info_panel.reset();
    course.reset();
    scoring.reset();
    ghost.reset();
}

QSize t_game::water_size() const
{
    return controls.WaterPaintBox ? controls.WaterPaintBox->size() : headless_water_size;
}
