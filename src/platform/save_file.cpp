/* save_file.cpp: atomic replacement of a file. */
#include "platform/save_file.h"

#include <QSaveFile>

bool save_file(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Flushed before the commit: a disc that fills up takes part of the buffer, and the
    // commit alone does not notice, so that a half-written file would replace the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
