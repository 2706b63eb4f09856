/* ghosts_file_test.cpp: "ghosts.dat" written and read back, and what a damaged one still gives. */
#include "records/ghosts.h"

#include "support/form_fixture.h"

#include <QDir>
#include <functional>

namespace {

// Tracks are built in memory, written to bytes, damaged in known ways and read back. A table has a
// place for each difficulty and course, and an empty track means none is stored. The reader
// reports no error: what it cannot accept is left out, so the tests compare the surviving tracks
// and count them to catch strays. Later tests check that tracks without a matching best time are
// dropped, and that the whole game starts with a damaged file.
t_ghost_track straight_track(std::int32_t time, int points, QSize water = {800, 400})
{
    t_ghost_track track{time, water, {}};
    // The remainders run up to and including the width and height, as a point on the far edge
    // still counts as on the water. At 800 by 400, x goes from 0 to 800 and then starts again.
    for (int i = 0; i < points; ++i)
        track.points.emplace_back(i % (water.width() + 1), (i * 3) % (water.height() + 1));
    return track;
}

// Courses are numbered from 1 and stored from 0, so course 70 is at index 69. Returns a reference,
// so tests can fill the place as well as read it.
t_ghost_track& slot(t_ghost_tracks& tracks, int difficulty, int course)
{
    return tracks[static_cast<std::size_t>(difficulty)][static_cast<std::size_t>(course - 1)];
}

int track_count(const t_ghost_tracks& tracks)
{
    int n = 0;
    for (const auto& difficulty : tracks)
        for (const auto& track : difficulty)
            n += !track.empty();
    // The test for a filled place adds 1 or 0.
    return n;
}

// The CRC of a track whose bytes run from start to just before its own two.
void seal(QByteArray& bytes, qsizetype start, qsizetype end)
{
    // The sum leaves out its own two bytes at end, and is stored low byte first.
    const quint16 sum = qChecksum(QByteArrayView(bytes).sliced(start, end - start));
    bytes[end] = static_cast<char>(sum & 0xFF);
    bytes[end + 1] = static_cast<char>(sum >> 8);
}

TEST(GhostsFile, every_track_reads_back_as_written_from_the_shortest_to_the_longest)
{
    t_ghost_tracks tracks{};
    slot(tracks, 0, 1) = straight_track(1, 1);
    slot(tracks, 1, 35) = {3, {1, 1}, {{0, 0}, {1, 1}, {1, 0}, {0, 1}, {1, 1}}}; // corners, and time + 2 points
    // 65535 is the largest size an unsigned 16-bit field can hold.
    slot(tracks, 2, 70) = straight_track(longest_race_seconds, most_track_points, {65535, 65535});
    const QByteArray bytes = ghosts_bytes(tracks);
    // Four letters, then the version and the number of tracks, two bytes each with the low byte
    // first: version 1, three tracks.
    EXPECT_TRUE(bytes.startsWith(QByteArrayView("BMGH\x01\x00\x03\x00", 8)));
    EXPECT_EQ(read_ghosts_bytes(bytes), tracks);
    // Writing what was read must give the same bytes, so the order of tracks is fixed too.
    EXPECT_EQ(ghosts_bytes(read_ghosts_bytes(bytes)), bytes);
    EXPECT_EQ(read_ghosts_bytes(ghosts_bytes({})), t_ghost_tracks{});
}

TEST(GhostsFile, a_file_made_to_the_layout_by_another_writer_reads)
{
    // A stored file catches a mistake that writer and reader share, which a round trip would miss.
    QFile file(QStringLiteral(BRENMARL_CORPUS_DIR) + "ghosts/two_tracks.dat");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    t_ghost_tracks tracks = read_ghosts_bytes(file.readAll());
    EXPECT_EQ(track_count(tracks), 2);
    EXPECT_EQ(slot(tracks, 0, 1).time, 12);
    EXPECT_EQ(slot(tracks, 0, 1).water, QSize(815, 500));
    // Index 13 is the 14th point, the most a time of 12 allows at time + 2. at() throws if there
    // are fewer.
    EXPECT_EQ(slot(tracks, 0, 1).points.at(13), QPoint(165, 296));
    EXPECT_EQ(slot(tracks, 2, 70).points.size(), 5u);
}

TEST(GhostsFile, a_damaged_file_gives_only_its_sound_tracks_and_never_fails)
{
    t_ghost_tracks tracks{};
    slot(tracks, 0, 5) = straight_track(20, 22);
    slot(tracks, 2, 9) = straight_track(30, 31);
    const QByteArray good = ghosts_bytes(tracks);
    const qsizetype first = 8;                     // where the first track starts
    // A track is 10 bytes of fields, 4 for each point and 2 of CRC, so the second starts at 8 + 10
    // + 88 + 2 = 108.
    const qsizetype second = first + 10 + 22 * 4 + 2; // and the second
    const t_ghost_track a = slot(tracks, 0, 5), b = slot(tracks, 2, 9);

    // A field of the first track set to a value, its CRC made right again: only the check
    // of that field can refuse it.
    auto first_field = [&](qsizetype offset, int value) {
        // Captures by copy, because the returned function runs after offset and value are gone.
        return [=](QByteArray& bytes) {
            bytes[first + offset] = static_cast<char>(value & 0xFF);
            // Difficulty and course, at offsets 0 and 1, take one byte each; the fields from
            // offset 2 on take two.
            if (offset >= 2)
                bytes[first + offset + 1] = static_cast<char>(value >> 8);
            // The first track's CRC fills the two bytes just before the second track.
            seal(bytes, first, second - 2);
        };
    };
    // A bad field loses only its own track, as the count still tells where the next one starts. A
    // bad count loses both, since the second can no longer be found. In the file header, 211 is
    // one more than 3 difficulties of 70 courses, and nothing is read. A time of 19 allows 21
    // points and the track has 22. A height of 10 leaves points outside, as y reaches 63.
    struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        bool keeps_a, keeps_b;
    } cases[] = {
        {"untouched", [](QByteArray&) {}, true, true},
        {"empty", [](QByteArray& s) { s.clear(); }, false, false},
        {"cut in the file's header", [](QByteArray& s) { s.truncate(6); }, false, false},
        {"another kind of file", [](QByteArray& s) { s[0] = 'X'; }, false, false},
        {"a later version", [](QByteArray& s) { s[4] = 2; }, false, false},
        {"more tracks than courses", [](QByteArray& s) { s[6] = static_cast<char>(211 & 0xFF); s[7] = 0; }, false, false},
        {"a huge count", [](QByteArray& s) { s[6] = s[7] = static_cast<char>(0xFF); }, false, false},
        {"cut in the first track", [&](QByteArray& s) { s.truncate(first + 40); }, false, false},
        {"cut in the second track", [&](QByteArray& s) { s.truncate(second + 50); }, true, false},
        {"cut before the second's CRC", [&](QByteArray& s) { s.chop(1); }, true, false},
        {"a point of the first changed", [&](QByteArray& s) { s[first + 20] = s[first + 20] ^ 0x40; }, false, true},
        {"the first's CRC changed", [&](QByteArray& s) { s[second - 1] = s[second - 1] ^ 1; }, false, true},
        {"the first's count grown", [&](QByteArray& s) { s[first + 8] = 23; }, false, false},
        {"the first's count past the largest", [&](QByteArray& s) { s[first + 8] = s[first + 9] = char(0xFF); }, false, false},
        {"a count of no points", first_field(8, 0), false, false},
        {"no difficulty of the game", first_field(0, 3), false, true},
        {"course 0", first_field(1, 0), false, true},
        {"course 71", first_field(1, 71), false, true},
        {"a time of 0", first_field(2, 0), false, true},
        {"a time past the limit", first_field(2, longest_race_seconds + 1), false, true},
        {"more points than seconds", first_field(2, 19), false, true},
        {"no water", first_field(4, 0), false, true},
        {"a point off the water", first_field(6, 10), false, true},
        {"the second for the first's course",
         [&](QByteArray& s) {
             // Relabels the second track as difficulty 0, course 5, which the first already holds.
             // The CRC is made right again, so the repeat is the sole reason to refuse it, and the
             // earlier track stays.
             s[second] = 0;
             s[second + 1] = 5;
             seal(s, second, s.size() - 2);
         },
         true, false},
        {"one track fewer than it says", [](QByteArray& s) { s[6] = 3; }, true, true},
        {"bytes after the last track", [](QByteArray& s) { s.append("junk"); }, true, true},
        {"larger than any file of tracks", [](QByteArray& s) { s.append(QByteArray(7'000'000, '\0')); }, false, false},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        t_ghost_tracks read = read_ghosts_bytes(bytes);
        EXPECT_EQ(slot(read, 0, 5) == a, c.keeps_a) << c.name;
        EXPECT_EQ(slot(read, 2, 9) == b, c.keeps_b) << c.name;
        // Also catches a track that turned up in some other place.
        EXPECT_EQ(track_count(read), int(c.keeps_a) + int(c.keeps_b)) << c.name;
    }
}

TEST(GhostsFile, only_the_tracks_of_the_best_times_in_the_table_are_kept)
{
    t_best_times times{};
    // Fills the whole table with defaults first, so the lists not touched below hold times that
    // differ from 200.
    reset_best_times(times, 0, difficulties - 1, 1, courses);
    // The indexes are difficulty, course less one, and place, with 0 the best.
    times[1][3][0].value = 200; // course 4, Medium
    times[1][3][1].value = 250;
    t_ghost_tracks tracks{};
    slot(tracks, 1, 4) = straight_track(200, 10);
    slot(tracks, 1, 5) = straight_track(200, 10); // another course's time
    slot(tracks, 0, 4) = straight_track(200, 10); // another difficulty's
    t_ghost_tracks second_best{};
    // Kept in a table of its own, as a place holds one track. 250 is in the list, but second, so
    // this run must go.
    slot(second_best, 1, 4) = straight_track(250, 10);
    keep_tracks_of_best_times(tracks, times);
    keep_tracks_of_best_times(second_best, times);
    EXPECT_EQ(track_count(tracks), 1);
    EXPECT_FALSE(slot(tracks, 1, 4).empty());
    EXPECT_EQ(track_count(second_best), 0);
}

using GhostsOnDisc = form_fixture;

TEST_F(GhostsOnDisc, a_damaged_or_oversized_file_at_start_means_no_ghosts_and_no_message)
{
    // The first file has a right start and an impossible count; the second is too large. The
    // length of 13 is given because the text holds a zero byte.
    for (const QByteArray& bytes : {QByteArray("BMGH\x01\x00\xff\xff junk", 13), QByteArray(7'000'000, 'B')}) {
        write_file(ghosts_file_name, bytes);
        start_game();
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(track_count(game().records.ghosts), 0);
        quit_game();
        // Quitting must not write an empty table over a file that could not be read.
        EXPECT_EQ(read_file(ghosts_file_name), bytes) << "left as it was";
    }
    // No file at all must give the same result as a damaged one.
    QDir(dir.path()).remove(ghosts_file_name);
    start_game();
    EXPECT_EQ(track_count(game().records.ghosts), 0);
}

} // namespace
