/* record_name.h: names the player types for a record or a saved game, and how the files keep them. */
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// As long as a name may be typed: the lists show it whole, with the number after it.
inline constexpr int max_name_length = 30;

// A name as typed or pasted, as the game keeps it: one line, each line break (CR LF, CR or LF)
// a blank, so that the line-per-field record files stay aligned and nothing pasted is lost,
// and at most max_name_length characters.
QString typed_name(const QString& text);

// A name line of a file. Bytes that are not UTF-8 (a name written in another encoding) are
// carried as the lone code units U+DC80..U+DCFF, which no decoded text holds, so that
// name_for_file gives back the very bytes read.
QString name_from_file(QByteArrayView bytes);
QByteArray name_for_file(const QString& name);
// The name as lists, captions and messages show it: a carried byte as its Latin-1 letter, the
// likeliest reading of a name from an older file.
QString shown_name(const QString& name);
