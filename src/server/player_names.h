/* player_names.h: the names on the boards and the tokens that own them: checked before
   anything is stored, and a token kept only as a salted hash. */
#pragma once

#include <string>

// A name is 1 to 32 characters of valid UTF-8, without control or formatting characters and
// without blanks at either end.
inline constexpr int longest_name = 32;
// Empty when the name may stand on a board; otherwise why not, in a few words.
std::string name_fault(const std::string& name);

// The game's token: 16 to 128 letters, digits, '-' or '_'.
std::string token_fault(const std::string& token);

// Fresh random bytes in hex, for a salt.
std::string new_salt();
// The SHA-256 in hex of the salt and the token: all the store keeps of a token.
std::string salted_hash(const std::string& salt, const std::string& token);
