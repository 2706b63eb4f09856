/* levels_form.h: the level chooser that opens a new game. */
#pragma once

#include <QDialog>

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
};
