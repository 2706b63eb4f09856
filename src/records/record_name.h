/* record_name.h: names the player types for a record or a saved game. */
#pragma once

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
