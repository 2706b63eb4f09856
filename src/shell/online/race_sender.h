/* race_sender.h: every finished race on its way to the leaderboards: kept on disc first, then
   sent one at a time, oldest first, and sent again while the server is away, across restarts. */
#pragma once

#include "shell/online/leaderboard_client.h"
#include "shell/online/unsent_races.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class t_race_sender : public QObject {
    Q_OBJECT
public:
    static constexpr int default_retry_ms = 60'000;
    using t_tell = std::function<void(const QString&)>;

    // The queue in player_dir, sent through client (which must outlive the sender's requests:
    // an answer that comes after the sender is gone is ignored). Each outcome is one line to tell.
    t_race_sender(const QString& player_dir, t_leaderboard_client& client, const QString& token, t_tell tell,
                  int retry_ms = default_retry_ms, QObject* parent = nullptr);

    // The name the races go under. Without one, races are kept and none is sent.
    void set_name(const QString& name) { name_ = name; }
    QString name() const { return name_; }

    // The race kept in the queue, then sent when nothing else is on its way.
    void send_finished_race(const QByteArray& bytes);
    // Sends what the queue kept: at the game's start, and once the player has changed a name
    // the server refused (sending stops at such a refusal).
    void send_kept();

    bool sending() const { return on_its_way_.has_value(); }
    const t_unsent_races& unsent() const { return unsent_; }

private:
    void send_next();
    void answered(const t_unsent_race& race, const std::optional<t_race_start>& start, const t_send_answer& answer);
    void done_with(const t_unsent_race& race);
    bool passed(const t_unsent_race& race) const;

    t_unsent_races unsent_;
    t_leaderboard_client& client_;
    QString token_;
    QString name_;
    t_tell tell_;
    QTimer retry_;
    std::optional<t_unsent_race> on_its_way_;
    std::shared_ptr<QLockFile> claim_; // held while the race on its way is sent
    // Races that could not be removed from the folder once done with: not sent again this run.
    std::vector<t_unsent_race> passed_;
    bool away_told_ = false;
    bool held_for_name_ = false;
};
