/* leaderboard_form.h: the leaderboard of a course at a difficulty: its best runs, the player's
   own place and the gap to each, fetched without holding up the game; any run on it may be
   fetched and raced against. */
#pragma once

#include "model/mode_and_difficulty.h"
#include "model/race_record.h"
#include "shell/online/server_answers.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class t_leaderboard_client;

// "5:33", a board's time.
QString board_time_words(int seconds);
// "+12 s", "-3 s", "0 s": how far a run is behind (+) or ahead of the one it is set against.
QString board_gap_words(int seconds, int against);

class t_leaderboard_form : public QDialog {
    Q_OBJECT
public:
    // The board of course ("12", "own-...", "daily-...") at the difficulty, titled as the game
    // titles the course.
    t_leaderboard_form(std::shared_ptr<t_leaderboard_client> client, const QString& course, t_difficulty difficulty, const QString& token,
                       const QString& title, QWidget* parent);

    // A run fetched to be raced against: the dialog closes first.
    std::function<void(const t_race_record&)> race_against;

    QTableWidget* table() const { return table_; }
    QLabel* status() const { return status_; }

private:
    void show_board(const t_board_answer& board);
    void fetch_chosen_run();

    std::shared_ptr<t_leaderboard_client> client_; // the game may make a new one meanwhile
    std::string board_key_;                         // "12/medium": a run raced must be of it
    t_board_answer board_;
    QLabel* status_;
    QTableWidget* table_;
    QLabel* own_;
    QPushButton* race_;
};
