/* hi_scores_form.cpp: one list of records, sized to its rows, and "Clear All" for it alone. */
#include "shell/dialogs/hi_scores_form.h"

#include "platform/widget_style.h"
#include "records/hi_scores.h"
#include "shell/game/game.h"
#include "shell/game/records_kept.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>

namespace {
// Shows one list of records, the hi-scores in Arcade or the best times otherwise, for the
// difficulty of the game's present race. FormShow works out the row height and the dialog's size
// and then has fill_list add the rows, so the fonts must be set before it runs. Clearing changes
// the game's records and fills the same list again. Nothing is cached but the row height: mode,
// difficulty and records are read from the game each time.
constexpr int list_width = 377;
// Picked by index_of(difficulty), so the order here must follow that index.
const char* const difficulty_texts[] = {"Easy Difficulty", "Medium Difficulty", "Hard Difficulty"};
}

THiScoresForm::THiScoresForm(t_game& game, QWidget* parent)
    : QDialog(parent), HiScoresListBox(new QListWidget(this)), OKBitBtn(new QPushButton(QStringLiteral("OK"), this)),
      ClearButton(new QPushButton(QStringLiteral("Clear All"), this)), game_(game)
{
    setFont(dialog_font());
    HiScoresListBox->setFont(pixel_font(QStringLiteral("Courier New"), 12));
    HiScoresListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no scroll bars, a row that did not fit would be out of sight; FormShow therefore sizes
    // the list for all its rows.
    HiScoresListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ClearButton->setFont(pixel_font(QStringLiteral("Arial"), 12));
    OKBitBtn->setDefault(true);
    connect(OKBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ClearButton, &QPushButton::clicked, this, [this] { clear_list(); });
    FormShow();
}

void THiScoresForm::FormShow()
{
    const QString difficulty = QLatin1String(difficulty_texts[index_of(game_.race.difficulty)]);
    const bool arcade = game_.race.game_mode == arcade_game;
    const int rows = arcade ? hi_score_count : best_time_count;
    // Rows as high as the dialog font's "X" and four pixels more.
    row_height_ = QFontMetrics(font()).height() + 4;
    // If a row is 17 pixels high, ten rows make a list of 178 and a dialog of 219. The buttons
    // then stand at 190, 12 below the list and 4 above the bottom edge.
    const int list_height = rows * row_height_ + 8;
    const int button_height = 25;
    const int client_height = list_height + button_height + 16;
    setFixedSize(list_width, client_height);
    HiScoresListBox->setGeometry(0, 0, list_width, list_height);
    fill_list();
    setWindowTitle(arcade ? QStringLiteral("Marlo.exe - Hi-Scores at ") + difficulty
                          : QStringLiteral("Marlo.exe - Best Times (for this course) at ") + difficulty);
    OKBitBtn->setGeometry(4, client_height - button_height - 4, 75, button_height);
    ClearButton->setGeometry(84, client_height - button_height - 4, 75, button_height);
}

void THiScoresForm::fill_list()
{
    HiScoresListBox->clear();
    const std::size_t difficulty = index_of(game_.race.difficulty);
    // Ranks count from 1 and indexes from 0. Where race_best_times gives no list, the box stays
    // empty.
    if (game_.race.game_mode == arcade_game) {
        const auto& list = game_.records.hi_scores[difficulty];
        for (std::size_t i = 0; i < list.size(); ++i)
            add_row(hi_score_row(static_cast<int>(i) + 1, list[i]));
    } else if (const t_best_time_list* list = race_best_times(game_, game_.race.difficulty)) {
        for (std::size_t i = 0; i < list->size(); ++i)
            add_row(best_time_row(static_cast<int>(i) + 1, (*list)[i]));
    }
}

// Every row, also those of a list filled again, keeps the height the dialog was sized for.
void THiScoresForm::add_row(const QString& text)
{
    // Given the list as its parent, the item adds itself and belongs to the list, which deletes it
    // on clear().
    auto* row = new QListWidgetItem(text, HiScoresListBox);
    row->setSizeHint(QSize(list_width, row_height_));
}

void THiScoresForm::clear_list()
{
    // Cleared on disc at once, and a course's times with the ghost of its best run.
    const int difficulty = static_cast<int>(index_of(game_.race.difficulty));
    // The nullopt stands where a new entry would be, and so asks for the list to be emptied.
    if (game_.race.game_mode == arcade_game)
        change_hi_scores(game_, {difficulty, std::nullopt});
    else
        change_race_best_times(game_, {difficulty, game_.race.current_level, std::nullopt, {}});
    fill_list();
}
