/* new_level_form.h: the dialog between two races: how the race went, and go on or stop. */
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QString;
struct t_game;
class QPushButton;
struct t_game;

class TNewLevelForm : public QDialog {
    Q_OBJECT
public:
    // With show_board, a finished race sent to the leaderboards offers its board.
    TNewLevelForm(t_game& game, QWidget* parent, std::function<void(QWidget* over)> show_board = {});

    QLabel* CommentLabel;
    QLabel* LevelLabel;
    QPushButton* StopButton;
    QPushButton* NextButton;
    QLabel* OrderLabel; // the fleet's finishing order, when rivals raced
    QPushButton* DebriefButton; // when the race got past the gun
    QPushButton* BoardButton;   // when the race was finished and sent

private:
    void FormShow();
    void show_order();
    void offer_debrief();
    void offer_board(std::function<void(QWidget* over)> show_board);
    void open_debrief();

    t_game& game_;
};

// The fleet's order at the end of the race, the demo's boat named as the demo.
QString race_finishing_order(const t_game& game);
