/* hazards.cpp: clear water until flotsam and mines arrive. */
#include "course/hazards.h"

void setup_mines(t_game&, std::int32_t) {}
void setup_flotsam(t_game&, std::int32_t) {}
void draw_mines(t_game&) {}
void draw_flotsam(t_game&) {}
void mines_check(t_game&) {}
void flotsam_check(t_game&) {}
