/* levels_form.h: the level chooser that opens a new game. */
#pragma once

#include "shell/game/own_courses.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
struct t_game;

class TLevelsForm : public QDialog {
    Q_OBJECT
public:
    TLevelsForm(t_game& game, QWidget* parent);

    QLabel* LevelsLabel;
    QListWidget* LevelsListBox;

private:
    void FormShow();
    void LevelsListBoxClick();

    t_game& game_;
    int shipped_rows_ = 0;
    // Below the shipped courses, the player's own that the autopilot finishes.
    std::vector<t_offered_course> own_;
};
