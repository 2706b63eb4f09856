/* ini_file.h: a settings file of [sections] and key=value lines, edited one line at a time. */
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// Reads from the text loaded when it was opened. Writing a key rewrites only that key's
// line (adding the section or the line when missing) and replaces the file atomically,
// so comments, blank lines, order and unknown keys survive and a failed write leaves
// the old file whole. Section and key names match regardless of letter case.
class t_ini_file {
public:
    explicit t_ini_file(QString path);

    const QString& path() const { return path_; }

    std::string read_string(std::string_view section, std::string_view key, std::string_view fallback) const;
    // "0x" + hex, "$" + hex, or decimal with sign and leading blanks; anything else is the fallback.
    std::int32_t read_integer(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool read_bool(std::string_view section, std::string_view key, bool fallback) const;

    // False when the file cannot be written; the file on disc is then unchanged.
    bool write_string(std::string_view section, std::string_view key, std::string_view value);
    bool write_integer(std::string_view section, std::string_view key, std::int32_t value);
    bool write_bool(std::string_view section, std::string_view key, bool value);

    // The whole text as it stands, for tests and tools.
    std::string text() const;

private:
    struct t_line {
        std::string content; // without its line end
        std::string end;     // "\n", "\r\n" or "" for a last line without one
    };
    struct t_found {
        int section_line = -1;      // header of the first matching section
        int key_line = -1;          // first matching key inside it
        int last_content_line = -1; // last non-blank line of the section
    };

    t_found find(std::string_view section, std::string_view key) const;
    bool save() const;

    QString path_;
    std::vector<t_line> lines_;
    std::string newline_ = "\n";
};
