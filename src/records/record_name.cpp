/* record_name.cpp: names read and written byte for byte. */
#include "records/record_name.h"

#include <array>

namespace {

// The lone low surrogate that carries one byte that is not UTF-8.
constexpr char16_t carried_byte = 0xDC00;

// A unit in this range is also the second half of some real letters: U+1F480 is stored as D83D
// DC80. The look at the unit before keeps such a pair from being taken for a carried byte.
bool is_carried(const QString& name, qsizetype i)
{
    const char16_t unit = name[i].unicode();
    return unit >= carried_byte + 0x80 && unit <= carried_byte + 0xFF && !(i > 0 && name[i - 1].isHighSurrogate());
}

// The length of the UTF-8 sequence at bytes[i], or 0 when none starts there: overlong forms,
// surrogates and code points past Unicode are not UTF-8.
qsizetype sequence_length(QByteArrayView bytes, qsizetype i, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(bytes[i]);
    // 80 to BF only continue a sequence, C0 and C1 could start only overlong forms, and F5 upwards
    // would pass U+10FFFF, so none of these is a lead.
    const qsizetype length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || i + length > bytes.size())
        return 0;
    // Both tables are indexed by the sequence's length: the lead byte's payload bits, and the
    // smallest code that needs that length.
    static constexpr std::array<char32_t, 5> lead_bits = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr std::array<char32_t, 5> least = {0, 0, 0x80, 0x800, 0x10000};
    code = lead & lead_bits[static_cast<std::size_t>(length)];
    for (qsizetype k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC. That is at least
        // 0x800, so three bytes are right; E0 80 80 comes to 0 and is refused below.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least[static_cast<std::size_t>(length)] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString name_from_file(QByteArrayView bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t code = 0;
        const qsizetype length = sequence_length(bytes, i, code);
        if (length == 0) {
            // A byte below 0x80 is a sequence of its own, so only 0x80 to 0xFF get here, the range
            // is_carried looks for: a lone E9 becomes U+DCE9.
            name += QChar(static_cast<char16_t>(carried_byte + static_cast<unsigned char>(bytes[i])));
            // Only one byte is passed over, so a good sequence right after a broken one is still
            // decoded.
            ++i;
        } else {
            if (QChar::requiresSurrogates(code)) {
                name += QChar(QChar::highSurrogate(code));
                name += QChar(QChar::lowSurrogate(code));
            } else {
                name += QChar(static_cast<char16_t>(code));
            }
            i += length;
        }
    }
    return name;
}

// Text between carried bytes is encoded in whole runs, which keeps surrogate pairs together;
// text_from is where the run not yet written starts. The units 'a', U+DCE9, 'b' give the bytes 61
// E9 62.
QByteArray name_for_file(const QString& name)
{
    QByteArray bytes;
    qsizetype text_from = 0;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (is_carried(name, i)) {
            bytes += QStringView(name).sliced(text_from, i - text_from).toUtf8();
            bytes += static_cast<char>(name[i].unicode() - carried_byte);
            text_from = i + 1;
        }
    return bytes + QStringView(name).sliced(text_from).toUtf8();
}

// One unit replaces one unit, so the length stays. The result is for display only: name_for_file
// would write the replaced letters as UTF-8, not as the bytes read.
QString shown_name(const QString& name)
{
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (is_carried(name, i))
            shown[i] = QChar(static_cast<char16_t>(name[i].unicode() - carried_byte));
    return shown;
}

QString typed_name(const QString& text)
{
    QString name;
    // The limit counts UTF-16 units of the result, so a CR LF uses up one place, and a letter
    // stored as a pair two.
    for (qsizetype i = 0; i < text.size() && name.size() < max_name_length; ++i) {
        const bool line_break = text[i] == u'\r' || text[i] == u'\n';
        // Steps onto the LF so that the pair gives one blank; two breaks in a row still give two.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        name += line_break ? QChar(u' ') : text[i];
    }
    // A letter beyond the plane of two-byte characters is not cut in half.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name;
}
