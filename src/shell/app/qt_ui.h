/* qt_ui.h: the game's questions and dialogs as real windows. */
#pragma once

#include "shell/game/game_ui.h"

#include <QPointer>
#include <functional>
#include <memory>

class QWidget;
class t_help_window;

class t_qt_ui final : public t_game_ui {
public:
    explicit t_qt_ui(QString program_dir);
    ~t_qt_ui() override;

    // The window the dialogs belong to, once it exists.
    void set_parent(QWidget* parent) { parent_ = parent; }

    void message_box(const QString& text) override;
    bool ask_yes_no(const QString& text) override;
    QString input_box(const QString& caption, const QString& prompt, const QString& fallback) override;
    bool input_query(const QString& caption, const QString& prompt, QString& value) override;
    void show_help(const QString& file, const QString& topic) override;
    void show_about() override;
    void show_hi_scores(t_game& game) override;
    int show_load_game(t_game& game) override;
    void show_level_chooser(t_game& game) override;
    int show_between_races(t_game& game) override;
    // The leaderboard of the race just sailed, over the dialog after it.
    std::function<void(QWidget* over)> show_leaderboard;

private:
    QString program_dir_;
    QPointer<QWidget> parent_;
    std::unique_ptr<t_help_window> help_;
};
