/* player_names.cpp: names read as UTF-8 strictly, character by character. */
#include "server/player_names.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringDecoder>

std::string name_fault(const std::string& name)
{
    if (name.empty())
        return "a name is needed";
    if (name.size() > 4 * longest_name)
        return "the name is too long";
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    if (decode.hasError() || text.toUtf8().toStdString() != name)
        return "the name is not valid UTF-8";
    const auto characters = text.toUcs4();
    if (characters.empty())
        return "a name is needed";
    if (characters.size() > longest_name)
        return "the name is too long: at most " + std::to_string(longest_name) + " characters";
    for (const uint c : characters) {
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return "the name holds a control character";
        default:
            break;
        }
    }
    if (QChar::isSpace(characters.front()) || QChar::isSpace(characters.back()))
        return "the name begins or ends with a blank";
    return {};
}

std::string token_fault(const std::string& token)
{
    if (token.size() < 16 || token.size() > 128)
        return "the token must be 16 to 128 characters";
    for (const char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return "the token may hold only letters, digits, '-' and '_'";
    return {};
}

std::string new_salt()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toHex().toStdString();
}

std::string salted_hash(const std::string& salt, const std::string& token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(salt.data(), static_cast<qsizetype>(salt.size())));
    hash.addData(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())));
    return hash.result().toHex().toStdString();
}
