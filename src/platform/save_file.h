/* save_file.h: replacing a whole file so that it is either all new or all old. */
#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes beside the file and renames them over it once they are all on disc. False
// when any of it failed (a full disc, a read-only folder, a folder of that name); the old
// file, if any, is then untouched and nothing is left beside it.
bool save_file(const QString& path, const QByteArray& bytes);
