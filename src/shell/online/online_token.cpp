/* online_token.cpp: the token read, or made from the system's random source and kept. */
#include "shell/online/online_token.h"

#include "platform/plain_file.h"
#include "platform/save_file.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <array>

namespace {

constexpr qsizetype shortest_token = 16;
constexpr qsizetype longest_token = 128;
constexpr QFileDevice::Permissions owner_only = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString new_token()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof words);
    return QString::fromLatin1(bytes.toHex());
}

// The token's file made empty and owner-only before it is written: the atomic save keeps the
// permissions of the file it replaces, and a token is never readable by others, not even while
// it is being written.
bool write_token(const QString& path, const QString& token)
{
    QFile file(path);
    if (file.exists())
        file.setPermissions(owner_only);
    else if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, owner_only))
        file.close();
    return save_file(path, token.toLatin1() + '\n') && file.setPermissions(owner_only);
}

} // namespace

bool is_online_token(QByteArrayView text)
{
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return text.size() >= shortest_token && text.size() <= longest_token && std::all_of(text.begin(), text.end(), allowed);
}

t_online_token read_online_token(const QString& player_dir)
{
    const QString path = player_dir + online_token_file_name;
    QFile file(path);
    if (open_plain_file(file).isEmpty()) {
        const QByteArray text = file.read(longest_token + 3).trimmed();
        if (is_online_token(text))
            return {QString::fromLatin1(text), false, true};
    }
    t_online_token made{new_token(), true, false};
    made.kept = write_token(path, made.token);
    return made;
}

QString new_online_token_words()
{
    return QStringLiteral("A new online token was made: your name may need claiming again.");
}
