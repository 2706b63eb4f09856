/* race_sender.cpp: one request at a time; an entry leaves the queue only once the server has
   placed it or will never take it. */
#include "shell/online/race_sender.h"

#include "records/replay_file.h"
#include "shell/online/sent_lines.h"

#include <QPointer>
#include <algorithm>
#include <utility>

t_race_sender::t_race_sender(const QString& player_dir, t_leaderboard_client& client, const QString& token, t_tell tell,
                             int retry_ms, QObject* parent)
    : QObject(parent), unsent_(player_dir), client_(client), token_(token), tell_(std::move(tell))
{
    retry_.setSingleShot(true);
    retry_.setInterval(retry_ms);
    connect(&retry_, &QTimer::timeout, this, &t_race_sender::send_next);
}

void t_race_sender::send_finished_race(const QByteArray& bytes)
{
    const t_unsent_races::t_added added = unsent_.add(bytes);
    if (!added.fault.isEmpty())
        tell_(QStringLiteral("The race is kept for sending only until the game closes: %1").arg(added.fault));
    // A race just finished is a good moment to try a server that was away.
    retry_.stop();
    send_next();
}

void t_race_sender::send_kept()
{
    held_for_name_ = false;
    retry_.stop();
    send_next();
}

bool t_race_sender::passed(const t_unsent_race& race) const
{
    return std::find(passed_.begin(), passed_.end(), race) != passed_.end();
}

void t_race_sender::done_with(const t_unsent_race& race)
{
    if (!unsent_.remove(race))
        passed_.push_back(race);
}

void t_race_sender::send_next()
{
    if (on_its_way_ || held_for_name_ || name_.isEmpty())
        return;
    for (const t_unsent_race& race : unsent_.list()) {
        if (passed(race))
            continue;
        std::optional<std::shared_ptr<QLockFile>> claim = unsent_.claim(race);
        if (!claim)
            continue; // another copy of the game on this folder is sending it
        const t_unsent_read read = unsent_.read(race);
        if (!read.bytes) {
            if (!read.fault.isEmpty())
                tell_(QStringLiteral("Not sent: a kept race could not be read: %1").arg(read.fault));
            done_with(race);
            continue;
        }
        // Its course's words from its own start, so that a race kept from an earlier game is
        // told as well as one just sailed.
        const t_replay_read replay = read_replay_bytes(*read.bytes);
        const std::optional<t_race_start> start = replay.record ? std::optional(replay.record->start) : std::nullopt;
        on_its_way_ = race;
        claim_ = std::move(*claim);
        QPointer<t_race_sender> sender(this);
        client_.send_race(*read.bytes, name_, token_, [sender, race, start](const t_send_answer& answer) {
            if (sender)
                sender->answered(race, start, answer);
        });
        return;
    }
}

void t_race_sender::answered(const t_unsent_race& race, const std::optional<t_race_start>& start, const t_send_answer& answer)
{
    on_its_way_.reset();
    // Released once the race has left the queue or stays in it: after this function.
    const std::shared_ptr<QLockFile> claim = std::exchange(claim_, nullptr);
    switch (answer.kind) {
    case t_send_kind::ranked:
    case t_send_kind::refused_race:
        away_told_ = false;
        done_with(race);
        tell_(answer.kind == t_send_kind::ranked ? sent_line(answer, start) : not_sent_line(answer));
        send_next();
        return;
    case t_send_kind::refused_player:
        // Every race would meet the same refusal until the name or token changes.
        away_told_ = false;
        held_for_name_ = true;
        tell_(not_sent_line(answer));
        return;
    case t_send_kind::busy:
    case t_send_kind::away:
        if (!away_told_)
            tell_(not_sent_line(answer));
        away_told_ = true;
        retry_.start();
        return;
    }
}
