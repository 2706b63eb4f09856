/* ini_file_test.cpp: reading value forms and writing one line at a time. */
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture gives each test a fresh temporary folder with one path in it, plus raw byte access
// to that file. Tests write exact bytes, go through t_ini_file, then compare either the values
// read or the whole file. Comparing whole files shows that a write leaves comments, line endings
// and other sections as they were. Files are opened in binary mode, so CRLF and LF reach the
// comparison unchanged.
class IniFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("test.ini")); }
    void write(const QByteArray& bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read() const
    {
        QFile file(path());
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IniFile, reads_integers_in_every_form_and_junk_as_the_default)
{
    write("[Params]\n"
          "dec=42\nneg=-7\nblank=  5\nhex0x=0x1F\nhexX=0XfF\ndollar=$10\nshort=0x\n"
          "junk=abc\nhuge=99999999999\ntrailing=5x\nempty=\n");
    const t_ini_file ini(path());
    // A default of -1 is none of the valid values here, so getting it back proves the text was
    // refused. The prefix 0x needs digits after it, 99999999999 is past 32 bits, and 5x is refused
    // whole rather than read as 5.
    struct {
        const char* key;
        std::int32_t expected;
    } cases[] = {{"dec", 42},       {"neg", -7},      {"blank", 5},  {"hex0x", 31},   {"hexX", 255}, {"dollar", 16},
                 {"short", -1},     {"junk", -1},     {"huge", -1},  {"trailing", -1}, {"empty", -1}, {"missing", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ini.read_integer("Params", c.key, -1), c.expected) << c.key;
    // 42 reads as true, so a stored number need not be 1 to count.
    EXPECT_TRUE(ini.read_bool("Params", "dec", false));
    EXPECT_FALSE(ini.read_bool("Params", "missing", false));
}

TEST_F(IniFile, matches_sections_and_keys_without_regard_to_case_and_takes_the_first)
{
    write("; a comment with key=9\r\n[pArAmS]\r\n  MODE = 1\r\nmode=2\r\n[params]\r\nmode=3\r\n");
    const t_ini_file ini(path());
    // Three lines could match; the first key of the first matching section wins, giving 1 rather
    // than 2 or 3.
    EXPECT_EQ(ini.read_integer("Params", "Mode", 0), 1);
    EXPECT_EQ(ini.read_string("PARAMS", "mode", "x"), "1");
    EXPECT_EQ(ini.read_integer("Params", "key", 0), 0); // the comment is outside any section
}

TEST_F(IniFile, writing_a_key_changes_only_that_line)
{
    // The last line has no line ending, and the write must not add one.
    const QByteArray before = "; settings\r\n\r\n[Other]\r\nx=1\r\n[Params]\r\n; keep me\r\nMode = 0\r\nDifficulty=2\r\n\r\n[Misc]\r\nrea=5";
    write(before);
    t_ini_file ini(path());
    ASSERT_TRUE(ini.write_integer("params", "mode", 1));
    QByteArray expected = before;
    // Text up to the equals sign stays, with its capital and its blank, and what follows is
    // replaced: "Mode = 0" becomes "Mode =1".
    expected.replace("Mode = 0", "Mode =1");
    EXPECT_EQ(read(), expected);
}

TEST_F(IniFile, adds_missing_keys_to_their_section_and_missing_sections_at_the_end)
{
    write("[Params]\nMode=0\n\n[Misc]\nrea=5\n");
    t_ini_file ini(path());
    ASSERT_TRUE(ini.write_integer("Params", "Difficulty", 2));
    ASSERT_TRUE(ini.write_string("New", "k", "v"));
    ASSERT_TRUE(ini.write_integer("Misc", "other", 3));
    // A new key goes after the last filled line of its section, ahead of the blank line that parts
    // it from the next. A new section gets a blank line before it, and "other" still lands in
    // [Misc] although [New] was added earlier.
    EXPECT_EQ(read(), "[Params]\nMode=0\nDifficulty=2\n\n[Misc]\nrea=5\nother=3\n\n[New]\nk=v\n");
}

TEST_F(IniFile, creates_a_missing_file)
{
    t_ini_file ini(path());
    ASSERT_TRUE(ini.write_bool("Params", "Sound Effects", false));
    EXPECT_EQ(read(), "[Params]\nSound Effects=0\n");
}

TEST_F(IniFile, a_failed_write_reports_false_and_leaves_nothing_half_written)
{
    // A folder where the file should be cannot be replaced, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("test.ini")));
    t_ini_file ini(path());
    EXPECT_FALSE(ini.write_integer("Params", "Mode", 1));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(IniFile, survives_binary_junk_and_very_long_lines)
{
    QByteArray junk;
    // 37 is odd, so the sequence runs through all 256 byte values, 16 times over, line breaks,
    // brackets and equals signs among them.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 37) % 256));
    write(junk + "\n[Params]\nMode=" + QByteArray(200000, '7') + "\nText=" + QByteArray(5000, 'a') + "\n" + junk);
    t_ini_file ini(path());
    EXPECT_EQ(ini.read_integer("Params", "Mode", 0), 0);
    // Text is cut to 1023 characters on reading, while the overlong number above overflows and
    // gives the default.
    EXPECT_EQ(ini.read_string("Params", "Text", "").size(), 1023u);
    ASSERT_TRUE(ini.write_integer("Params", "Mode", 1));
    EXPECT_TRUE(read().startsWith(junk));
    EXPECT_TRUE(read().endsWith(junk));
}
}
