/* ui.h: the modal boxes and windows a program opens, so that tests can answer them. */
#pragma once

#include <QString>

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

    // The program's title window.
    virtual void show_about() = 0;
};
