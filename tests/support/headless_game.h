/* headless_game.h: a game with no window, on a settable clock, for the model's own tests. */
#pragma once

#include "shell/game/game.h"
#include "support/fakes.h"

struct headless_game {
    static constexpr std::int64_t start_ms = 1'000'000;
    t_settable_clock clock{start_ms};
    t_random random;
    t_recording_player player;
    t_scripted_ui ui;
    t_game game{t_services{clock, random, player, ui}};
};
