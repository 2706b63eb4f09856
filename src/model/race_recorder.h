/* race_recorder.h: the record of the race being sailed, fed by the game as the race runs. */
#pragma once

#include "model/race_record.h"

#include <optional>

struct t_race;
struct t_fleet;
class t_random;

// The start of a record as the race gives it: its game, level, water, score and boats. The
// clock the race before left, the draws and the course are the caller's to add.
t_race_start race_start_of(const t_race& race);

class t_race_recorder {
public:
    // A new record, of the race as it stands before its first tick; a record not taken is dropped.
    void begin(const t_race_start& start, const t_race& race, const t_fleet& fleet, std::int64_t recorded_at);
    bool recording() const { return record_.has_value(); }
    // The record as far as it has gone, before it is taken.
    const std::optional<t_race_record>& so_far() const { return record_; }

    // Before each step of the race: the time it is stepped at, and the helm and the water as
    // it finds them; at the first, the generator's position.
    void tick(std::int64_t now, const t_race& race, const t_random& random);
    // Once the tick has done everything (the rivals sailed, every draw of it made).
    void tick_done(const t_race& race, const t_fleet& fleet);
    // After the race clock's second: the Arcade cannon if it fired in it, the end if it came.
    void clock_second(const t_race& race, const t_fleet& fleet);
    void pause();
    void resume();
    // Stop Racing, or the window closed: the end of the record. A race over already (it may
    // have ended in the tick whose messages stop it) is not stopped.
    void stop(const t_race& race, const t_fleet& fleet);

    // The record of a race that is over, and recording ends; nothing for a race stopped short
    // of its end by none of these, or sailed for longer than a record holds.
    std::optional<t_race_record> take();

private:
    void mark(t_race_mark_kind kind, QSize water = {});
    // Once the race is over, where it stands after each thing recorded.
    void note_end(const t_race& race, const t_fleet& fleet);

    std::optional<t_race_record> record_;
    bool over_ = false;
    bool stopped_ = false;
    bool too_long_ = false;
    bool cannon_ = false;
    std::optional<t_helm> helm_;
    QSize water_;
};
