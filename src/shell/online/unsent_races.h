/* unsent_races.h: the finished races not yet on the leaderboards, kept in the player's folder
   until the server has taken or refused each, so that none is lost to a closed game or a server
   that is away. */
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

inline const QString unsent_races_folder_name = QStringLiteral("unsent");

// A race in the queue, known by its file's name: "<sequence>-<SHA-256 of its bytes>.replay",
// the sequence (ten digits) keeping the order of adding.
struct t_unsent_race {
    QString name;
    bool operator==(const t_unsent_race&) const = default;
};

struct t_unsent_read {
    std::optional<QByteArray> bytes;
    QString fault; // why there are none; empty when the race is gone (another copy sent it)
};

class t_unsent_races {
public:
    // The queue in player_dir (ending in the path separator), under "unsent/".
    explicit t_unsent_races(const QString& player_dir);

    struct t_added {
        t_unsent_race race;
        bool is_new = true; // false: the same bytes were already queued, as race
        QString fault;      // why it is kept only in memory, for this run of the game
    };
    // Queues the bytes, on disc where the folder can be written; the same bytes again are the
    // entry they already have.
    t_added add(const QByteArray& bytes);

    // Oldest first: the races kept on disc, whoever added them, and those kept in memory.
    std::vector<t_unsent_race> list() const;
    std::optional<t_unsent_race> oldest() const;

    t_unsent_read read(const t_unsent_race& race) const;
    // False when a file of the race is still there.
    bool remove(const t_unsent_race& race);

    // The race claimed by this copy of the game for as long as the claim is kept, so that two
    // copies on one folder never send it both: nothing when another copy holds it. A race kept
    // only in memory is this copy's own.
    std::optional<std::shared_ptr<QLockFile>> claim(const t_unsent_race& race) const;

    QString folder() const { return folder_; }

private:
    QString folder_;
    // The races that could not be written, with their names as they would have had on disc.
    std::vector<std::pair<t_unsent_race, QByteArray>> in_memory_;
};
