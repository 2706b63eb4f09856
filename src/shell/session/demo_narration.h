/* demo_narration.h: what the demo's helm is doing, in a sailor's words. */
#pragma once

#include <QString>

struct t_race;

// One line for the message panel: waiting for the cannon, tacking or gybing and onto which
// tack, rounding a mark and on which hand to keep it, or the point of sailing with the trim.
QString demo_narration(const t_race& race);
