/* errors.h: errors of the platform, which the window's handlers report in a message box. */
#pragma once

#include <stdexcept>
#include <string>

// A number that does not parse, a file that cannot be read: the action stops, the game goes on.
class t_platform_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
