/* hi_scores_form.h: the hi-scores or best times of the current mode, difficulty and course. */
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;
struct t_game;

class THiScoresForm : public QDialog {
    Q_OBJECT
public:
    THiScoresForm(t_game& game, QWidget* parent);

    QListWidget* HiScoresListBox;
    QPushButton* OKBitBtn;
    QPushButton* ClearButton;

    void clear_list();

private:
    void FormShow();
    void fill_list();
    void add_row(const QString& text);

    t_game& game_;
    int row_height_ = 0;
};
