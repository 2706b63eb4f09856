/* headless.h: services for running the game without a window or a player: tools and benchmarks. */
#pragma once

#include "platform/sound_player.h"
#include "shell/game/game_ui.h"
#include "shell/game/game.h"

class t_silent_player final : public t_sound_player {
public:
    void play(const QString&, bool) override {}
    void stop() override {}
    bool is_playing() const override { return false; }
};

// Every question is cancelled; a race that ends stops.
class t_headless_ui final : public t_game_ui {
public:
    void message_box(const QString&) override {}
    bool ask_yes_no(const QString&) override { return false; }
    QString input_box(const QString&, const QString&, const QString& fallback) override { return fallback; }
    bool input_query(const QString&, const QString&, QString&) override { return false; }
    void show_help(const QString&, const QString&) override {}
    void show_about() override {}
    void show_hi_scores(t_game&) override {}
    int show_load_game(t_game&) override { return -1; }
    void show_level_chooser(t_game&) override {}
    int show_between_races(t_game&) override { return 2; }
};
