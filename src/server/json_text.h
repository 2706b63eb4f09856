/* json_text.h: the few pieces of JSON the server writes. */
#pragma once

#include <string>
#include <string_view>

// The text as a JSON string, quotes included; the text must be valid UTF-8.
std::string json_string(std::string_view text);
// {"error": "..."}: every refusal's body.
std::string json_error(std::string_view reason);
