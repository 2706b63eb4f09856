/* online_token.h: the secret that proves to the leaderboard server that a name is this player's,
   kept in the player's folder. */
#pragma once

#include <QByteArrayView>
#include <QString>

inline const QString online_token_file_name = QStringLiteral("online_token");

// What the server takes as a token: 16 to 128 letters, digits, '-' and '_'.
bool is_online_token(QByteArrayView text);

struct t_online_token {
    QString token;
    // There was no token, or the file did not hold one, so this one is new: a name the player
    // claimed with the old one is no longer theirs to send under until claimed again.
    bool made_new = false;
    // False when the new token could not be written, so that the next start makes another.
    bool kept = true;
};

// The token kept in player_dir (ending in the path separator), read as the player may have
// copied it from another machine (a byte-order mark, blank lines and lines after it are left
// aside) and made owner-only; a missing or damaged file gets a new random token, written for the
// owner's eyes only, the damaged one kept beside it (online_token.damaged). A link or a folder
// at the name is never followed: it is replaced, or the token not kept.
t_online_token read_online_token(const QString& player_dir);

// What to tell the player once when the token is new.
QString new_online_token_words();
