/* replay_file_test.cpp: a race's record written as a replay file and read back, and every kind
   of file that is not one refused with why. */
#include "model/replay.h"
#include <QFile>
#include "records/replay_file.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A record with something of every kind the file holds, at the ends of its ranges.
t_race_record varied_record()
{
    t_race_record r;
    r.recorded_at = 1'717'171'717'171;
    t_race_start& s = r.start;
    s.game_mode = racing_simulation;
    s.difficulty = hard;
    s.level = 70;
    s.water = {65535, 1};
    s.score = std::numeric_limits<std::int32_t>::min();
    s.boats_left = most_boats;
    s.next_boat_score = std::numeric_limits<std::int32_t>::max();
    s.last_round_time = -5;
    s.time_allowed = -89;
    s.before_reset = {0xFFFFFFFFU, most_draws_before_start};
    s.conditions_seed = 86'399'999;
    s.rivals = most_rivals;
    s.skill = t_skill::expert;
    s.demo = true;
    r.draws_before_first_tick = 3;
    // Ticks at the usual pace, one late, one early, a long pause, and times below zero.
    r.tick_times = {-1'000, -750, -500, 10'000'000'000, 10'000'000'250, 10'000'000'240, 10'000'000'900};
    // Changes on the first and last ticks, typed numbers far outside the buttons' limits.
    r.helm = {{0, {45, 30, 330, false}},
              {1, {std::numeric_limits<std::int32_t>::min(), 30, 330, true}},
              {2, {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), -1, true}},
              {6, {5, 15, 0, false}}};
    r.marks = {{t_race_mark_kind::water, 0, {1735, 900}},
               {t_race_mark_kind::clock_second, 0, {}},
               {t_race_mark_kind::cannon, 0, {}},
               {t_race_mark_kind::pause, 3, {}},
               {t_race_mark_kind::resume, 3, {}},
               {t_race_mark_kind::stop, 7, {}}};
    r.start_digest = 0x0123456789ABCDEFULL;
    r.final_digest = ~0ULL;
    r.summary = {t_race_end_kind::stopped, -89, -89, 0, 25, 24};
    return r;
}

// Gaps between changes and marks too long for their byte, and a course of the player's own.
t_race_record long_own_course_record()
{
    t_race_record r;
    r.start.course.own_record = {9, 1, 50, 10, 0, 1, 1, 1, 1}; // one buoy, rounded once from the start to the finish
    r.start.course.own_title = "Round the ⛵ and home";
    r.start.water = {800, 400};
    r.tick_times.assign(100, 0);
    for (std::size_t i = 0; i < r.tick_times.size(); ++i)
        r.tick_times[i] = 1'000'000 + static_cast<std::int64_t>(i) * 250;
    r.helm = {{14, {20, 20, 90, false}}, {15, {20, 20, 91, false}}, {31, {20, 21, 91, false}}, {99, {20, 21, 91, true}}};
    r.marks = {{t_race_mark_kind::clock_second, 30, {}}, {t_race_mark_kind::clock_second, 61, {}},
               {t_race_mark_kind::clock_second, 92, {}}, {t_race_mark_kind::stop, 100, {}}};
    r.summary.end = t_race_end_kind::finished;
    return r;
}

TEST(ReplayFile, a_record_reads_back_as_written_and_writes_the_same_bytes_again)
{
    t_race_record nothing_sailed;
    nothing_sailed.start.water = {1, 1};
    for (const t_race_record& record : {varied_record(), long_own_course_record(), nothing_sailed}) {
        const QByteArray bytes = replay_bytes(record);
        const t_replay_read read = read_replay_bytes(bytes);
        ASSERT_TRUE(read.record) << read.fault.toStdString();
        EXPECT_EQ(*read.record, record);
        EXPECT_EQ(replay_bytes(*read.record), bytes);
    }
}

TEST(ReplayFile, a_ten_minute_race_with_a_busy_helm_takes_well_under_20_KB)
{
    t_race_record r;
    const int ticks = 10 * 60 * 4;
    std::int64_t now = 1'000'000'000;
    for (int i = 0; i < ticks; ++i) {
        now += 249 + i % 3; // the timer's jitter
        r.tick_times.push_back(now);
        // The helm moved at every tick: a tiller step and now and then the sails.
        r.helm.push_back({i, {45 + i % 5, 30 - i % 3, (330 + i) % 360, i % 400 < 200}});
        if (i % 4 == 3)
            r.marks.push_back({t_race_mark_kind::clock_second, i + 1, {}});
    }
    EXPECT_LT(replay_bytes(r).size(), 20 * 1024);
}

// The bytes with one changed at index and the checksum made to fit again.
QByteArray with_byte(QByteArray bytes, qsizetype index, char value)
{
    bytes[index] = value;
    const std::uint32_t sum = replay_checksum(QByteArrayView(bytes).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<char>(sum >> (8 * i));
    return bytes;
}

TEST(ReplayFile, a_file_that_is_no_sound_replay_is_refused_with_why)
{
    const QByteArray good = replay_bytes(varied_record());
    ASSERT_TRUE(read_replay_bytes(good).record);
    // After the header (10 bytes), the time recorded (8) and the rules (2): the course's kind,
    // its sum (4), the level, the mode, the difficulty.
    constexpr qsizetype course_kind = 20, level = 25, difficulty = 27;
    QByteArray flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    QByteArray newer = good;
    newer[4] = 3;
    QByteArray older = good;
    older[4] = 0;
    QByteArray ticks_beyond_the_file = good;
    struct {
        const char* name;
        QByteArray bytes;
        const char* fault;
    } cases[] = {
        {"empty", QByteArray(), "it is not a replay"},
        {"another file", QByteArray("BMGH\x01\x00\x00\x00", 8), "it is not a replay"},
        {"the magic alone", QByteArray("BMRP"), "it is cut short"},
        {"cut in the header", good.first(8), "it is cut short"},
        {"cut in the body", good.first(good.size() / 2), "it is cut short"},
        {"without its last byte", good.first(good.size() - 1), "it is cut short"},
        {"a byte more", good + QByteArray(1, '\0'), "it has bytes after its end"},
        {"a byte changed", flipped, "it is damaged: its checksum does not match"},
        {"a newer version", newer, "it was made by a newer version of the game"},
        {"version 0", older, "it is of a version the game does not know"},
        {"huge", QByteArray(largest_replay_file + 1, 'B'), "it is far larger than any replay"},
        {"a fourth difficulty", with_byte(good, difficulty, 3), "its difficulty is 3, which no race can have"},
        {"level 71", with_byte(good, level, 71), "its level is 71, which no race can have"},
        {"a course of no kind", with_byte(good, course_kind, 2), "its course is of no kind the game knows"},
    };
    for (const auto& c : cases) {
        const t_replay_read read = read_replay_bytes(c.bytes);
        EXPECT_FALSE(read.record) << c.name;
        EXPECT_EQ(read.fault.toStdString(), c.fault) << c.name;
    }
}

TEST(ReplayFile, a_file_of_the_first_version_reads_as_sailed_under_the_first_rules_and_is_not_sailed_again)
{
    QFile file(QStringLiteral(BRENMARL_CORPUS_DIR) + "replay_file/racing_rivals_finished_rules_1.replay");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const t_replay_read read = read_replay_bytes(file.readAll());
    ASSERT_TRUE(read.record) << read.fault.toStdString();
    EXPECT_EQ(read.record->rules, 1);
    EXPECT_EQ(replay_fault(*read.record, t_course_image{}), "sailed under rules 1; this game sails " + std::to_string(rules_version));
    // Written again, it keeps the rules it was sailed under.
    EXPECT_EQ(read_replay_bytes(replay_bytes(*read.record)).record->rules, 1);
}

TEST(ReplayFile, counts_and_courses_that_no_file_could_hold_are_refused)
{
    // The course record of the player's own course, checked as the course image would use it.
    struct {
        std::vector<std::uint8_t> record;
        const char* fault;
    } courses[] = {
        {{9, 1, 50, 10, 0, 1, 1, 1, 1}, ""},
        {{10, 1, 50, 10, 0, 1, 1, 1, 1}, "record is not as long as it says"},
        {{6, 0, 1, 1, 1, 1}, "record has no buoys"},
        {{8, 1, 50, 10, 0, 1, 0, 1}, "record has no course of gates"},
        {{9, 1, 50, 10, 0, 1, 1, 1, 2}, "record has a gate at a buoy it does not have"},
    };
    for (const auto& c : courses)
        EXPECT_EQ(own_course_fault(c.record).toStdString(), c.fault) << int(c.record[0]);

    t_race_record own = long_own_course_record();
    own.start.course.own_record[8] = 2; // the finish at a buoy the course does not have
    EXPECT_EQ(read_replay_bytes(replay_bytes(own)).fault.toStdString(), "its course record has a gate at a buoy it does not have");

    // A count of ticks past what the rest of the file could hold: the end of the body holds
    // the ticks' count right after the summary, found here by writing a record without ticks.
    t_race_record none = varied_record();
    none.tick_times.clear();
    none.helm.clear();
    none.marks.clear();
    QByteArray bytes = replay_bytes(none);
    const qsizetype tick_count = bytes.size() - 4 - 3; // then the helm's count and the marks'
    bytes = with_byte(bytes, tick_count, 100);
    EXPECT_EQ(read_replay_bytes(bytes).fault.toStdString(), "it holds more ticks than any race");
}

} // namespace
