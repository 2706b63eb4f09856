/* game_form.h: the Load Game dialog: the saved games by name, one to pick. */
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
struct t_game;

class TGameForm : public QDialog {
    Q_OBJECT
public:
    TGameForm(t_game& game, QWidget* parent);

    // The slot of the game picked, -1 until one is.
    int chosen_slot() const { return chosen_slot_; }

    QListWidget* GamesListBox;
    QPushButton* OKBitBtn;
    QPushButton* BitBtn1;

protected:
    // Enter on a picked row loads it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void GamesListBoxClick();
    void load_row(int row);

    t_game& game_;
    int chosen_slot_ = -1;
};
