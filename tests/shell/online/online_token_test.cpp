/* online_token_test.cpp: the player's token kept, and made again only when there is none. */
#include "shell/online/online_token.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permissions as the owner and others see them, not as this user does.
QFileDevice::Permissions kept_permissions(const QString& path)
{
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(OnlineToken, a_missing_or_damaged_token_is_made_anew_owner_only_and_a_good_one_kept)
{
    QTemporaryDir dir;
    const QString player_dir = dir.path() + QLatin1Char('/');
    const QString path = player_dir + online_token_file_name;

    const t_online_token made = read_online_token(player_dir);
    EXPECT_TRUE(made.made_new);
    EXPECT_TRUE(made.kept);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(made.token).hasMatch()) << made.token.toStdString();
    EXPECT_EQ(kept_permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const t_online_token read = read_online_token(player_dir);
    EXPECT_FALSE(read.made_new);
    EXPECT_EQ(read.token, made.token);

    // A token copied from another machine, as the server takes it.
    write(path, "Copied_from-elsewhere\r\n");
    EXPECT_EQ(read_online_token(player_dir).token, "Copied_from-elsewhere");

    for (const QByteArray& damaged : {QByteArray(""), QByteArray("short"), QByteArray("0123456789abcdef0123 456789abcdef"),
                                     QByteArray(129, 'a'), QByteArray("0123456789abcdef\0", 17)}) {
        write(path, damaged);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        const t_online_token anew = read_online_token(player_dir);
        EXPECT_TRUE(anew.made_new) << damaged.toStdString();
        EXPECT_NE(anew.token, made.token);
        EXPECT_EQ(file_bytes(path), anew.token.toLatin1() + '\n');
        EXPECT_EQ(kept_permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST(OnlineToken, a_token_that_cannot_be_kept_says_so)
{
    QTemporaryDir dir;
    const QString player_dir = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(player_dir + online_token_file_name));
    const t_online_token made = read_online_token(player_dir);
    EXPECT_TRUE(made.made_new);
    EXPECT_FALSE(made.kept);
    EXPECT_TRUE(is_online_token(made.token.toLatin1()));
}

TEST(OnlineToken, a_good_token_is_read_whatever_surrounds_it_and_made_owner_only)
{
    QTemporaryDir dir;
    const QString player_dir = dir.path() + QLatin1Char('/');
    const QString path = player_dir + online_token_file_name;
    const QByteArray token = "Copied_from-elsewhere";
    struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + token + "\n"},
        {"blank lines round it", "\n\r\n  " + token + "  \r\n\n"},
        {"a second line", token + "\nmy token for the boards\n"},
        {"a large file", token + "\n" + QByteArray(100000, 'x')},
    };
    for (const auto& c : cases) {
        write(path, c.bytes);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        const t_online_token read = read_online_token(player_dir);
        EXPECT_FALSE(read.made_new) << c.what;
        EXPECT_EQ(read.token.toLatin1(), token) << c.what;
        EXPECT_EQ(kept_permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner) << c.what;
    }
    // One that cannot be read as a token is kept beside it before a new one is made.
    write(path, "my-token-was-here but mangled\n");
    EXPECT_TRUE(read_online_token(player_dir).made_new);
    EXPECT_EQ(file_bytes(path + ".damaged"), "my-token-was-here but mangled\n");
}

TEST(OnlineToken, a_link_at_its_name_is_never_followed)
{
    QTemporaryDir dir, elsewhere;
    const QString player_dir = dir.path() + QLatin1Char('/');
    const QString path = player_dir + online_token_file_name;
    const QString secret = elsewhere.filePath(QStringLiteral("secret"));
    const QString folder = elsewhere.filePath(QStringLiteral("folder"));
    write(secret, "0123456789abcdef0123456789abcdef\n");
    const QFileDevice::Permissions open_to_all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    QFile::setPermissions(secret, open_to_all);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QFileDevice::Permissions folder_permissions = QFile::permissions(folder);
    for (const QString& target : {secret, folder}) {
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(target, path));
        const t_online_token made = read_online_token(player_dir);
        EXPECT_TRUE(made.made_new) << "a token behind a link is not the player's";
        EXPECT_TRUE(made.kept);
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(file_bytes(path), made.token.toLatin1() + '\n');
    }
    EXPECT_EQ(file_bytes(secret), "0123456789abcdef0123456789abcdef\n");
    EXPECT_EQ(kept_permissions(secret), open_to_all);
    EXPECT_EQ(QFile::permissions(folder), folder_permissions);
    EXPECT_TRUE(QDir(folder).isEmpty());
}
