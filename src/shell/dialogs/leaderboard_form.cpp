/* leaderboard_form.cpp: the board shown as it comes; every answer found its way through a
   guard, for the dialog may be closed before the server answers. */
#include "shell/dialogs/leaderboard_form.h"

#include "model/race_board.h"

#include "shell/dialogs/row_list.h"
#include "shell/online/leaderboard_client.h"
#include "shell/online/sent_lines.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Shows a leaderboard fetched from a server and lets the player fetch one of its runs to race
// against. The constructor builds the widgets and asks for the board; show_board fills the table
// when the answer comes and keeps it, so that fetch_chosen_run can turn the chosen row into a
// run's id. A fetched run is checked against the board's key before the dialog closes and hands it
// to race_against. The race button's enabled state also serves as the flag that a fetch may start.
QString board_time_words(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString board_gap_words(int seconds, int against)
{
    const int gap = seconds - against;
    // A negative number brings its own sign: 345 against 333 gives "+12 s", 330 gives "-3 s" and
    // 333 gives "0 s".
    return (gap > 0 ? QStringLiteral("+%1 s") : QStringLiteral("%1 s")).arg(gap);
}

t_leaderboard_form::t_leaderboard_form(std::shared_ptr<t_leaderboard_client> client, const QString& course, t_difficulty difficulty,
                                       const QString& token, const QString& title, QWidget* parent)
    : QDialog(parent), client_(std::move(client)), status_(new QLabel(QStringLiteral("Fetching the leaderboard..."), this)),
      table_(new QTableWidget(this)), own_(new QLabel(this)), race_(new QPushButton(QStringLiteral("&Race against it"), this))
{
    setWindowTitle(QStringLiteral("Marlo.exe - Leaderboard: %1, %2").arg(title, QLatin1String(difficulty_name(difficulty))));
    // Compared as a string with the key race_board_of makes for a fetched run, so both must be
    // spelt alike, or every run would be refused.
    board_key_ = course.toStdString() + "/" + difficulty_word(difficulty);
    // What the server says, names and reasons alike, is shown as it is written, never as markup.
    status_->setTextFormat(Qt::PlainText);
    own_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    make_row_list(*table_, {QStringLiteral("Place"), QStringLiteral("Name"), QStringLiteral("Time"), QStringLiteral("Gap")});
    table_->horizontalHeaderItem(3)->setToolTip(QStringLiteral("Behind (+) or ahead of (-) your best run here, or the leader's when you have none"));
    race_->setEnabled(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(race_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_);
    layout->addWidget(own_);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(race_, &QPushButton::clicked, this, [this] { fetch_chosen_run(); });
    // A double click does not pass through the button, so fetch_chosen_run itself tests whether
    // the button is enabled.
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { fetch_chosen_run(); });
    resize(460, 520);

    // The pointer turns null when the dialog is destroyed, so an answer that comes later is
    // dropped instead of reaching a dead object.
    QPointer<t_leaderboard_form> self(this);
    client_->fetch_board(course, difficulty, token, [self](const t_board_answer& board) {
        if (self)
            self->show_board(board);
    });
}

void t_leaderboard_form::show_board(const t_board_answer& board)
{
    board_ = board;
    // On a fault the table stays empty and the race button disabled; only the reason is shown.
    if (!board.fault.isEmpty()) {
        status_->setText(board.fault);
        return;
    }
    status_->setText(board.count == 0 ? QStringLiteral("No one has a run on this board yet.")
                                      : QStringLiteral("%1 sailor%2 on this board, each at their best run.")
                                            .arg(board.count)
                                            .arg(board.count == 1 ? "" : "s"));
    const std::optional<int> own_seconds = board.own ? board.own->seconds : std::nullopt;
    // Gaps are measured from the player's own time, else from the first run listed. With an own
    // time of 345 a leader at 333 reads "-12 s"; with none, the leader reads "0 s" and a run of
    // 345 "+12 s".
    const int against = own_seconds.value_or(board.runs.empty() ? 0 : board.runs.front().seconds);
    table_->setRowCount(static_cast<int>(board.runs.size()));
    for (std::size_t i = 0; i < board.runs.size(); ++i) {
        const t_board_line& run = board.runs[i];
        set_row(*table_, static_cast<int>(i),
                {ordinal(run.rank), run.name, board_time_words(run.seconds), board_gap_words(run.seconds, against)});
    }
    // Gives fetch_chosen_run a current row at once, so the button works before the player has
    // picked anything.
    if (!board.runs.empty())
        table_->selectRow(0);
    race_->setEnabled(!board.runs.empty());
    if (!board.own) {
        own_->setText(QStringLiteral("You have no run on this board."));
        return;
    }
    QString own = QStringLiteral("You: %1 of %2").arg(ordinal(board.own->rank)).arg(board.count);
    // With an own time present, "against" is that time, so it serves here as the player's own
    // result. The player's entry may also come without seconds, and then only the place is told.
    if (own_seconds && !board.runs.empty())
        own += QStringLiteral(" in %1 (%2 on the leader)")
                   .arg(board_time_words(against), board_gap_words(against, board.runs.front().seconds));
    own_->setText(own);
}

void t_leaderboard_form::fetch_chosen_run()
{
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(board_.runs.size()) || !race_->isEnabled())
        return;
    // Disabled before the request goes out, so that a second click or double click cannot start
    // another fetch. The two failures below enable it again.
    race_->setEnabled(false);
    status_->setText(QStringLiteral("Fetching the run of %1...").arg(board_.runs[static_cast<std::size_t>(row)].name));
    QPointer<t_leaderboard_form> self(this);
    client_->fetch_run(board_.runs[static_cast<std::size_t>(row)].id, [self](const t_run_answer& run) {
        if (!self)
            return;
        if (!run.record) {
            self->status_->setText(run.fault);
            self->race_->setEnabled(true);
            return;
        }
        // The server's word for it is not enough: the run must be a race of this board.
        if (const t_race_board sailed = race_board_of(run.record->start); sailed.key != self->board_key_) {
            self->status_->setText(QStringLiteral("This run is not of this board: it was sailed on %1.")
                                       .arg(QString::fromStdString(sailed.title)));
            self->race_->setEnabled(true);
            return;
        }
        // Copied out before the dialog closes, since closing may lead to its destruction and the
        // call after it must not read from the dialog.
        const std::function<void(const t_race_record&)> race = self->race_against;
        self->accept();
        if (race)
            race(*run.record);
    });
}
