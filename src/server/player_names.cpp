/* player_names.cpp: names read as UTF-8 strictly, character by character; their look told by
   ICU's spoof checker. */
#include "server/player_names.h"

#include <unicode/uchar.h>
#include <unicode/uspoof.h>

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringDecoder>
#include <algorithm>

namespace {
// Marks on one letter a reader can still see it under: a letter with 31 paints over its rows.
constexpr int most_marks_on_a_letter = 3;
} // namespace

// The checks run from cheap to costly and the first fault found is returned. The later ones index
// and classify whole characters, so they rely on the earlier ones having proved the text decodable
// and not empty.
std::string name_fault(const std::string& name)
{
    if (name.empty())
        return "a name is needed";
    // No UTF-8 character takes more than 4 bytes, so past 128 bytes the name must exceed 32
    // characters and need not be decoded.
    if (name.size() > 4 * longest_name)
        return "the name is too long";
    // Stateless makes a sequence cut short at the end an error instead of a state kept for a next
    // call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    // Encoding back must give the same bytes, which also catches anything the decoder dropped
    // without an error, such as a leading byte order mark.
    if (decode.hasError() || text.toUtf8().toStdString() != name)
        return "the name is not valid UTF-8";
    // In UTF-32 a character beyond the 16-bit range counts once, not as two surrogates; an "e"
    // with a separate accent still counts as two.
    const auto characters = text.toUcs4();
    if (characters.empty())
        return "a name is needed";
    if (characters.size() > longest_name)
        return "the name is too long: at most " + std::to_string(longest_name) + " characters";
    // The format category takes in zero-width joiners and direction overrides, so emoji built with
    // joiners are refused too.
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
    // Blanks that are letters or symbols to Unicode: a Hangul filler, a Braille blank.
    const auto invisible = [](uint c) {
        return u_isUWhiteSpace(static_cast<UChar32>(c)) || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
               || u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GENERAL_CATEGORY) == U_NON_SPACING_MARK
               || u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GENERAL_CATEGORY) == U_ENCLOSING_MARK
               || c == 0x2800 || c == 0x115F || c == 0x1160;
    };
    if (std::all_of(characters.begin(), characters.end(), invisible))
        return "the name shows nothing a reader can see";
    // The count restarts at each character that is no mark: a letter with three marks passes, a
    // fourth in a row is refused.
    int marks = 0;
    for (const uint c : characters) {
        const auto category = QChar::category(c);
        marks = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing || category == QChar::Mark_SpacingCombining
                    ? marks + 1
                    : 0;
        if (marks > most_marks_on_a_letter)
            return "the name stacks marks on a letter";
    }
    return {};
}

// "e" followed by U+0301 becomes the single U+00E9. Invalid bytes would turn into replacement
// characters without an error, so name_fault comes first.
std::string normal_name(const std::string& name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

std::string name_skeleton(const std::string& name)
{
    // Made once: its checks are safe to run from many threads at once.
    static USpoofChecker* const checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return uspoof_open(&status);
    }();
    std::string skeleton(name.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uspoof_getSkeletonUTF8(checker, 0, name.c_str(), static_cast<int32_t>(name.size()), skeleton.data(),
                                                  static_cast<int32_t>(skeleton.size()), &status);
    // A skeleton too long for the buffer also lands here; the case-folded name then matches only
    // names differing in case, not lookalikes.
    if (U_FAILURE(status) || length < 0)
        return QString::fromStdString(name).toCaseFolded().toStdString();
    // The length is in bytes; the cut drops the unused zeros, which would otherwise spoil
    // comparisons.
    skeleton.resize(static_cast<std::size_t>(length));
    return skeleton;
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
    // 16 bytes are filled as four 32-bit words from the system's generator, giving 32 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return bytes.toHex().toStdString();
}

// The salt is hashed as the text given, not decoded from hex, and before the token; changing
// either would stop stored hashes from matching.
std::string salted_hash(const std::string& salt, const std::string& token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(salt.data(), static_cast<qsizetype>(salt.size())));
    hash.addData(QByteArrayView(token.data(), static_cast<qsizetype>(token.size())));
    return hash.result().toHex().toStdString();
}
