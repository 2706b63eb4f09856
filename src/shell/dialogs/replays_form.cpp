/* replays_form.cpp: a row a replay file, read only as far as its head and summary tell. */
#include "shell/dialogs/replays_form.h"

#include "shell/dialogs/row_list.h"

#include "model/race.h"
#include "platform/plain_file.h"
#include "records/replay_file.h"
#include "shell/windows/replay_window.h"
#include "shell/files/replays_kept.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Lists replays in a table and hands back the one picked. fill() builds rows_ from the last demo
// and the files in the player's folders, then draws one table row for each entry, so a table row
// number is also an index into rows_. The buttons and a double click go through choose_row(),
// which stores the record and the wish to race before accepting. The caller then reads them from
// the closed dialog. A file that cannot be read still gets a row, without a record.
const QStringList columns = {QStringLiteral("Name"),   QStringLiteral("Course"), QStringLiteral("Mode"),
                             QStringLiteral("Difficulty"), QStringLiteral("Date"), QStringLiteral("Result"),
                             QStringLiteral("Time")};

// Gives the record, or nothing with the reason in fault, which fill() shows in the row.
std::optional<t_race_record> record_in(const QString& path, QString& fault)
{
    QFile file(path);
    if (const QString why = open_plain_file(file); !why.isEmpty()) {
        fault = why;
        return std::nullopt;
    }
    // Checked before readAll(), so that an oversized file is never loaded into memory.
    if (file.size() > largest_replay_file) {
        fault = QStringLiteral("far larger than any replay");
        return std::nullopt;
    }
    t_replay_read read = read_replay_bytes(file.readAll());
    fault = read.fault;
    return std::move(read.record);
}

} // namespace

t_replays_form::t_replays_form(const QString& player_dir, std::optional<t_race_record> last_demo, QWidget* parent)
    : QDialog(parent), player_dir_(player_dir), last_demo_(std::move(last_demo)), table_(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Marlo.exe - Replays"));
    make_row_list(*table_, columns);

    auto* watch = new QPushButton(QStringLiteral("&Watch"), this);
    auto* race = new QPushButton(QStringLiteral("&Race against it"), this);
    auto* keep_button = new QPushButton(QStringLiteral("&Keep..."), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    watch->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {watch, race, keep_button, close})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    connect(watch, &QPushButton::clicked, this, [this] { choose_row(table_->currentRow(), false); });
    connect(race, &QPushButton::clicked, this, [this] { choose_row(table_->currentRow(), true); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { choose_row(row, false); });
    connect(keep_button, &QPushButton::clicked, this, [this] {
        const int row = table_->currentRow();
        // The row is -1 when nothing is current, a damaged row has no record, and keep may have
        // been left unset.
        if (keep && row >= 0 && row < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(row)].record) {
            // The record passed is a reference into rows_, which fill() clears, so the refill has
            // to come after this call.
            keep(*rows_[static_cast<std::size_t>(row)].record);
            fill();
        }
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the columns set up by make_row_list(), because set_row() writes as many cells as the
    // table has columns.
    fill();
    resize(760, 420);
}

QStringList t_replays_form::paths() const
{
    QStringList paths;
    // The last demo is the row with an empty path.
    for (const t_row& row : rows_)
        if (!row.path.isEmpty())
            paths << row.path;
    return paths;
}

void t_replays_form::fill()
{
    rows_.clear();
    std::vector<QString> names;
    if (last_demo_) {
        rows_.push_back({QString(), last_demo_});
        names.push_back(QStringLiteral("Last demo (not kept)"));
    }
    const QStringList named = named_replays(player_dir_);
    // Starts with an empty entry for the demo's row, if there is one, so that names, faults and
    // rows_ share the same index.
    std::vector<QString> faults(rows_.size());
    for (const QString& path : named + kept_replays(player_dir_)) {
        QString fault;
        rows_.push_back({path, record_in(path, fault)});
        faults.push_back(fault);
        // Replays from the last races have no name of their own, and their first cell stays blank.
        names.push_back(named.contains(path) ? QFileInfo(path).completeBaseName() : QString());
    }
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::optional<t_race_record>& record = rows_[row].record;
        QStringList cells = {names[row]};
        if (record)
            cells << replay_course_words(record->start) << QLatin1String(mode_name(record->start.game_mode))
                  << QLatin1String(difficulty_name(record->start.difficulty))
                  << QDateTime::fromMSecsSinceEpoch(record->recorded_at).toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                  << replay_result_words(record->summary) << replay_time_words(record->start, record->summary);
        else
            cells << QStringLiteral("Damaged: ") + faults[row];
        // A damaged row brings two cells, the name and the fault; set_row() blanks the other five.
        set_row(*table_, static_cast<int>(row), cells);
    }
    // Gives the buttons a current row from the start.
    if (!rows_.empty())
        table_->selectRow(0);
}

void t_replays_form::choose_row(int row, bool to_race)
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !rows_[static_cast<std::size_t>(row)].record)
        return; // a damaged file is only listed
    // Copied before accept(), which ends the dialog and lets the caller read it.
    chosen_ = rows_[static_cast<std::size_t>(row)].record;
    to_race_ = to_race;
    accept();
}
