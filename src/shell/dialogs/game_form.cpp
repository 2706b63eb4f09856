/* game_form.cpp: OK stays disabled until a game is picked; a double click or Enter loads at once. */
#include "shell/dialogs/game_form.h"

#include "platform/widget_style.h"
#include "records/record_name.h"
#include "shell/game/game.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

namespace {
constexpr int client_width = 388;
constexpr int list_height = 125;
constexpr int row_height = 13;
}

TGameForm::TGameForm(t_game& game, QWidget* parent)
    : QDialog(parent), GamesListBox(new QListWidget(this)), OKBitBtn(new QPushButton(QStringLiteral("OK"), this)),
      BitBtn1(new QPushButton(QStringLiteral("Cancel"), this)), game_(game)
{
    setFixedSize(client_width, 156);
    setFont(dialog_font());
    GamesListBox->setGeometry(0, 0, client_width, list_height);
    GamesListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a long name is cut, as in a plain list
    OKBitBtn->setGeometry(4, 128, 75, 25);
    OKBitBtn->setEnabled(false);
    OKBitBtn->setDefault(true);
    BitBtn1->setGeometry(88, 128, 75, 25);
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
    // A pick by mouse or arrow keys selects a row; the list taking the focus only moves its
    // current row, which picks nothing.
    connect(GamesListBox, &QListWidget::itemSelectionChanged, this, [this] { GamesListBoxClick(); });
    connect(GamesListBox, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { load_row(GamesListBox->row(item)); });
    GamesListBox->installEventFilter(this);
    // The first game picked already, so that Enter loads it.
    if (game_.records.saved_game_count > 0)
        GamesListBox->setCurrentRow(0);
}

void TGameForm::FormShow()
{
    setWindowTitle(QStringLiteral("Marlo.exe - Load Game"));
    for (int slot = 0; slot < game_.records.saved_game_count; ++slot) {
        auto* item = new QListWidgetItem(shown_name(game_.records.saved_games[static_cast<std::size_t>(slot)].name), GamesListBox);
        item->setSizeHint(QSize(client_width, row_height));
    }
}

void TGameForm::GamesListBoxClick()
{
    const int row = GamesListBox->currentRow();
    if (game_.records.saved_game_count < 1 || row < 0 || GamesListBox->selectedItems().isEmpty())
        return;
    OKBitBtn->setEnabled(true);
    chosen_slot_ = row;
}

void TGameForm::load_row(int row)
{
    if (row < 0 || row >= game_.records.saved_game_count)
        return;
    chosen_slot_ = row;
    accept();
}

bool TGameForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GamesListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QListWidgetItem* current = GamesListBox->currentItem();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && current && current->isSelected()) {
            load_row(GamesListBox->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
