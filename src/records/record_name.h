/* record_name.h: names the player types for a record or a saved game, and how the files keep them. */
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A name is one line: a pasted text is cut at its first line break, so that the
// line-per-field record files stay aligned.
inline QString first_line(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return text.left(i);
    return text;
}

// A name line of a file. Bytes that are not UTF-8 (a name written in another encoding) are
// carried as the lone code units U+DC80..U+DCFF, which no decoded text holds, so that
// name_for_file gives back the very bytes read.
QString name_from_file(QByteArrayView bytes);
QByteArray name_for_file(const QString& name);
// The name as lists, captions and messages show it: a carried byte as its Latin-1 letter, the
// likeliest reading of a name from an older file.
QString shown_name(const QString& name);
