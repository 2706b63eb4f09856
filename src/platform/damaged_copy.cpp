/* damaged_copy.cpp: the first free name beside the file, or the copy already there. */
#include "platform/damaged_copy.h"

#include "platform/save_file.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Tries the numbered names in order, returning an earlier copy with the same bytes or saving to
// the first free name; with nine different copies present it gives up with an empty path.
constexpr int most_copies = 9;
}

t_damaged_copy keep_damaged_copy(const QString& path, const QByteArray& bytes)
{
    for (int n = 1; n <= most_copies; ++n) {
        const QString copy = path + QStringLiteral(".damaged") + (n == 1 ? QString() : QStringLiteral(".%1").arg(n));
        // exists() follows links, so a dangling link needs its own check to count as taken.
        if (QFileInfo::exists(copy) || QFileInfo(copy).isSymLink()) {
            QFile earlier(copy);
            if (earlier.open(QIODevice::ReadOnly) && earlier.size() == bytes.size() && earlier.readAll() == bytes)
                return {copy, false};
            continue;
        }
        return save_file(copy, bytes) ? t_damaged_copy{copy, true} : t_damaged_copy{};
    }
    return {};
}
