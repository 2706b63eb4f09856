/* own_course_times_test.cpp: the records of the player's own courses, kept by each course's
   content in "mytimes.dat", and what a damaged file still gives. */
#include "records/own_course_times.h"

#include "model/race.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds tables of times and runs keyed by a course's content, and checks how results are applied,
// written and read back. A result goes in through apply, which places the time in its difficulty's
// list and keeps the run if the time is the best. own_times_bytes and read_own_times_bytes then
// carry the table to bytes and back, the reader also returning a description of any damage. Unlike
// the ghosts reader, it can go on to the next course after a damaged one.
t_ghost_track track_of(std::int32_t time)
{
    t_ghost_track track{time, {800, 400}, {}};
    for (int i = 0; i < time + 2; ++i)
        track.points.emplace_back(10 + i, 390 - i);
    return track;
}

// Two courses: one with a best time and its run at Medium, one with a list cleared to the defaults
// but for a second place.
t_own_course_times two_courses()
{
    // Order matters here: 95 comes first and takes the best place, then 120 goes in below it and
    // its run must be passed over.
    t_own_course_times table;
    apply(table, {"00000000000000aa", {1, 0, t_hi_score{QStringLiteral("Åsa"), 95}, track_of(95)}});
    apply(table, {"00000000000000aa", {1, 0, t_hi_score{QStringLiteral("Bo"), 120}, track_of(120)}});
    apply(table, {"00000000000000bb", {2, 0, t_hi_score{QStringLiteral("Cy"), 300}, track_of(300)}});
    return table;
}

TEST(OwnCourseTimes, a_new_best_time_brings_its_run_and_a_lower_place_leaves_the_run_as_it_was)
{
    const t_own_course_times table = two_courses();
    const t_course_times& a = table.at("00000000000000aa");
    EXPECT_EQ(a.lists[index_of(medium)][0], (t_hi_score{QStringLiteral("Åsa"), 95}));
    EXPECT_EQ(a.lists[index_of(medium)][1], (t_hi_score{QStringLiteral("Bo"), 120}));
    EXPECT_EQ(a.tracks[index_of(medium)], track_of(95));
    EXPECT_TRUE(a.tracks[index_of(easy)].empty());
    EXPECT_EQ(a.lists[index_of(easy)], t_course_times{}.lists[index_of(easy)]) << "other difficulties keep the defaults";

    t_own_course_times cleared = table;
    // A result with no time clears the list and the run of that difficulty. This course had
    // records at Medium alone, so it ends equal to a new one, and the other course is untouched.
    apply(cleared, {"00000000000000aa", {1, 0, std::nullopt, {}}});
    EXPECT_EQ(cleared.at("00000000000000aa"), t_course_times{});
    EXPECT_EQ(cleared.at("00000000000000bb"), table.at("00000000000000bb"));
}

TEST(OwnCourseTimes, are_read_back_as_written_and_a_course_left_at_its_defaults_takes_no_room)
{
    t_own_course_times table = two_courses();
    // Looking up a missing key adds an entry with default values.
    table["00000000000000cc"]; // chosen, never finished
    const QByteArray bytes = own_times_bytes(table);
    const t_own_times_read read = read_own_times_bytes(bytes);
    EXPECT_TRUE(read.damage.empty());
    // The entry was not written, so it is taken out of the expected table before the comparison.
    table.erase("00000000000000cc");
    EXPECT_EQ(read.table, table);
    EXPECT_TRUE(read_own_times_bytes({}).table.empty()) << "no file: no records, nothing damaged";
    EXPECT_TRUE(read_own_times_bytes({}).damage.empty());
}

TEST(OwnCourseTimes, a_damaged_file_keeps_the_sound_courses_before_and_after_the_damage)
{
    const QByteArray good = own_times_bytes(two_courses());
    // Finds where the second course starts. A table with that course alone, less the 8-byte file
    // header, gives the length of its record, and this is taken off the end of the full file. It
    // relies on "bb" being written after "aa".
    const qsizetype second_course = good.size() - (own_times_bytes({{"00000000000000bb", two_courses().at("00000000000000bb")}}).size() - 8);
    // Damage to the first course still leaves the second, and a cut in the second leaves the
    // first. A header that is cut short, of another version or of another kind gives nothing.
    // Extra bytes at the end cost no course but are reported as damage.
    struct {
        const char* name;
        std::function<QByteArray()> bytes;
        std::vector<std::string> kept;
    } cases[] = {
        {"a byte of the first course's times changed",
         [&] { QByteArray b = good; b[8 + 1 + 16 + 3] = 'X'; return b; }, {"00000000000000bb"}},
        {"a byte of the last course's track changed",
         [&] { QByteArray b = good; b[good.size() - 10] ^= 0x40; return b; }, {"00000000000000aa"}},
        {"cut inside the second course", [&] { return good.left(second_course + 20); }, {"00000000000000aa"}},
        {"cut inside the header", [&] { return good.left(5); }, {}},
        {"another version", [&] { QByteArray b = good; b[4] = 2; return b; }, {}},
        {"not a file of records", [&] { return QByteArray("Joe Bloggs\r\n59940\r\n"); }, {}},
        {"more after the last course", [&] { return good + "tail"; }, {"00000000000000aa", "00000000000000bb"}},
    };
    for (const auto& c : cases) {
        const t_own_times_read read = read_own_times_bytes(c.bytes());
        EXPECT_FALSE(read.damage.empty()) << c.name;
        std::vector<std::string> kept;
        for (const auto& [key, times] : read.table) {
            kept.push_back(key);
            // A course that is kept must be whole, not partly filled from damaged bytes.
            EXPECT_EQ(times, two_courses().at(key)) << c.name;
        }
        EXPECT_EQ(kept, c.kept) << c.name;
    }
}

TEST(OwnCourseTimes, a_run_that_is_not_of_the_best_time_is_not_kept)
{
    t_own_course_times table;
    // Filled directly, not through apply, so that time and run can disagree: 80 against 81.
    t_course_times& times = table["00000000000000aa"];
    times.lists[index_of(easy)][0] = {QStringLiteral("Di"), 80};
    times.tracks[index_of(easy)] = track_of(81); // a second off: not the run of this time
    const t_own_times_read read = read_own_times_bytes(own_times_bytes(table));
    ASSERT_EQ(read.table.size(), 1u);
    // The mismatch costs the run alone; the time of 80 stays in its list.
    EXPECT_TRUE(read.table.at("00000000000000aa").tracks[index_of(easy)].empty());
    EXPECT_EQ(read.table.at("00000000000000aa").lists[index_of(easy)][0].value, 80);
}

} // namespace
