/* json_text.cpp: JSON strings escaped as the standard asks. */
#include "server/json_text.h"

#include <cstdio>

// Writes text as JSON strings, copying it byte by byte so that UTF-8 passes through unchanged, and
// wraps a refusal's reason in an object by the same means.
std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            // Cast first: where char is signed, the bytes of accented letters are negative and
            // would pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string json_error(std::string_view reason)
{
    return "{\"error\": " + json_string(reason) + "}";
}
