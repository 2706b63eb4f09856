/* reader_checks.cpp: the readers fed arbitrary bytes, and their round trips checked. */
#include "reader_checks.h"

#include "model/course_file.h"
#include "platform/errors.h"
#include "platform/ini_file.h"
#include "platform/int_text.h"
#include "platform/wave_file.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/own_course_times.h"
#include "records/player_courses.h"
#include "records/replay_file.h"
#include "records/saved_games.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Copies the bytes, so a reader works on an array of its own and not on the caller's buffer.
QByteArray bytes_of(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// ---- course file ----

std::string check_course_file(std::string_view bytes)
{
    const t_course_image image = read_course_image(bytes);
    if (image.length > course_image_capacity)
        return "image longer than its capacity";
    // A file may hold more records than course_count, but one reported without a fault may not
    // hold fewer. An image that does carry a fault is held to nothing but the capacity test above.
    if (image.fault.empty() && (image.records < course_count || image.length == 0))
        return "a file without its courses passed as sound";
    // A sound image must be what the game's own parser reads back record by record.
    if (image.fault.empty()) {
        // The first byte of a record is its whole length, that byte included, so adding it to p
        // lands on the next record. Records of 10 and 14 bytes take p from 0 to 10 to 24, and the
        // image must then be 24 bytes long. The test of p comes before the read, which keeps the
        // walk inside the image, and a length of 0 would leave p standing still.
        std::size_t p = 0;
        for (int r = 0; r < image.records; ++r) {
            if (p >= image.length || image.data[p] == 0)
                return "a record of no length";
            p += image.data[p];
        }
        if (p != image.length)
            return "record lengths do not add up to the image";
    }
    return {};
}

// ---- the player's courses ----

std::string check_player_courses(std::string_view bytes)
{
    // The fault of this first reading is not looked at: damaged input is expected here, and the
    // checks are about the plans that were kept in spite of it.
    const t_player_courses read = read_player_courses(bytes_of(bytes));
    // What was kept of any file, damaged or not, must be writable and read back the same.
    if (!courses_fault(read.plans).isEmpty())
        return "courses kept that cannot be written";
    const QByteArray text = player_courses_bytes(read.plans);
    // The second reading gets text from the game's own writer, so here any fault counts as a
    // failure.
    const t_player_courses again = read_player_courses(text);
    if (!again.fault.isEmpty())
        return "courses written that the reader refuses";
    if (again.plans != read.plans)
        return "courses written read back different";
    for (const t_course_plan& plan : read.plans)
        if (!image_of(plan).fault.empty())
            return "a course kept that the game cannot sail as a level";
    return {};
}

// ---- settings file ----

namespace {

// One line with its line end held apart: "\n", "\r\n", or empty for a last line that has none.
// Comparing both members makes a changed line end count as a changed line.
struct t_line {
    std::string content;
    std::string end;
    bool operator==(const t_line&) const = default;
};

// Joining content and end of the lines in order gives the text back exactly. "a\r\nb" becomes
// {"a", "\r\n"} and {"b", ""}. Text that ends in a line feed yields no empty line after it, and
// empty text yields no lines.
std::vector<t_line> split_lines(std::string_view text)
{
    std::vector<t_line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back({std::string(text.substr(start)), ""});
            break;
        }
        // Without nl > start, an empty line at the very start of the text would read the character
        // before it. A "\r" that no "\n" follows stays part of the content.
        const bool crlf = nl > start && text[nl - 1] == '\r';
        const auto end = crlf ? nl - 1 : nl;
        lines.push_back({std::string(text.substr(start, end - start)), crlf ? "\r\n" : "\n"});
        start = nl + 1;
    }
    return lines;
}

// Returns a view into the text it was given, so that text must outlive the result. A "\r" counts
// as a blank here, a "\n" does not.
std::string_view trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The game only writes plain names: no brackets, no "=", no line breaks, no blanks at the ends.
bool plain_name(std::string_view name)
{
    // Comparing the name with its own trimmed form finds blanks at either end; blanks inside a
    // name are let through.
    return !name.empty() && trim(name) == name && name.find_first_of("[]=\r\n\t") == std::string_view::npos
           && name.front() != ';' && name.front() != '#';
}

// Where the files of the checks go: memory when the system offers it, so a run does not wear a disc.
const QString& scratch_dir()
{
    // Made on the first call and shared by the later ones, then removed with its contents when the
    // program exits normally. The XXXXXX is replaced by a unique ending, which keeps processes
    // running side by side out of each other's files.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/brenmarl-check-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/brenmarl-check-XXXXXX"));
    // Static because the function hands out a reference, which must stay valid after it returns.
    static const QString path = dir.path();
    return path;
}

// True only when the file opened and took the full count of bytes. Truncate matters because the
// same path is used again for each input: a shorter text would otherwise keep the tail of the one
// before.
bool put_file(const QString& path, std::string_view bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// A file that cannot be opened gives the same empty text as an empty file, so the caller has to
// notice the difference by comparing.
std::string file_text(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Lines kept must be kept byte for byte; a last line without a line end may gain one (a
// last line of a lone "\r" then reads as a CRLF line end).
bool kept(const t_line& before, const t_line& after, bool last)
{
    // The bytes are compared joined because a gained "\n" can change how the line splits: a last
    // line "a\r" becomes "a\r\n", which split_lines returns as content "a" with end "\r\n". The
    // contents then differ although nothing was lost.
    const std::string bytes = after.content + after.end;
    return before == after
           || (last && before.end.empty() && (bytes == before.content + "\n" || bytes == before.content + "\r\n"));
}

} // namespace

// Writes one key into a settings file made from the input, then compares the lines before and
// after from both ends, so that whatever lies between must be the key's own change. Params, Mode
// and 7 are written when the first line gives no command.
std::string check_ini_file(std::string_view bytes)
{
    std::string section = "Params", key = "Mode", value = "7";
    const auto first_end = bytes.find('\n');
    const std::string_view command = bytes.substr(0, first_end);
    // The first line is never part of the settings text, even when it is no command. Input without
    // a line feed therefore means an empty settings file.
    const std::string_view text = first_end == std::string_view::npos ? std::string_view() : bytes.substr(first_end + 1);
    if (command.size() > 2 && command.front() == '[') {
        const auto close = command.find(']');
        // The "=" is sought from the bracket on, so one inside the section name does not split the
        // line. In "[A]b=c" close is 2 and eq is 4, which gives section "A", key "b" and value
        // "c".
        const auto eq = command.find('=', close == std::string_view::npos ? 0 : close);
        if (close == std::string_view::npos || eq == std::string_view::npos)
            return {};
        section = command.substr(1, close - 1);
        key = command.substr(close + 1, eq - close - 1);
        value = command.substr(eq + 1);
    }
    // Input that asks for something the game does not write is passed over, not failed. This
    // includes a command line ending in "\r\n", because its "\r" ends up in the value.
    if (!plain_name(section) || !plain_name(key) || value.find_first_of("\r\n") != std::string::npos)
        return {};

    const QString path = scratch_dir() + QStringLiteral("/settings.ini");
    if (!put_file(path, text))
        return "cannot prepare the settings file";
    t_ini_file ini(path);
    if (ini.text() != text)
        return "the file read is not the file on disc";
    if (!ini.write_string(section, key, value))
        return "a key could not be written";
    const std::string written = ini.text();
    if (file_text(path) != written)
        return "the file on disc is not the text written";
    // What is expected back is the value trimmed first and cut to 1023 characters after that. Two
    // blanks followed by 1030 letters must read back as the first 1023 letters.
    const std::string expected(trim(value).substr(0, 1023));
    // A new t_ini_file is used so that the answer comes from the disc and not from what ini holds
    // in memory. The "\x01" is a fallback unlikely to equal the expected value, so a lost key
    // shows up.
    if (t_ini_file(path).read_string(section, key, "\x01") != expected)
        return "the key written does not read back";

    // Every line but the key's own (and the section and blank line added with it) is as it was.
    const auto before = split_lines(text);
    const auto after = split_lines(written);
    // Counts the lines that agree from the top. Only this pass uses kept(), which allows the last
    // line to gain a line end when something is added after it.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size()
           && kept(before[prefix], after[prefix], prefix + 1 == before.size()))
        ++prefix;
    // Counts the lines that agree from the bottom, stopping where the prefix began. Without that
    // bound a line could be counted twice and the subtractions below would wrap round. With "[A]",
    // "b=1", "c=2" turned into "[A]", "b=9", "c=2", prefix and suffix are both 1, and so are
    // removed and added.
    std::size_t suffix = 0;
    while (prefix + suffix < before.size() && prefix + suffix < after.size()
           && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::size_t removed = before.size() - prefix - suffix;
    const std::size_t added = after.size() - prefix - suffix;
    const auto added_line = [&](std::size_t i) { return after[prefix + i]; };
    if (removed == 0 && added == 0)
        return {};
    // One line replaced by one: the key existed. The part before "=" must stay as the file spelled
    // it, so with value 7 the line "Mode =3" has to become "Mode =7", and its line end must not
    // change either.
    if (removed == 1 && added == 1) {
        const std::string& old = before[prefix].content;
        if (added_line(0).content != old.substr(0, old.find('=')) + "=" + value || added_line(0).end != before[prefix].end)
            return "a line other than the key's was changed";
        return {};
    }
    // What is left is pure insertion of one to three lines: the key, the section above it, and a
    // blank line above that. As removed is 0 and the case of no change has returned, added is at
    // least 1 and added - 1 cannot wrap.
    if (removed != 0 || added > 3)
        return "lines other than the key's were changed";
    // The lines are checked from the last one up, because the key comes last however many were
    // added.
    if (added_line(added - 1).content != key + "=" + value)
        return "a line added that is not the key";
    if (added >= 2 && trim(added_line(added - 2).content) != "[" + section + "]")
        return "a line added that is not the key's section";
    if (added == 3 && !added_line(0).content.empty())
        return "a line added that is neither blank, the section nor the key";
    for (std::size_t i = 0; i < added; ++i)
        if (added_line(i).end.empty())
            return "a line added without a line end";
    return {};
}

// ---- scores.dat and times.dat ----

namespace {

// Reads any bytes into a table, then demands that write and read agree on it. Damage found in the
// first reading is ignored; in the second it is a failure, since that text came from write itself.
template <class Table>
std::string check_table(std::string_view bytes, t_damage_list (*read)(const QByteArray&, Table&),
                        QByteArray (*write)(const Table&))
{
    // As statics they still hold the previous input's tables when read is called, and two threads
    // must not run this check at the same time.
    static Table table, again; // large: kept off the stack
    read(bytes_of(bytes), table);
    const QByteArray text = write(table);
    if (!read(text, again).empty())
        return "a table written does not read back whole";
    if (again != table)
        return "a table written reads back different";
    // Equal tables must also give equal text, which would show a writer that depends on something
    // operator== does not compare.
    if (write(again) != text)
        return "a table read back writes a different text";
    return {};
}

} // namespace

std::string check_hi_scores(std::string_view bytes)
{
    return check_table<t_hi_scores>(bytes, read_hi_scores_text, hi_scores_text);
}

std::string check_best_times(std::string_view bytes)
{
    return check_table<t_best_times>(bytes, read_best_times_text, best_times_text);
}

// ---- ghosts.dat ----

std::string check_ghosts(std::string_view bytes)
{
    const t_ghost_tracks tracks = read_ghosts_bytes(bytes_of(bytes));
    for (const auto& difficulty : tracks)
        for (const t_ghost_track& track : difficulty) {
            // A slot without a track is normal, and the limits below apply only to one that has a
            // track.
            if (track.empty())
                continue;
            // The time is tested for being below 1 first, so the cast to an unsigned type never
            // meets a negative number. A track of 60 seconds may have up to 62 points.
            if (track.time < 1 || track.time > longest_race_seconds
                || track.points.size() > static_cast<std::size_t>(track.time) + 2)
                return "a track kept that belongs to no time";
            // The edges belong to the water: a point at exactly the width or the height passes.
            for (const QPoint& p : track.points)
                if (p.x() < 0 || p.y() < 0 || p.x() > track.water.width() || p.y() > track.water.height())
                    return "a track kept with a point off its water";
        }
    const QByteArray written = ghosts_bytes(tracks);
    if (read_ghosts_bytes(written) != tracks)
        return "tracks written read back different";
    if (ghosts_bytes(read_ghosts_bytes(written)) != written)
        return "tracks read back write different bytes";
    return {};
}

// ---- mytimes.dat ----

std::string check_own_times(std::string_view bytes)
{
    const t_own_times_read read = read_own_times_bytes(bytes_of(bytes));
    for (const auto& [key, times] : read.table) {
        if (key.empty() || key.size() > 64)
            return "a course kept under a key the game never gives";
        for (int d = 0; d < difficulties; ++d) {
            const t_ghost_track& track = times.tracks[static_cast<std::size_t>(d)];
            // The first entry of a difficulty's list is its best time, and a track may be kept
            // only with that time. A difficulty without a track is left alone.
            if (!track.empty() && (!sound_track(track) || track.time != times.lists[static_cast<std::size_t>(d)][0].value))
                return "a run kept that is not of its best time";
        }
    }
    const QByteArray written = own_times_bytes(read.table);
    const t_own_times_read again = read_own_times_bytes(written);
    if (!again.damage.empty())
        return "records written read back damaged";
    // Courses equal to a default t_course_times hold no record and are not expected back from the
    // file, so they are dropped before the comparison. The name hides the helper kept() in this
    // function.
    t_own_course_times kept = read.table;
    std::erase_if(kept, [](const auto& course) { return course.second == t_course_times{}; });
    if (again.table != kept)
        return "records written read back different";
    if (own_times_bytes(again.table) != written)
        return "records read back write different bytes";
    return {};
}

// ---- games.dat ----

std::string check_saved_games(std::string_view bytes)
{
    t_saved_games games{}, again{};
    // Starting at -1 means a reader that leaves the count unset fails the range test below.
    std::int32_t count = -1, count_again = -1;
    read_saved_games_text(bytes_of(bytes), games, count);
    // Must come before the count is used, as it is passed to the writer and later bounds the loop
    // over the slots.
    if (count < 0 || count > saved_game_slots)
        return "a count outside the list";
    const QByteArray text = saved_games_text(games, count);
    if (!read_saved_games_text(text, again, count_again).empty())
        return "a list written does not read back whole";
    if (count_again != count)
        return "a list written reads back with another count";
    if (again != games) {
        // Slots past the count are never written, so only those read may differ.
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
            if (!(again[i] == games[i]))
                return "a game written reads back different";
    }
    if (saved_games_text(again, count_again) != text)
        return "a list read back writes a different text";
    return {};
}

// ---- wave header ----

std::string check_wave_header(std::string_view bytes)
{
    // QBuffer works on this array through its pointer, so the array needs a name and must outlive
    // the buffer.
    QByteArray data = bytes_of(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<int> ms = wave_duration_ms(buffer);
    // Most byte strings are no wave, and finding no playing time is a proper answer to them.
    if (!ms)
        return {};
    if (*ms < 0)
        return "a negative playing time";
    // No more sound than the file holds, at the lowest rate any wave plays at.
    if (static_cast<std::uint64_t>(*ms) > static_cast<std::uint64_t>(bytes.size()) * 1000 / 8000)
        return "a playing time longer than the file can hold";
    return {};
}

// ---- edit-box numbers ----

namespace {

// Turns the exception for refused text into an empty value, so that refusals and numbers can be
// compared alike. Other exceptions pass through.
std::optional<std::int32_t> str_to_int_or_nothing(const QString& text)
{
    try {
        return str_to_int(text);
    } catch (const t_platform_error&) {
        return std::nullopt;
    }
}

// A plain decimal text, blanks, sign and digits, read the long way round.
std::optional<std::optional<std::int32_t>> plain_decimal(std::string_view text)
{
    // There are three answers. An empty outer optional means the text is not of the plain form and
    // nothing is claimed about it; a blank after the digits is enough for that. An empty inner one
    // means a decimal number that must be refused. Otherwise the inner one holds the number.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '+' || text[i] == '-')
        ++i;
    std::string_view digits = text.substr(i);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Leading zeros go first, so that the length says something about the size: "0000000000000042"
    // is 42 and not too big. A text of zeros alone keeps one digit.
    const auto first = digits.find_first_not_of('0');
    digits = first == std::string_view::npos ? std::string_view("0") : digits.substr(first);
    // With at most 12 digits left the value fits 64 bits, so the conversion below cannot overflow.
    if (digits.size() > 12)
        return std::optional<std::int32_t>(); // far too big: must be refused
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (negative)
        value = -value;
    // Tested after the sign is applied, as the range is not symmetrical: -2147483648 is accepted
    // and 2147483648 is not.
    if (value < INT32_MIN || value > INT32_MAX)
        return std::optional<std::int32_t>();
    return std::optional<std::int32_t>(static_cast<std::int32_t>(value));
}

} // namespace

std::string check_int_text(std::string_view bytes)
{
    const QString text = QString::fromUtf8(bytes_of(bytes));
    const std::optional<std::int32_t> value = str_to_int_or_nothing(text);
    // The second reading takes the decoded text turned back into UTF-8 and not the raw bytes.
    // Invalid sequences were replaced in decoding, and both readings must see the same characters.
    const QByteArray utf8 = text.toUtf8();
    if (const auto plain = plain_decimal(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
        // Compares two optionals, so a refusal on both sides agrees as well. For " -007" both must
        // give -7.
        if (*plain != value)
            return value ? "a decimal number read as another, or one out of range accepted"
                         : "a decimal number in range refused";
    }
    if (value && str_to_int_or_nothing(QString::number(*value)) != value)
        return "a value does not read back from its decimal text";
    return {};
}

// ---- replays ----

namespace {

// Bytes that are refused pass as long as a reason is given. A record that was accepted is held to
// the limits of a race and then to a round trip.
std::string check_replay_bytes(const QByteArray& bytes)
{
    const t_replay_read read = read_replay_bytes(bytes);
    if (!read.record)
        return read.fault.isEmpty() ? "a file refused without a reason" : "";
    const t_race_record& r = *read.record;
    // Whatever is read must be a record the game can sail: every change of the helm and every
    // mark at a tick of the race, in order.
    const auto ticks = static_cast<std::int64_t>(r.tick_times.size());
    if (ticks > most_recorded_ticks)
        return "more ticks than a race records";
    // Changes of the helm lie inside the race and strictly rise, so no tick has two. In a race of
    // 100 ticks the last possible one is at tick 99.
    for (std::size_t i = 0; i < r.helm.size(); ++i)
        if (r.helm[i].tick < 0 || r.helm[i].tick >= ticks || (i > 0 && r.helm[i].tick <= r.helm[i - 1].tick))
            return "a change of the helm out of its place";
    // Marks are looser than the helm: several may share a tick, and one may stand at the tick
    // count itself, which is 100 in a race of 100 ticks.
    for (std::size_t i = 0; i < r.marks.size(); ++i)
        if (r.marks[i].tick < 0 || r.marks[i].tick > ticks || (i > 0 && r.marks[i].tick < r.marks[i - 1].tick))
            return "a mark out of its place";
    if (r.start.before_reset.draws > most_draws_before_start || r.draws_before_first_tick > most_draws_before_start)
        return "more draws than a start makes";
    if (!r.start.course.own_record.empty() && !own_course_fault(r.start.course.own_record).isEmpty())
        return "a course kept that the game cannot lay out";
    const QByteArray written = replay_bytes(r);
    const t_replay_read again = read_replay_bytes(written);
    if (!again.record)
        return "a record written that the reader refuses";
    if (*again.record != r)
        return "a record written reads back different";
    if (replay_bytes(*again.record) != written)
        return "a record read back writes different bytes";
    return {};
}

} // namespace

std::string check_replay_file(std::string_view bytes)
{
    if (std::string fault = check_replay_bytes(bytes_of(bytes)); !fault.empty())
        return fault;
    // Most changes break only the checksum: the same bytes sealed with the right one reach the
    // reading of every field.
    QByteArray sealed = bytes_of(bytes);
    constexpr qsizetype checksum_size = 4;
    // Too short to hold a checksum, and first() below must not be given a negative length.
    if (sealed.size() < checksum_size)
        return {};
    // The sum covers everything before the last four bytes, which are where it is stored.
    const std::uint32_t sum = replay_checksum(QByteArrayView(sealed).first(sealed.size() - checksum_size));
    // The lowest byte goes first: a sum of 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < checksum_size; ++i)
        sealed[sealed.size() - checksum_size + i] = static_cast<char>(sum >> (8 * i));
    return check_replay_bytes(sealed);
}
