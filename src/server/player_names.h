/* player_names.h: the names on the boards and the tokens that own them: checked before
   anything is stored, and a token kept only as a salted hash. */
#pragma once

#include <string>

// A name is 1 to 32 characters of valid UTF-8, without control or formatting characters and
// without blanks at either end, with something a reader can see and no letter buried under
// more than a few marks.
inline constexpr int longest_name = 32;
// Empty when the name may stand on a board; otherwise why not, in a few words.
std::string name_fault(const std::string& name);

// The name as it is compared and kept: Unicode's composed form (NFC), so that a name typed
// two ways is one name. The name must be valid UTF-8.
std::string normal_name(const std::string& name);
// What the name looks like to a reader: Unicode's confusable skeleton, so that a name that
// looks like one taken is taken.
std::string name_skeleton(const std::string& name);

// The game's token: 16 to 128 letters, digits, '-' or '_'.
std::string token_fault(const std::string& token);

// Fresh random bytes in hex, for a salt.
std::string new_salt();
// The SHA-256 in hex of the salt and the token: all the store keeps of a token.
std::string salted_hash(const std::string& salt, const std::string& token);
