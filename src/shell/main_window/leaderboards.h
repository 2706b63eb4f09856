/* leaderboards.h: the game on the leaderboards: the races sent as they finish, the player's
   choice of server and name, and the board of the course just sailed. */
#pragma once

#include "model/race_record.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class t_leaderboard_client;
class t_race_sender;
struct t_game;

// A board as the game asks for it: its course ("12", "own-<key>" or "daily-YYYY-MM-DD"), the
// difficulty, and the course's title as the game shows it.
struct t_board_choice {
    QString course;
    t_difficulty difficulty = easy;
    QString title;
};
// The board of the course the game is at, and of the course a race was sailed on, as the
// server works them out.
t_board_choice board_of_game(const t_game& game);
t_board_choice board_of_race(const t_game& game, const t_race_start& start);

class t_leaderboards {
public:
    explicit t_leaderboards(t_game& game);
    ~t_leaderboards();

    // Online or not as the settings (and a server given for this run) say; once on, the races
    // kept from before are sent.
    void restart();
    bool on() const { return sender_ != nullptr; }
    // A race as it is kept: a finished Racing Simulation race goes to the boards when online.
    void race_recorded(const t_race_record& record);

    // Mode > Online...
    void choose(QWidget* parent);
    // Mode > Leaderboards... and the button after a race: the board of the course and
    // difficulty sailed last, in a window that does not hold up the game.
    void show_board(QWidget* parent, const std::function<void(const t_race_record&)>& race_against);

private:
    void tell(const QString& line);

    std::optional<t_board_choice> last_sailed_;
    t_game& game_;
    std::shared_ptr<t_leaderboard_client> client_; // shared with the boards shown
    std::unique_ptr<t_race_sender> sender_;
    QString token_;
    bool token_told_ = false;
};
