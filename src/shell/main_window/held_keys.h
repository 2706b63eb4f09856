/* held_keys.h: the keys held down at the main window, as X sends them. */
#pragma once

#include <cstdint>

class t_window_timer;

// X repeats a held key as a release and a press of the same time, and Qt does not always mark
// the pair as the system's repeat: taken at their word they would end and start the hold over
// and over.
struct t_held_keys {
    int control_key = 0; // the key holding a control button down, 0 for none
    int released_key = 0; // the control key let go last, and when
    std::uint64_t released_at = 0;
    t_window_timer* tab_let_go = nullptr; // Tab's release counts once no press follows at once

    // Whether a press of the key at that time is the system's repeat of the control key just let go.
    bool repeats_release(int key, std::uint64_t time) const
    {
        return time != 0 && key == released_key && time == released_at;
    }
};
