/* ini_file.cpp: line-based settings file. */
#include "platform/ini_file.h"

#include "platform/int_text.h"
#include "platform/save_file.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// Holds a settings file as a list of lines, each with its own ending, so that lines a write does
// not touch go back byte for byte. The constructor reads the file once; lookups then go through
// find, and the integer and bool calls go through the string ones. Each write edits the list and
// saves the whole file at once, undoing the edit when the save fails.
constexpr std::size_t max_value_length = 1023;

// The result is a view into the caller's text, valid as long as that text is.
std::string_view trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b)
{
    // Sizes are compared first so that equal cannot run past b. The casts matter because tolower
    // is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The section named by a "[name]" line, or nothing for other lines.
std::optional<std::string_view> section_name(std::string_view line)
{
    // "[ Race ] x" names "Race", as text after the bracket is ignored. A line without a closing
    // bracket is no section and is treated as ordinary content.
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1));
}

// Whole lines only: in "a=1 ; note" the note is part of the value.
bool is_comment(std::string_view line)
{
    line = trim(line);
    return !line.empty() && (line.front() == ';' || line.front() == '#');
}

} // namespace

t_ini_file::t_ini_file(QString path) : path_(std::move(path))
{
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return; // a missing file reads as all defaults
    const QByteArray bytes = file.readAll();
    const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t start = 0;
    // "a=1\r\nb=2" becomes "a=1" with a CRLF ending and "b=2" with an empty one, which marks a
    // last line lacking its newline.
    while (start < text.size()) {
        const auto nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines_.push_back({text.substr(start), ""});
            break;
        }
        const bool crlf = nl > start && text[nl - 1] == '\r';
        const auto end = crlf ? nl - 1 : nl;
        lines_.push_back({text.substr(start, end - start), crlf ? "\r\n" : "\n"});
        start = nl + 1;
    }
    if (!lines_.empty() && !lines_.front().end.empty())
        newline_ = lines_.front().end; // new lines follow the file's own style
}

// Line numbers stay negative for what was not found. When a key is repeated within the section,
// the first one counts.
t_ini_file::t_found t_ini_file::find(std::string_view section, std::string_view key) const
{
    t_found found;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const std::string_view line = lines_[static_cast<std::size_t>(i)].content;
        if (auto name = section_name(line)) {
            if (found.section_line >= 0)
                break; // only the first matching section counts
            if (same_name(*name, section))
                found.section_line = found.last_content_line = i;
            continue;
        }
        if (found.section_line < 0)
            continue;
        // Comments count as content but blank lines do not, so a new key lands before the blank
        // lines that separate this section from the next.
        if (!trim(line).empty())
            found.last_content_line = i;
        if (found.key_line >= 0 || is_comment(line))
            continue;
        const auto eq = line.find('=');
        if (eq != std::string_view::npos && same_name(trim(line.substr(0, eq)), key))
            found.key_line = i;
    }
    return found;
}

std::string t_ini_file::read_string(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const t_found found = find(section, key);
    if (found.key_line < 0)
        return std::string(fallback);
    const std::string_view line = lines_[static_cast<std::size_t>(found.key_line)].content;
    // Split at the first equals sign, as in find, so "k=a=b" reads as "a=b". The length cap
    // applies after trimming.
    std::string_view value = trim(line.substr(line.find('=') + 1));
    return std::string(value.substr(0, max_value_length));
}

std::int32_t t_ini_file::read_integer(std::string_view section, std::string_view key, std::int32_t fallback) const
{
    std::string text = read_string(section, key, "");
    // "0x1F" is handed to parse_int as "$1F"; a bare "0x" is passed on unchanged. Text that does
    // not parse gives the fallback.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text = "$" + text.substr(2);
    return parse_int(text).value_or(fallback);
}

bool t_ini_file::read_bool(std::string_view section, std::string_view key, bool fallback) const
{
    return read_integer(section, key, fallback ? 1 : 0) != 0;
}

bool t_ini_file::write_string(std::string_view section, std::string_view key, std::string_view value)
{
    // Kept so that a failed save can put the lines back and memory does not claim a value the file
    // lacks.
    const auto before = lines_;
    const t_found found = find(section, key);
    const std::string key_line = std::string(key) + "=" + std::string(value);
    if (found.key_line >= 0) {
        auto& line = lines_[static_cast<std::size_t>(found.key_line)];
        // Everything before the equals sign is kept: writing 5 over "Speed = 3" gives "Speed =5".
        line.content = line.content.substr(0, line.content.find('=')) + "=" + std::string(value);
    } else if (found.section_line >= 0) {
        const auto after = static_cast<std::size_t>(found.last_content_line);
        // A last line without a newline needs one first, or the new key would be joined onto it,
        // as in "x=1y=2".
        if (lines_[after].end.empty())
            lines_[after].end = newline_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, {key_line, newline_});
    } else {
        if (!lines_.empty() && lines_.back().end.empty())
            lines_.back().end = newline_;
        // One blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!lines_.empty() && !trim(lines_.back().content).empty())
            lines_.push_back({"", newline_});
        lines_.push_back({"[" + std::string(section) + "]", newline_});
        lines_.push_back({key_line, newline_});
    }
    if (save())
        return true;
    lines_ = before;
    return false;
}

bool t_ini_file::write_integer(std::string_view section, std::string_view key, std::int32_t value)
{
    return write_string(section, key, std::to_string(value));
}

bool t_ini_file::write_bool(std::string_view section, std::string_view key, bool value)
{
    return write_string(section, key, value ? "1" : "0");
}

// Joining each line with its stored ending gives back the bytes that were read, apart from the
// edits.
std::string t_ini_file::text() const
{
    std::string text;
    for (const auto& line : lines_)
        text += line.content + line.end;
    return text;
}

bool t_ini_file::save() const
{
    const std::string bytes = text();
    return save_file(path_, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}
