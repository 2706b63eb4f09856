/* plain_file.cpp: the file's kind asked of what was opened, so that it cannot change between. */
#include "platform/plain_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString open_plain(QFile& file, int flags)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // Without waiting: opening a pipe to read waits for a writer.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags);
    if (handle < 0)
        return errno == ELOOP ? QStringLiteral("it is a link") : QStringLiteral("it cannot be read");
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        return S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder") : QStringLiteral("it is not a plain file");
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return QStringLiteral("it cannot be read");
    }
    return {};
}

} // namespace

QString open_plain_file(QFile& file)
{
    return open_plain(file, 0);
}

QString open_own_plain_file(QFile& file)
{
    return open_plain(file, O_NOFOLLOW);
}
