/* scoring.h: points, boats, the level reached, every end of a race, and the records entered
   at the end of a game. */
#pragma once

#include "records/out_of_race_cause.h"

#include <QString>
#include <cstdint>

struct t_game;

inline constexpr std::int32_t points_per_boat = 100000;
inline constexpr std::int32_t most_boats = 6;

class t_scoring {
public:
    explicit t_scoring(t_game& game) : game_(game) {}

    // A new game: score, boats and the next boat's score start afresh.
    void init();
    // Acts once on each new gate: the level reached, leg points, the finish and its speed
    // points, new boats. The finish ends the race and may start the next before it returns.
    void update(std::int32_t gate);
    void end_of_game();
    // The boat is out of the race: the message, the sound, the cause marked on the water and
    // said on line 3, a boat lost, and the way on. A race that has already ended is not ended again.
    void out_of_race(const QString& message, const QString& sound, const t_out_cause& cause);
    void set_level_reached(std::int32_t level);
    void snapshot_for_save();
    void update_boats();
    void set_next_boat_score();

private:
    // The name boxes of a new record: at the top, and lower down ("%1" is the rank).
    struct t_record_boxes {
        QString first_caption, first_prompt, other_caption, other_prompt;
    };
    void enter_hi_score();
    void enter_best_time();
    // Places a value in a list of records, asking the name, or says "Better luck next time!";
    // true when it was placed.
    template <class List, class Better>
    bool place_record(List& list, std::int32_t value, Better at_least_as_good, const t_record_boxes& boxes);
    // Waits; false when the game was stopped or another race begun meanwhile.
    bool wait_in_same_race(int seconds);
    void boats_changed();

    t_game& game_;
};
