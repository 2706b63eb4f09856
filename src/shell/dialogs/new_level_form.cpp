/* new_level_form.cpp: captions by mode and outcome; "Next Level..." accepts, anything else stops. */
#include "shell/dialogs/new_level_form.h"

#include "model/replay.h"
#include "records/ghosts.h"
#include "shell/game/own_courses.h"
#include "platform/colours.h"
#include "platform/widget_style.h"
#include "shell/windows/debrief_window.h"
#include "shell/game/game.h"
#include "view/info_panel.h"
#include "view/rivals_view.h"

#include <QLabel>
#include <QPushButton>

// Tells the player how a race ended and offers what can follow: going on, stopping, a debrief or
// the leaderboard. FormShow writes the captions and settles which of the two main buttons are
// used; show_order, offer_debrief and offer_board then each add their part below and make the
// dialog taller. They build on the height and button positions left by the step before, so the
// constructor must call them in this order. The caller learns the choice from the dialog being
// accepted or rejected.
TNewLevelForm::TNewLevelForm(t_game& game, QWidget* parent, std::function<void(QWidget* over)> show_board)
    : QDialog(parent), CommentLabel(new QLabel(this)), LevelLabel(new QLabel(this)),
      StopButton(new QPushButton(this)), NextButton(new QPushButton(this)), OrderLabel(new QLabel(this)),
      DebriefButton(new QPushButton(this)), BoardButton(new QPushButton(this)), game_(game)
{
    setFixedSize(288, 89);
    setFont(pixel_font(QStringLiteral("Arial"), 12));
    CommentLabel->setGeometry(4, 2, 277, 15);
    CommentLabel->setAlignment(Qt::AlignCenter);
    LevelLabel->setGeometry(4, 10, 277, 47);
    LevelLabel->setAlignment(Qt::AlignCenter);
    LevelLabel->setFont(pixel_font(QStringLiteral("Arial"), 16, true));
    set_colour(LevelLabel, QPalette::WindowText, colour::navy);
    StopButton->setGeometry(4, 62, 133, 25);
    set_colour(StopButton, QPalette::ButtonText, colour::red);
    NextButton->setGeometry(148, 62, 137, 25);
    set_colour(NextButton, QPalette::ButtonText, colour::teal);
    NextButton->setDefault(true);
    connect(StopButton, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects too
    connect(NextButton, &QPushButton::clicked, this, &QDialog::accept);
    // Hidden outright, or Qt would show these along with the dialog even when they have nothing to
    // offer. The later steps show the ones that are wanted.
    OrderLabel->hide();
    DebriefButton->hide();
    BoardButton->hide();
    FormShow();
    show_order();
    offer_debrief();
    offer_board(std::move(show_board));
}

void TNewLevelForm::offer_board(std::function<void(QWidget* over)> show_board)
{
    // Offered only for a completed simulation race with online play switched on, and not for a
    // demo.
    const bool sent = game_.settings.online.on && game_.race.game_mode == racing_simulation && !game_.play.demo
                      && game_.play.race_result == t_race_result::completed;
    if (!show_board || !sent)
        return;
    BoardButton->setText(QStringLiteral("&Leaderboard..."));
    BoardButton->setAutoDefault(false);
    // Beside the debrief, or where it would stand.
    if (!DebriefButton->isHidden()) {
        // In the dialog's width of 288 the debrief moves to x = 20 and the leaderboard goes to
        // 148, two buttons of 120 with 8 between them.
        DebriefButton->move(width() / 2 - 124, DebriefButton->y());
        BoardButton->setGeometry(width() / 2 + 4, DebriefButton->y(), 120, 25);
    } else {
        BoardButton->setGeometry(width() / 2 - 60, height() - 2, 120, 25);
        setFixedSize(width(), height() + 27);
    }
    BoardButton->show();
    // The function is captured by value, because the parameter is gone by the time the button is
    // clicked.
    connect(BoardButton, &QPushButton::clicked, this, [this, show_board] { show_board(this); });
}

void TNewLevelForm::offer_debrief()
{
    if (game_.race_samples.empty())
        return;
    // Below the rest, so the dialog reads as before and the default button stays where it was.
    DebriefButton->setText(QStringLiteral("&Debrief..."));
    // Enter goes on as it always did, even with the focus here.
    DebriefButton->setAutoDefault(false);
    // In a dialog 89 high the main buttons end at 87, which is where this one starts. It ends at
    // 112, and the new height of 116 leaves 4 below it.
    DebriefButton->setGeometry(width() / 2 - 60, height() - 2, 120, 25);
    setFixedSize(width(), height() + 27);
    DebriefButton->show();
    connect(DebriefButton, &QPushButton::clicked, this, [this] { open_debrief(); });
}

void TNewLevelForm::open_debrief()
{
    // The autopilot sails the same race headless to set against: in the same wind where the race
    // was recorded, else on the same course, difficulty and water.
    const std::optional<t_race_record> record = game_.shell ? game_.shell->race_so_far() : std::nullopt;
    // Without a shell there is no record, and a record with a fault cannot be sailed again; both
    // cases fall back to the autopilot on the race's own course.
    t_compared_track autopilot = record && replay_fault(*record, game_.courses).empty()
                                     ? t_compared_track{QStringLiteral("the autopilot"), autopilot_samples_in_the_wind_of(*record, game_.courses)}
                                     : autopilot_track(game_.race, race_course_image(game_));
    std::vector<t_compared_track> others = {std::move(autopilot)};
    // And the best run, unless this race has just become it.
    const t_ghost_track* best = game_.race.game_mode == racing_simulation ? race_best_run(game_, game_.race.difficulty) : nullptr;
    // Told apart by time alone: a best run of 333 seconds is left out when this race also took
    // 333.
    if (best && best->time != game_.race.clock_seconds)
        if (std::optional<t_compared_track> run = best_run_track(best, game_.race))
            others.push_back(std::move(*run));
    auto* window = new t_debrief_window(game_.race, game_.race_samples, std::move(others), this);
    // The window is a child of this dialog and would otherwise live as long as it does, one more
    // for each press of the button.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void TNewLevelForm::show_order()
{
    if (game_.fleet.empty())
        return;
    // Below the outcome, the buttons moved down to make room; the player may copy the order.
    OrderLabel->setText(race_finishing_order(game_));
    OrderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    OrderLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // One row for each rival and one for the player's boat.
    const int rows = static_cast<int>(game_.fleet.rivals.size()) + 1;
    // With three rivals and a line spacing of 15 this is 64, so the buttons go from 62 down to 126
    // and the dialog becomes 153 high.
    const int height = rows * OrderLabel->fontMetrics().lineSpacing() + 4;
    OrderLabel->setGeometry(4, 58, 277, height);
    OrderLabel->show();
    for (QPushButton* button : {StopButton, NextButton})
        button->move(button->x(), button->y() + height);
    // Counted from the bare height of 89, not from the present one, so this must run before the
    // debrief and leaderboard buttons add their room.
    setFixedSize(width(), 89 + height);
}

void TNewLevelForm::FormShow()
{
    const bool arcade = game_.race.game_mode == arcade_game;
    const QString level = QString::number(game_.race.current_level);
    // The player's own course is named by its title.
    const QString own = game_.own_course ? race_course_title(game_) : QString();
    // Any result other than out_of_race is worded as a completed race.
    if (game_.play.race_result == t_race_result::out_of_race) {
        setWindowTitle(QStringLiteral("Marlo.exe - Out of Race"));
        // The Arcade caption names the level to come: out of the race on level 4 reads "Going to
        // Level 5", while a success names level 4 itself.
        LevelLabel->setText(arcade            ? QStringLiteral("Going to Level %1").arg(game_.race.current_level + 1)
                            : own.isEmpty()   ? QStringLiteral("Did not finish Course ") + level
                                              : QStringLiteral("Did not finish ") + own);
    } else {
        setWindowTitle(QStringLiteral("Marlo.exe - Race Completed"));
        LevelLabel->setText(arcade            ? QStringLiteral("Success at Level %1!").arg(level)
                            : own.isEmpty()   ? QStringLiteral("Course Number %1- Well Sailed!").arg(level)
                                              : own + QStringLiteral(" - Well Sailed!"));
    }
    if (arcade) {
        StopButton->setText(QStringLiteral("Stop Play"));
        NextButton->setText(QStringLiteral("Next Level..."));
        game_.info_panel->set_score();
    } else {
        // Outside Arcade this is the only main button. It is still wired to reject, so
        // "Continue..." ends the dialog as rejected, not accepted.
        StopButton->setText(QStringLiteral("Continue..."));
        // Centred at x = 78: half of 288 less half of 133, rounded down.
        StopButton->move(width() / 2 - StopButton->width() / 2, StopButton->y());
        NextButton->hide();
        NextButton->setEnabled(false);
        // Takes the default over from the hidden and disabled NextButton, so that Enter still
        // closes the dialog.
        StopButton->setDefault(true);
    }
}

QString race_finishing_order(const t_game& game)
{
    // The name passed is the one the player's own boat goes by in the list; in a demo the
    // autopilot sails that boat, so it is not called "You".
    return finishing_order(standings(game.fleet, game.race), game.play.demo ? QStringLiteral("The demo") : QStringLiteral("You"));
}
