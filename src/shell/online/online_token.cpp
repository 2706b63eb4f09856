/* online_token.cpp: the token read, or made from the system's random source and kept. */
#include "shell/online/online_token.h"

#include "platform/damaged_copy.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype shortest_token = 16;
constexpr qsizetype longest_token = 128;
// A token stands at the start of its file; what follows it is not read.
constexpr qsizetype most_token_file_read = 4096;

QString new_token()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    return QString::fromLatin1(bytes.toHex());
}

// Written beside it, owner-only from the first byte, and renamed over the name: a link or
// anything else standing at the name is replaced, never followed.
bool write_token(const QString& path, const QString& token)
{
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new"));
    ::unlink(temporary.constData());
    const int handle = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (handle < 0)
        return false;
    const QByteArray bytes = token.toLatin1() + '\n';
    const bool written = ::write(handle, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size()
                         && ::fsync(handle) == 0;
    ::close(handle);
    if (written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

// The token in what the file holds: its first line that is not blank, after a byte-order mark.
QByteArray token_in(QByteArray text)
{
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    for (const QByteArray& line : text.split('\n'))
        if (const QByteArray trimmed = line.trimmed(); !trimmed.isEmpty())
            return trimmed;
    return {};
}

// The file at the name when it is a plain file, not through a link: its first bytes, and
// made owner-only (a token is no one else's to read). Nothing when it is not there or is
// something else.
std::optional<QByteArray> own_file_start(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return std::nullopt;
    }
    ::fchmod(handle, S_IRUSR | S_IWUSR);
    QByteArray bytes(most_token_file_read, '\0');
    const ssize_t got = ::read(handle, bytes.data(), static_cast<std::size_t>(bytes.size()));
    ::close(handle);
    bytes.resize(got > 0 ? got : 0);
    return bytes;
}

} // namespace

bool is_online_token(QByteArrayView text)
{
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return text.size() >= shortest_token && text.size() <= longest_token && std::all_of(text.begin(), text.end(), allowed);
}

t_online_token read_online_token(const QString& player_dir)
{
    const QString path = player_dir + online_token_file_name;
    if (const std::optional<QByteArray> held = own_file_start(path)) {
        const QByteArray text = token_in(*held);
        if (is_online_token(text))
            return {QString::fromLatin1(text), false, true};
        // Kept as it was, as the records keep theirs: the player may yet want the name it owned.
        if (!held->isEmpty())
            keep_damaged_copy(path, *held);
    }
    t_online_token made{new_token(), true, false};
    made.kept = write_token(path, made.token);
    return made;
}

QString new_online_token_words()
{
    return QStringLiteral("A new online token was made: your name may need claiming again.");
}
