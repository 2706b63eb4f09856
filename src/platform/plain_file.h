/* plain_file.h: a file opened from a name the player gives, only when it is a plain file. */
#pragma once

#include <QFile>
#include <QString>

// Opens the file of file's name to read when it is a plain file, a link to one included: a
// pipe would hold its reader until something writes to it, a folder reads as nothing and a
// device may never end. Empty when opened; otherwise why not, in words that follow a name
// ("it cannot be read", "it is a folder", "it is not a plain file").
QString open_plain_file(QFile& file);

// The same for a file of the game's own folders, which it never reads through a link: a link
// there was put by someone else ("it is a link").
QString open_own_plain_file(QFile& file);
