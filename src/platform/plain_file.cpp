/* plain_file.cpp: the file's kind asked of what was opened, so that it cannot change between. */
#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString open_plain_file(QFile& file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    // Without waiting: opening a pipe to read waits for a writer.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return QStringLiteral("it cannot be read");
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
