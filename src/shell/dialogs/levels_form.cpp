/* levels_form.cpp: the titles reached, the current one highlighted; a pick sets the level. */
#include "shell/dialogs/levels_form.h"

#include "model/levels.h"
#include "platform/widget_style.h"
#include "shell/game/game.h"

#include <QLabel>
#include <QListWidget>

TLevelsForm::TLevelsForm(t_game& game, QWidget* parent)
    : QDialog(parent), LevelsLabel(new QLabel(this)), LevelsListBox(new QListWidget(this)), game_(game)
{
    setFixedSize(427, 233);
    setFont(dialog_font());
    LevelsLabel->setFont(pixel_font(QStringLiteral("Arial"), 12));
    LevelsLabel->move(4, 6);
    LevelsListBox->setGeometry(0, 233 - 209, 427, 209);
    FormShow();
    // A pick by mouse or keyboard selects a row; the list taking the focus only moves its
    // current row, which must not choose a level by itself. A click, or Enter, on the row
    // already highlighted selects nothing new, and chooses it all the same.
    connect(LevelsListBox, &QListWidget::itemSelectionChanged, this, [this] { LevelsListBoxClick(); });
    connect(LevelsListBox, &QListWidget::itemClicked, this, [this] { LevelsListBoxClick(); });
    connect(LevelsListBox, &QListWidget::itemActivated, this, [this] { LevelsListBoxClick(); });
}

void TLevelsForm::FormShow()
{
    const bool arcade = game_.race.game_mode == arcade_game;
    setWindowTitle(arcade ? QStringLiteral("Marlo.exe - Levels") : QStringLiteral("Marlo.exe - Courses"));
    LevelsLabel->setText(arcade ? QStringLiteral("Select level to start play:")
                                : QStringLiteral("Select course for the next race:"));
    LevelsLabel->adjustSize();
    for (std::int32_t level = first_level; level <= game_.play.level_reached; ++level)
        LevelsListBox->addItem(level_title(level));
    shipped_rows_ = LevelsListBox->count();
    if (!arcade)
        own_ = offered_own_courses(game_);
    int row = game_.race.current_level - 1;
    for (std::size_t i = 0; i < own_.size(); ++i) {
        const QString title = QString::fromStdString(own_[i].plan.title);
        LevelsListBox->addItem(QStringLiteral("%1. %2 - your course")
                                   .arg(own_course_number(own_[i].number))
                                   .arg(title.isEmpty() ? QStringLiteral("(untitled)") : title));
        if (game_.own_course && game_.own_course->number == own_[i].number)
            row = shipped_rows_ + static_cast<int>(i);
    }
    if (row >= 0 && row < LevelsListBox->count())
        LevelsListBox->setCurrentRow(row);
}

void TLevelsForm::LevelsListBoxClick()
{
    if (LevelsListBox->currentRow() < 0)
        return;
    const int row = LevelsListBox->currentRow();
    if (row < shipped_rows_)
        race_shipped_course(game_, row + 1);
    else
        race_own_course(game_, own_[static_cast<std::size_t>(row - shipped_rows_)]);
    accept();
}
