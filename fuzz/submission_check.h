/* submission_check.h: the server's reading of a submitted race, as the fuzz target and the
   server's tests run it over any bytes. */
#pragma once

#include <string>
#include <string_view>

// Empty when the bytes were judged soundly: accepted with a board and a time the game can
// have, or refused with a status and one line; the same bytes judged alike twice.
std::string check_submission(std::string_view bytes);
