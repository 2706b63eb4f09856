/* ui.h: the modal questions and windows the game opens, so that tests can answer them. */
#pragma once

#include <QString>

struct t_game;

class t_ui {
public:
    virtual ~t_ui() = default;

    // A message box with the application's title and an OK button.
    virtual void message_box(const QString& text) = 0;
    // A question answered Yes (true) or No, No the default.
    virtual bool ask_yes_no(const QString& text) = 0;
    // The text the player typed, or the default when the box is cancelled.
    virtual QString input_box(const QString& caption, const QString& prompt, const QString& fallback) = 0;
    // False when cancelled; value holds the start text and receives the answer.
    virtual bool input_query(const QString& caption, const QString& prompt, QString& value) = 0;
    // The help file opened at a topic, in a window that stays open beside the game.
    virtual void show_help(const QString& file, const QString& topic) = 0;

    // The game's own modal dialogs.
    virtual void show_about() = 0;
    virtual void show_hi_scores(t_game& game) = 0;
    // The slot of the game the player chose to load, or -1.
    virtual int show_load_game(t_game& game) = 0;
    // Sets the game's current level when the player picks one.
    virtual void show_level_chooser(t_game& game) = 0;
    // 1 for the next level, anything else for stop.
    virtual int show_between_races(t_game& game) = 0;
};
