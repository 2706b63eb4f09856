/* leaderboards.cpp: the sender and the client made from the settings, and the lines they tell. */
#include "shell/main_window/leaderboards.h"

#include "records/replay_file.h"
#include "shell/dialogs/leaderboard_form.h"
#include "shell/dialogs/online_form.h"
#include "shell/game/game.h"
#include "shell/game/race_board.h"
#include "shell/game/settings.h"
#include "shell/online/leaderboard_client.h"
#include "shell/online/online_token.h"
#include "shell/online/race_sender.h"
#include "view/instr_panel.h"

namespace {
// Makes a client and a sender when the settings allow online play, and drops both when they do
// not. A recorded race comes in through race_recorded(), which notes its board and hands a
// finished race to the sender; show_board() later opens the noted board through the client. The
// sender holds the client by reference, so the client has to outlive it.
constexpr int online_line = 4;
}

namespace {
t_board_choice choice_of(const t_race_board& board, t_difficulty difficulty)
{
    return {QString::fromStdString(board.course), difficulty, QString::fromStdString(board.title)};
}
} // namespace

t_board_choice board_of_game(const t_game& game)
{
    return choice_of(race_board_of_game(game), game.race.difficulty);
}

t_board_choice board_of_race(const t_game& game, const t_race_start& start)
{
    return choice_of(race_board_of(start, daily_of_game(game)), start.difficulty);
}

t_leaderboards::t_leaderboards(t_game& game) : game_(game) {}

t_leaderboards::~t_leaderboards() = default;

void t_leaderboards::tell(const QString& line)
{
    // Without an instrument panel the line is dropped, not kept for later.
    if (game_.instr_panel)
        game_.instr_panel->set_message(line, online_line);
}

void t_leaderboards::restart()
{
    sender_.reset(); // before the client its requests go through
    client_.reset();
    const t_settings::t_online& online = game_.settings.online;
    // Returning here leaves both pointers null, which is how on() and show_board() know that the
    // game is offline.
    if (!online.on || !server_address_fault(online.server_used()).isEmpty() || !game_.files_kept)
        return;
    // The token is read once and kept over later restarts, so switching online off and on does not
    // read it again.
    if (token_.isEmpty()) {
        const t_online_token token = read_online_token(game_.program_dir);
        token_ = token.token;
        if (token.made_new && !token_told_) {
            token_told_ = true;
            tell(new_online_token_words());
        }
    }
    client_ = std::make_shared<t_leaderboard_client>(online.server_used());
    sender_ = std::make_unique<t_race_sender>(game_.program_dir, *client_, token_, [this](const QString& line) { tell(line); });
    sender_->set_name(online.name);
    sender_->send_kept();
}

void t_leaderboards::race_recorded(const t_race_record& record)
{
    if (record.start.game_mode != racing_simulation)
        return;
    // Noted before the checks below, so a race given up or sailed offline still decides which
    // board show_board() opens.
    last_sailed_ = board_of_race(game_, record.start);
    if (!sender_ || record.summary.end != t_race_end_kind::finished)
        return;
    sender_->send_finished_race(replay_bytes(record));
}

void t_leaderboards::choose(QWidget* parent)
{
    t_online_form form(game_.settings.online, parent);
    if (form.exec() != QDialog::Accepted)
        return;
    // Stored before restart(), which reads the server and name from the settings.
    game_.settings.online = form.chosen();
    write_online(game_);
    restart();
}

void t_leaderboards::show_board(QWidget* parent, const std::function<void(const t_race_record&)>& race_against)
{
    if (!client_) {
        tell(QStringLiteral("The leaderboards are off: turn them on in Mode > Online..."));
        return;
    }
    // The course sailed last, even when a demo has left the game at another since.
    const t_board_choice board = last_sailed_.value_or(board_of_game(game_));
    // The window gets its own share of the client, so a restart() while it is open does not
    // destroy the client under it.
    auto* form = new t_leaderboard_form(client_, board.course, board.difficulty, token_, board.title, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->race_against = race_against;
    form->show();
}
