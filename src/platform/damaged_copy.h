/* damaged_copy.h: a file that could not be read in full, kept beside it before it is replaced. */
#pragma once

#include <QByteArray>
#include <QString>

struct t_damaged_copy {
    QString path;          // empty when no copy could be made
    bool made_now = false; // false when an earlier copy already held the same bytes
};

// Keeps the bytes read from the file at path as "path.damaged", or, when that name already
// holds something else, as "path.damaged.2" up to "path.damaged.9": a copy is made once and
// never written over.
t_damaged_copy keep_damaged_copy(const QString& path, const QByteArray& bytes);
