/* int_text.h: whole numbers from text, the way the edit boxes and the settings file read them. */
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// Leading blanks, an optional sign, then decimal digits or "$" and hex digits; nothing after.
// Decimal must fit 32 bits signed; hex may use all 32 bits (so "$FFFFFFFF" is -1).
std::optional<std::int32_t> parse_int(std::string_view text);

// As parse_int, but a text that is not a number raises
// "'<text>' is not a valid integer value".
std::int32_t str_to_int(const QString& text);
