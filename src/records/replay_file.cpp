/* replay_file.cpp: the replay file.

   All numbers little-endian; "v" is a variable-length whole number (7 bits a byte, low first,
   the top bit set on all but the last byte), "z" one of those for a signed number
   (0, -1, 1, -2 ... as 0, 1, 2, 3 ...).
     "BMRP", version (16 bits, 2), length of the body (32 bits)
     the body:
       when recorded (64 bits, ms since 1970), the rules' version (16 bits; a file of
       version 1 has none and was sailed under rules 1), course kind (8 bits: 0 shipped, 1 the player's own)
         shipped: the course file's byte sum (32 bits)
         own: the course record's length n (8 bits) and its n bytes as the course image holds
              them, the title's length (8 bits) and the title in UTF-8
       level (8 bits, 1-70), mode (8 bits, 0 Arcade, 1 Racing), difficulty (8 bits, 0-2),
       flags (8 bits: 1 a demo), water width and height (16 bits each, from 1),
       score (32 bits), boats (8 bits, 0-6), next boat's score (32 bits),
       time of the last gate passed (64 bits), time allowed before the start (32 bits),
       the generator before the reset: seed (32 bits), draws (v);
       the conditions' seed (32 bits), draws before the first tick (v),
       rivals (8 bits, 0-5), their skill (8 bits, 0-2),
       digests of the start and of the end (64 bits each),
       how it ended: end (8 bits: 0 unfinished, 1 finished, 2 out of the race, 3 stopped),
         clock (32 bits), time allowed (32 bits), score (32 bits), gates passed (8 bits),
         legs (8 bits)
       ticks: count (v), then the first tick's time (z), then for each further tick its time
         less the time before less 250 (z)
       helm: count (v), each: one byte, bits 0-2 the boom, jib and course changed, bit 3 the
         spinnaker set, bits 4-7 the ticks since the change before less 1 (from tick -1),
         15 meaning that number follows (v); then each changed value less its value before
         (z; all three start at 0)
       marks: count (v), each: one byte, bits 0-2 the kind (clock second, written by version 1
         only, cannon, pause, resume, stop, water), bits 3-7 the ticks since the mark before (from tick 0), 31 meaning that
         number follows (v); a water mark then its width and height (16 bits each)
     a CRC-32 (IEEE 802.3) of all the bytes before it (32 bits).
   A ten-minute race takes some 3 to 6 KB: a byte for most ticks, two for most changes of the
   helm. */
#include "records/replay_file.h"

#include "model/course_file.h"
#include "model/game_tick.h"
#include "model/levels.h"

#include <QSize>
#include <array>
#include <limits>

namespace {

constexpr char magic[4] = {'B', 'M', 'R', 'P'};
constexpr std::uint16_t version = 2;
// Before it the rules had no version of their own.
constexpr std::uint16_t unversioned = 1;
constexpr qsizetype header_size = 10;
constexpr qsizetype checksum_size = 4;
constexpr int helm_gap_escape = 15;
constexpr int mark_gap_escape = 31;
constexpr int largest_u16 = 0xFFFF;
// Times beyond any clock, so that sums of them cannot overflow.
constexpr std::int64_t largest_time = std::int64_t{1} << 60;

} // namespace

std::uint32_t replay_checksum(QByteArrayView bytes)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

namespace {

std::uint64_t zigzag(std::int64_t v)
{
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v)
{
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

class t_writer {
public:
    void u8(int v) { bytes.append(static_cast<char>(v & 0xFF)); }
    void u16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<int>(v >> (8 * i)));
    }
    void u64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            u8(static_cast<int>(v >> (8 * i)));
    }
    void v(std::uint64_t value)
    {
        while (value >= 0x80) {
            u8(static_cast<int>(value | 0x80));
            value >>= 7;
        }
        u8(static_cast<int>(value));
    }
    void z(std::int64_t value) { v(zigzag(value)); }
    QByteArray bytes;
};

// Every read is checked against what is left; the first fault stops the reading.
class t_reader {
public:
    explicit t_reader(QByteArrayView bytes) : bytes_(bytes) {}
    bool failed() const { return !fault.isEmpty(); }
    qsizetype left() const { return bytes_.size() - pos_; }
    void fail(const QString& why)
    {
        if (fault.isEmpty())
            fault = why;
    }
    std::uint64_t take(int n)
    {
        if (failed() || left() < n) {
            fail(QStringLiteral("it is cut short"));
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < n; ++i)
            value |= std::uint64_t{static_cast<std::uint8_t>(bytes_[pos_++])} << (8 * i);
        return value;
    }
    int u8() { return static_cast<int>(take(1)); }
    int u16() { return static_cast<int>(take(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(take(4)); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::uint64_t u64() { return take(8); }
    std::uint64_t v()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint64_t byte = take(1);
            if (failed())
                return 0;
            if (shift == 63 && byte > 1)
                break;
            value |= (byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return value;
        }
        fail(QStringLiteral("it holds a number too long for any race"));
        return 0;
    }
    std::int64_t z() { return unzigzag(v()); }
    // A value that must lie within the range; else the fault names it, and what comes back
    // is held within it, so that nothing worked out from it afterwards can overflow.
    std::int64_t within(std::int64_t value, std::int64_t low, std::int64_t high, const char* what)
    {
        if (!failed() && (value < low || value > high))
            fail(QStringLiteral("its %1 is %2, which no race can have").arg(QLatin1String(what)).arg(value));
        return std::clamp(value, low, high);
    }
    // A count of things that take at least a byte each.
    std::int64_t count(std::int64_t most, const char* what)
    {
        const std::uint64_t n = v();
        if (!failed() && (n > static_cast<std::uint64_t>(most) || n > static_cast<std::uint64_t>(left())))
            fail(QStringLiteral("it holds more %1 than any race").arg(QLatin1String(what)));
        return failed() ? 0 : static_cast<std::int64_t>(n);
    }

    QString fault;

private:
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

void write_course(t_writer& out, const t_race_course& course)
{
    if (course.own_record.empty()) {
        out.u8(0);
        out.u32(course.shipped_sum);
        return;
    }
    out.u8(1);
    out.u8(static_cast<int>(course.own_record.size()));
    for (const std::uint8_t b : course.own_record)
        out.u8(b);
    const std::string title = course.own_title.substr(0, 255);
    out.u8(static_cast<int>(title.size()));
    for (const char c : title)
        out.u8(c);
}

void write_helm(t_writer& out, const std::vector<t_helm_change>& changes)
{
    out.v(changes.size());
    t_helm before{0, 0, 0, false};
    std::int64_t tick_before = -1;
    for (const t_helm_change& change : changes) {
        const t_helm& h = change.helm;
        const int changed = (h.boom != before.boom ? 1 : 0) | (h.jib != before.jib ? 2 : 0) | (h.course != before.course ? 4 : 0);
        const std::int64_t gap = change.tick - tick_before - 1;
        out.u8(changed | (h.spinnaker ? 8 : 0) | static_cast<int>(std::min<std::int64_t>(gap, helm_gap_escape) << 4));
        if (gap >= helm_gap_escape)
            out.v(static_cast<std::uint64_t>(gap));
        if (changed & 1)
            out.z(std::int64_t{h.boom} - before.boom);
        if (changed & 2)
            out.z(std::int64_t{h.jib} - before.jib);
        if (changed & 4)
            out.z(std::int64_t{h.course} - before.course);
        before = h;
        tick_before = change.tick;
    }
}

void write_marks(t_writer& out, const std::vector<t_race_mark>& marks)
{
    out.v(marks.size());
    std::int64_t tick_before = 0;
    for (const t_race_mark& mark : marks) {
        const std::int64_t gap = mark.tick - tick_before;
        out.u8(static_cast<int>(mark.kind) | static_cast<int>(std::min<std::int64_t>(gap, mark_gap_escape) << 3));
        if (gap >= mark_gap_escape)
            out.v(static_cast<std::uint64_t>(gap));
        if (mark.kind == t_race_mark_kind::water) {
            out.u16(mark.water.width());
            out.u16(mark.water.height());
        }
        tick_before = mark.tick;
    }
}

std::optional<t_race_course> read_course(t_reader& in)
{
    t_race_course course;
    const int kind = in.u8();
    if (kind == 0) {
        course.shipped_sum = in.u32();
        return course;
    }
    if (kind != 1) {
        in.fail(QStringLiteral("its course is of no kind the game knows"));
        return std::nullopt;
    }
    const int n = in.u8();
    for (int i = 0; i < n && !in.failed(); ++i)
        course.own_record.push_back(static_cast<std::uint8_t>(in.u8()));
    const int title = in.u8();
    for (int i = 0; i < title && !in.failed(); ++i)
        course.own_title.push_back(static_cast<char>(in.u8()));
    if (!in.failed())
        if (const QString fault = own_course_fault(course.own_record); !fault.isEmpty())
            in.fail(QStringLiteral("its course %1").arg(fault));
    return course;
}

void read_start(t_reader& in, t_race_start& s)
{
    const std::optional<t_race_course> course = read_course(in);
    if (course)
        s.course = *course;
    s.level = static_cast<std::int32_t>(in.within(in.u8(), first_level, last_level, "level"));
    s.game_mode = game_mode_of(static_cast<std::uint8_t>(in.within(in.u8(), 0, 1, "mode")));
    s.difficulty = difficulty_of(static_cast<std::uint8_t>(in.within(in.u8(), 0, 2, "difficulty")));
    s.demo = in.within(in.u8(), 0, 1, "flags") == 1;
    const int width = static_cast<int>(in.within(in.u16(), 1, largest_u16, "water's width"));
    const int height = static_cast<int>(in.within(in.u16(), 1, largest_u16, "water's height"));
    s.water = QSize(width, height);
    s.score = in.i32();
    s.boats_left = static_cast<std::int32_t>(in.within(in.u8(), 0, most_boats, "number of boats"));
    s.next_boat_score = in.i32();
    s.last_round_time = static_cast<std::int64_t>(in.u64());
    s.time_allowed = in.i32();
    s.before_reset.seed = in.u32();
    s.before_reset.draws = static_cast<std::uint64_t>(in.within(static_cast<std::int64_t>(std::min<std::uint64_t>(in.v(), most_draws_before_start + 1)), 0,
                                                                static_cast<std::int64_t>(most_draws_before_start), "count of draws"));
    s.conditions_seed = in.u32();
}

void read_ticks(t_reader& in, t_race_record& r)
{
    const std::int64_t count = in.count(most_recorded_ticks, "ticks");
    r.tick_times.reserve(static_cast<std::size_t>(count));
    std::int64_t time = 0;
    for (std::int64_t i = 0; i < count && !in.failed(); ++i) {
        const std::int64_t step = in.within(in.z(), -largest_time, largest_time, "tick's time");
        time = i == 0 ? step : time + game_tick_ms + step;
        in.within(time, -largest_time, largest_time, "tick's time");
        r.tick_times.push_back(time);
    }
}

void read_helm(t_reader& in, t_race_record& r)
{
    const auto ticks = static_cast<std::int64_t>(r.tick_times.size());
    const std::int64_t count = in.count(ticks, "changes of the helm");
    std::int64_t tick = -1;
    t_helm helm{0, 0, 0, false};
    for (std::int64_t i = 0; i < count && !in.failed(); ++i) {
        const int head = in.u8();
        std::int64_t gap = head >> 4;
        if (gap == helm_gap_escape)
            gap = static_cast<std::int64_t>(std::min<std::uint64_t>(in.v(), static_cast<std::uint64_t>(ticks)));
        tick = in.within(tick + gap + 1, 0, ticks - 1, "tick of a change of the helm");
        const auto value = [&](std::int32_t before, const char* what) {
            return static_cast<std::int32_t>(in.within(before + std::clamp<std::int64_t>(in.z(), -largest_time, largest_time),
                                                       std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max(), what));
        };
        if (head & 1)
            helm.boom = value(helm.boom, "boom");
        if (head & 2)
            helm.jib = value(helm.jib, "jib");
        if (head & 4)
            helm.course = value(helm.course, "course");
        helm.spinnaker = (head & 8) != 0;
        r.helm.push_back({tick, helm});
    }
}

void read_marks(t_reader& in, t_race_record& r)
{
    const auto ticks = static_cast<std::int64_t>(r.tick_times.size());
    const std::int64_t count = in.count(std::numeric_limits<std::int64_t>::max(), "marks");
    std::int64_t tick = 0;
    for (std::int64_t i = 0; i < count && !in.failed(); ++i) {
        const int head = in.u8();
        const auto kind = in.within(head & 7, 0, race_mark_kinds - 1, "kind of mark");
        std::int64_t gap = head >> 3;
        if (gap == mark_gap_escape)
            gap = static_cast<std::int64_t>(std::min<std::uint64_t>(in.v(), static_cast<std::uint64_t>(ticks) + 1));
        tick = in.within(tick + gap, 0, ticks, "tick of a mark");
        t_race_mark mark{static_cast<t_race_mark_kind>(kind), tick, {}};
        if (mark.kind == t_race_mark_kind::water) {
            const int width = static_cast<int>(in.within(in.u16(), 1, largest_u16, "water's width"));
            mark.water = QSize(width, static_cast<int>(in.within(in.u16(), 1, largest_u16, "water's height")));
        }
        r.marks.push_back(mark);
    }
}

} // namespace

QString own_course_fault(const std::vector<std::uint8_t>& record)
{
    // Its length, N, N definitions of four bytes, the number of legs, then a buoy of 1..N for
    // the start, each mark and the finish.
    const std::size_t size = record.size();
    if (size < 2 || record[0] != size)
        return QStringLiteral("record is not as long as it says");
    const std::size_t n = record[1];
    const std::size_t legs_at = 2 + 4 * n;
    if (n == 0 || legs_at >= size)
        return QStringLiteral("record has no buoys");
    const std::size_t legs = record[legs_at];
    if (legs < 1 || legs + 1 > static_cast<std::size_t>(max_gates) || size != legs_at + 2 + legs)
        return QStringLiteral("record has no course of gates");
    for (std::size_t i = legs_at + 1; i < size; ++i)
        if (record[i] < 1 || record[i] > n)
            return QStringLiteral("record has a gate at a buoy it does not have");
    return {};
}

QByteArray replay_bytes(const t_race_record& r)
{
    t_writer out;
    out.bytes.append(magic, sizeof magic);
    out.u16(version);
    out.u32(0); // the body's length, once known
    out.u64(static_cast<std::uint64_t>(r.recorded_at));
    out.u16(r.rules);
    const t_race_start& s = r.start;
    write_course(out, s.course);
    out.u8(s.level);
    out.u8(byte_of(s.game_mode));
    out.u8(byte_of(s.difficulty));
    out.u8(s.demo ? 1 : 0);
    out.u16(std::clamp(s.water.width(), 1, largest_u16));
    out.u16(std::clamp(s.water.height(), 1, largest_u16));
    out.u32(static_cast<std::uint32_t>(s.score));
    out.u8(s.boats_left);
    out.u32(static_cast<std::uint32_t>(s.next_boat_score));
    out.u64(static_cast<std::uint64_t>(s.last_round_time));
    out.u32(static_cast<std::uint32_t>(s.time_allowed));
    out.u32(s.before_reset.seed);
    out.v(s.before_reset.draws);
    out.u32(s.conditions_seed);
    out.v(r.draws_before_first_tick);
    out.u8(s.rivals);
    out.u8(static_cast<int>(s.skill));
    out.u64(r.start_digest);
    out.u64(r.final_digest);
    const t_race_summary& e = r.summary;
    out.u8(static_cast<int>(e.end));
    out.u32(static_cast<std::uint32_t>(e.clock_seconds));
    out.u32(static_cast<std::uint32_t>(e.time_allowed));
    out.u32(static_cast<std::uint32_t>(e.score));
    out.u8(std::clamp(e.gates_passed, 0, 255));
    out.u8(std::clamp(e.leg_count, 0, 255));
    out.v(r.tick_times.size());
    for (std::size_t i = 0; i < r.tick_times.size(); ++i)
        out.z(i == 0 ? r.tick_times[0] : r.tick_times[i] - r.tick_times[i - 1] - game_tick_ms);
    write_helm(out, r.helm);
    write_marks(out, r.marks);
    const auto body = static_cast<std::uint32_t>(out.bytes.size() - header_size);
    for (int i = 0; i < 4; ++i)
        out.bytes[6 + i] = static_cast<char>(body >> (8 * i));
    out.u32(replay_checksum(out.bytes));
    return out.bytes;
}

t_replay_read read_replay_bytes(const QByteArray& bytes)
{
    t_replay_read result;
    if (bytes.size() > largest_replay_file) {
        result.fault = QStringLiteral("it is far larger than any replay");
        return result;
    }
    if (!bytes.startsWith(QByteArrayView(magic, sizeof magic))) {
        result.fault = QStringLiteral("it is not a replay");
        return result;
    }
    t_reader header(QByteArrayView(bytes).first(std::min(bytes.size(), header_size)));
    header.take(4);
    const int file_version = header.u16();
    const std::uint32_t body = header.u32();
    if (header.failed()) {
        result.fault = QStringLiteral("it is cut short");
        return result;
    }
    if (file_version != version && file_version != unversioned) {
        result.fault = file_version > version ? QStringLiteral("it was made by a newer version of the game")
                                              : QStringLiteral("it is of a version the game does not know");
        return result;
    }
    const std::int64_t whole = header_size + std::int64_t{body} + checksum_size;
    if (whole != bytes.size()) {
        result.fault = whole > bytes.size() ? QStringLiteral("it is cut short") : QStringLiteral("it has bytes after its end");
        return result;
    }
    const qsizetype end = header_size + static_cast<qsizetype>(body);
    t_reader sum(QByteArrayView(bytes).sliced(end));
    if (sum.u32() != replay_checksum(QByteArrayView(bytes).first(end))) {
        result.fault = QStringLiteral("it is damaged: its checksum does not match");
        return result;
    }

    t_race_record r;
    t_reader in(QByteArrayView(bytes).sliced(header_size, body));
    r.recorded_at = static_cast<std::int64_t>(in.u64());
    r.rules = file_version == unversioned ? 1 : static_cast<std::uint16_t>(in.u16());
    read_start(in, r.start);
    r.draws_before_first_tick = static_cast<std::uint64_t>(in.within(
        static_cast<std::int64_t>(std::min<std::uint64_t>(in.v(), most_draws_before_start + 1)), 0, static_cast<std::int64_t>(most_draws_before_start), "count of draws"));
    r.start.rivals = static_cast<std::int32_t>(in.within(in.u8(), 0, most_rivals, "number of rivals"));
    r.start.skill = static_cast<t_skill>(in.within(in.u8(), 0, 2, "rivals' skill"));
    r.start_digest = in.u64();
    r.final_digest = in.u64();
    t_race_summary& e = r.summary;
    e.end = static_cast<t_race_end_kind>(in.within(in.u8(), 0, 3, "kind of end"));
    e.clock_seconds = in.i32();
    e.time_allowed = in.i32();
    e.score = in.i32();
    e.gates_passed = in.u8();
    e.leg_count = in.u8();
    read_ticks(in, r);
    read_helm(in, r);
    read_marks(in, r);
    if (!in.failed() && in.left() > 0)
        in.fail(QStringLiteral("it holds more than a replay"));
    if (in.failed()) {
        result.fault = in.fault;
        return result;
    }
    result.record = std::move(r);
    return result;
}
