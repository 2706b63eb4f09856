/* leg_advice_words.h: the debrief's advice in a sailor's words, and the best trim as the
   sailing aids tell it. */
#pragma once

#include "model/leg_advice.h"
#include "model/mode_and_difficulty.h"

#include <QString>
#include <cstdint>

// "Best trim at 45° off the wind: boom 13, jib 19": the jib from Medium up, the spinnaker on Hard
// where it draws.
QString best_trim_words(std::int32_t wind_angle, t_difficulty difficulty);

// One line for a leg: what cost most and what to do instead, or that it was well sailed.
QString advice_sentence(const t_leg_advice& advice);

// What the debrief's "Mark zone" counts, for a zone of this many pixels round the mark.
QString mark_zone_explanation(int zone_pixels);
