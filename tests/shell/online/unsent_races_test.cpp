/* unsent_races_test.cpp: the queue of races not yet sent, as a later start of the game finds it. */
#include "records/replay_file.h"
#include "shell/online/unsent_races.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads the races in the queue's order. One that cannot be read stands as "(unread)", so a failure
// changes the list compared and does not merely shorten it.
std::vector<QByteArray> bytes_listed(const t_unsent_races& queue)
{
    std::vector<QByteArray> all;
    for (const t_unsent_race& race : queue.list())
        all.push_back(queue.read(race).bytes.value_or("(unread)"));
    return all;
}

// The file is closed as it goes out of scope, so the bytes are in place on return. A failed ASSERT
// leaves this function only, and the calling test goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A replay of its own for each letter.
QByteArray race(char letter)
{
    t_race_record record;
    // The letter becomes the time of recording, the one field that differs, and that is enough to
    // give other bytes and another digest.
    record.recorded_at = letter;
    return replay_bytes(record);
}

// SHA-256 as 64 hex digits, the form in which a race's digest stands in its file name.
QString digest(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST(UnsentRaces, keeps_races_in_the_order_added_across_a_restart_and_the_same_race_once)
{
    QTemporaryDir dir;
    // The slash at the end is needed: the paths below are made by joining "unsent/..." straight on
    // to it.
    const QString player_dir = dir.path() + QLatin1Char('/');
    {
        // This queue is gone at the closing brace, so what the restarted one lists can only have
        // come from the disk.
        t_unsent_races queue(player_dir);
        EXPECT_TRUE(queue.list().empty());
        // Added in the order the digests would not sort them in.
        const auto first = queue.add(race('b'));
        const auto second = queue.add(race('a'));
        EXPECT_TRUE(first.is_new && second.is_new);
        EXPECT_TRUE(first.fault.isEmpty()) << first.fault.toStdString();
        EXPECT_TRUE(first.race.name.contains(digest(race('b'))));
    }
    // Another program's files, and ours gone wrong, are not races of the queue.
    write(player_dir + "unsent/notes.txt", "not a race");
    write(player_dir + "unsent/0000000000-abc.replay", "short digest");
    // A folder under a name of the right form, ten digits and 64 hex digits, so the name alone
    // cannot make it a race.
    ASSERT_TRUE(QDir().mkpath(player_dir + "unsent/0000000000-" + QString(64, QLatin1Char('e')) + ".replay"));

    t_unsent_races restarted(player_dir);
    EXPECT_EQ(bytes_listed(restarted), (std::vector<QByteArray>{race('b'), race('a')}));
    const auto again = restarted.add(race('b'));
    EXPECT_FALSE(again.is_new);
    // Adding a race again gives back the entry already there, which keeps its place at the front.
    EXPECT_EQ(again.race, restarted.oldest());
    EXPECT_EQ(restarted.list().size(), 2U);

    EXPECT_TRUE(restarted.remove(*restarted.oldest()));
    restarted.add(race('c'));
    // A third queue reads the folder afresh, so both the removal and the late addition must have
    // reached the disk.
    EXPECT_EQ(bytes_listed(t_unsent_races(player_dir)), (std::vector<QByteArray>{race('a'), race('c')}));
    EXPECT_TRUE(QFile::exists(player_dir + "unsent/notes.txt"));
}

TEST(UnsentRaces, a_race_that_cannot_be_written_is_kept_in_memory_in_its_place)
{
    QTemporaryDir dir;
    const QString player_dir = dir.path() + QLatin1Char('/');
    // A plain file under the folder's name keeps the folder from being made, whatever rights the
    // test runs with.
    write(player_dir + "unsent", "a file where the folder should be");
    t_unsent_races queue(player_dir);
    const auto added = queue.add(race('a'));
    // The fault tells the player's side that nothing was written, yet the race is queued, found as
    // a duplicate and removed like any other.
    EXPECT_FALSE(added.fault.isEmpty());
    queue.add(race('b'));
    EXPECT_FALSE(queue.add(race('a')).is_new);
    EXPECT_EQ(bytes_listed(queue), (std::vector<QByteArray>{race('a'), race('b')}));
    EXPECT_TRUE(queue.remove(added.race));
    EXPECT_EQ(bytes_listed(queue), (std::vector<QByteArray>{race('b')}));
    // What was held in memory belongs to that one queue, so a new one finds nothing.
    EXPECT_TRUE(t_unsent_races(player_dir).list().empty());
}

TEST(UnsentRaces, only_a_replay_the_game_kept_there_is_read_never_through_a_link)
{
    QTemporaryDir dir, elsewhere;
    const QString player_dir = dir.path() + QLatin1Char('/');
    const QString folder = player_dir + "unsent/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray secret = "root:x:0:0:root:/root:/bin/bash\n";
    const QString outside = elsewhere.filePath(QStringLiteral("passwd"));
    write(outside, secret);
    const QByteArray not_a_replay = "not a race at all";
    // Each name has the right form, so the refusal must come from what lies behind it. The link's
    // target matches its digest, so a check of the digest alone would let it through. The second
    // is a true replay under another's digest, and the third has the right digest but is no
    // replay.
    struct {
        const char* what;
        QString name;
        std::function<void(const QString&)> put;
        QString fault;
    } cases[] = {
        {"a link to a file outside, named by its bytes", "0000000001-" + digest(secret) + ".replay",
         [&](const QString& path) { ASSERT_TRUE(QFile::link(outside, path)); }, "it is a link"},
        {"bytes that are not those of its name", "0000000002-" + digest(race('x')) + ".replay",
         [&](const QString& path) { write(path, race('y')); }, "its bytes are not the race its name was made from"},
        {"bytes of its name that are no replay", "0000000003-" + digest(not_a_replay) + ".replay",
         [&](const QString& path) { write(path, not_a_replay); }, "it is not a replay: it is not a replay"},
    };
    for (const auto& c : cases)
        c.put(folder + c.name);
    const t_unsent_races queue(player_dir);
    for (const auto& c : cases) {
        // The race is made from its name and not taken from list(), so read() must refuse by
        // itself.
        const t_unsent_read read = queue.read({c.name});
        EXPECT_FALSE(read.bytes) << c.what;
        EXPECT_EQ(read.fault.toStdString(), c.fault.toStdString()) << c.what;
    }
}
