/* online_form.h: Mode > Online...: whether the Racing Simulation's races go to the leaderboards,
   to which server, and the name they are raced under. */
#pragma once

#include "shell/game/game.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

// Why the name cannot stand on a board, in a line; empty when it can.
QString board_name_fault(const QString& name);

class t_online_form : public QDialog {
    Q_OBJECT
public:
    t_online_form(const t_settings::t_online& online, QWidget* parent);

    // The choice, once the dialog is accepted; the server given for this run only is kept.
    t_settings::t_online chosen() const;
    void done(int result) override;

private:
    t_settings::t_online online_;
    QCheckBox* send_;
    QLineEdit* server_;
    QLineEdit* name_;
    QLabel* fault_;
};
