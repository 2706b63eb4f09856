/* plain_file_test.cpp: only a plain file, or a link to one, is opened from a name. */
#include "platform/plain_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// One temporary folder is filled with a file, a link, a pipe and a subfolder, and open_plain_file
// is tried on each name and on one that does not exist. It returns the reason for refusing, empty
// on success, and the file must be open exactly when that reason is empty.
TEST(PlainFile, opens_a_plain_file_or_a_link_to_one_and_nothing_else)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        // The inner block closes the file, so its five bytes are on disc before it is opened
        // again.
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
    }
    ASSERT_TRUE(QFile::link(plain, dir.filePath(QStringLiteral("link"))));
    // Opening a pipe for reading can block until a writer comes, so the refusal has to come
    // without waiting.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct {
        const char* name;
        const char* why; // empty when it is opened
    } cases[] = {
        {"plain", ""},
        {"link", ""},
        {"pipe", "it is not a plain file"},
        {"folder", "it is a folder"},
        {"missing", "it cannot be read"},
    };
    for (const auto& c : cases) {
        QFile file(dir.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(open_plain_file(file).toStdString(), c.why) << c.name;
        EXPECT_EQ(file.isOpen(), !*c.why) << c.name;
        if (file.isOpen()) {
            EXPECT_EQ(file.size(), 5);
            EXPECT_EQ(file.readAll(), "bytes") << c.name;
        }
    }
    // A device that yields bytes without end, reached by an ordinary path.
    QFile dev(QStringLiteral("/dev/zero"));
    EXPECT_EQ(open_plain_file(dev).toStdString(), "it is not a plain file");
}

} // namespace
