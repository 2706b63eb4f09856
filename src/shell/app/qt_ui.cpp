/* qt_ui.cpp: message boxes, input boxes, help and the game's dialogs. */
#include "shell/app/qt_ui.h"

#include "platform/help_window.h"
#include "platform/screen_fit.h"
#include "shell/dialogs/about_form.h"
#include "shell/dialogs/game_form.h"
#include "shell/dialogs/hi_scores_form.h"
#include "shell/dialogs/levels_form.h"
#include "shell/dialogs/name_box.h"
#include "shell/dialogs/new_level_form.h"
#include "shell/files/saved_game_flow.h"

#include <QApplication>
#include <QMessageBox>

// Puts the game's questions to the player as dialogs over the parent window, waits for each, and
// turns its outcome into the plain value the game expects. The help window differs: it is made at
// first use, kept, and shown without waiting. The parent is held by a QPointer, so before
// set_parent, or once that window is gone, dialogs simply have none.
t_qt_ui::t_qt_ui(QString program_dir) : program_dir_(std::move(program_dir)) {}

// Defined here because the header only declares t_help_window, and the unique_ptr needs the whole
// type to delete it.
t_qt_ui::~t_qt_ui() = default;

void t_qt_ui::message_box(const QString& text)
{
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), text);
}

bool t_qt_ui::ask_yes_no(const QString& text)
{
    // No is the default button, and any outcome but Yes counts as no.
    return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

QString t_qt_ui::input_box(const QString& caption, const QString& prompt, const QString& fallback)
{
    QString value = fallback;
    return input_query(caption, prompt, value) ? value : fallback;
}

bool t_qt_ui::input_query(const QString& caption, const QString& prompt, QString& value)
{
    t_name_box box(parent_, caption, prompt, value);
    if (box.exec() != QDialog::Accepted)
        return false;
    // Written only after acceptance: a cancelled box leaves the caller's text as it was, on which
    // input_box relies.
    value = box.textValue();
    return true;
}

void t_qt_ui::show_help(const QString& file, const QString& topic)
{
    if (!help_)
        help_ = std::make_unique<t_help_window>();
    if (!help_->open(file, topic)) {
        message_box(QStringLiteral("Unable to open the help file %1").arg(file));
        return;
    }
    // Only a hidden window is fitted, so one already open keeps its place and size.
    if (!help_->isVisible())
        fit_on_screen(*help_);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void t_qt_ui::show_about()
{
    TAboutForm about(program_dir_, parent_);
    about.exec();
}

void t_qt_ui::show_hi_scores(t_game& game)
{
    THiScoresForm form(game, parent_);
    form.exec();
}

int t_qt_ui::show_load_game(t_game& game)
{
    TGameForm form(game, parent_);
    // -1 tells the game that no slot was chosen.
    return form.exec() == QDialog::Accepted ? form.chosen_slot() : -1;
}

void t_qt_ui::show_level_chooser(t_game& game)
{
    TLevelsForm form(game, parent_);
    form.exec();
}

int t_qt_ui::show_between_races(t_game& game)
{
    TNewLevelForm form(game, parent_, show_leaderboard);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}
