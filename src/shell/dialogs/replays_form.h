/* replays_form.h: the replays kept, listed at the docks to be watched or kept for good. */
#pragma once

#include "model/race_record.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

class t_replays_form : public QDialog {
    Q_OBJECT
public:
    // Lists the last demo watched, if one is given (it is kept nowhere until the player keeps
    // it), then the named replays of player_dir, then its last races, the newest first.
    t_replays_form(const QString& player_dir, std::optional<t_race_record> last_demo, QWidget* parent);

    // The replay chosen, once the dialog is accepted: to be watched, or raced against.
    const std::optional<t_race_record>& chosen() const { return chosen_; }
    bool chosen_to_race() const { return to_race_; }
    // The files listed, a row each; the last demo's row has no file.
    QStringList paths() const;
    QTableWidget* table() const { return table_; }
    // "Keep...": the name is asked for and the row's replay kept under it.
    std::function<void(const t_race_record&)> keep;
    // Fills the list anew from the folders.
    void fill();

private:
    struct t_row {
        QString path;
        std::optional<t_race_record> record;
    };
    void choose_row(int row, bool to_race);

    QString player_dir_;
    std::optional<t_race_record> last_demo_;
    std::vector<t_row> rows_;
    std::optional<t_race_record> chosen_;
    bool to_race_ = false;
    QTableWidget* table_;
};
