/* int_text.cpp: whole numbers from text. */
#include "platform/int_text.h"

#include "platform/errors.h"

// One pass from left to right, so order matters: blanks, then sign, then "$". "-$10" gives -16,
// while "$-10" is refused.
std::optional<std::int32_t> parse_int(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    }
    // Refuses empty text, blanks alone, a lone sign and a lone "$", which would otherwise skip the
    // loop and come out as 0.
    if (i == text.size())
        return std::nullopt;

    const std::uint64_t base = hex ? 16 : 10;
    // The negative side reaches one further: "-2147483648" fits, "2147483648" does not.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        std::uint64_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint64_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<std::uint64_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<std::uint64_t>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        if (value > limit) // checked every digit, so any length of text is safe
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Hex bits are read as signed before the sign applies, so "-$FFFFFFFF" gives 1. In 64 bits
    // 2147483648 can be held and negated.
    const auto magnitude = static_cast<std::int64_t>(hex ? static_cast<std::int32_t>(bits) : static_cast<std::int64_t>(value));
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t str_to_int(const QString& text)
{
    // Characters outside ASCII become bytes that match no digit, so they raise the error.
    const QByteArray bytes = text.toUtf8();
    if (auto value = parse_int(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return *value;
    throw t_platform_error(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}
