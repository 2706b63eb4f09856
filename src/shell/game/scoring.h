/* scoring.h: the ends of a race as the player lives them (the waits, the speed points, the way
   on), the level reached, and the records entered at the end of a game. */
#pragma once

#include "model/out_of_race_cause.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

struct t_game;

class t_scoring {
public:
    explicit t_scoring(t_game& game) : game_(game) {}

    // The ends of a race are played in two parts. First, with the step's other events, what
    // the player sees at once: the race over, and for a loss the sound, the message, the
    // cause marked on the water and said on line 3, a boat lost.
    void finished();
    void out_of_race(const QString& message, std::string_view sound);
    // Then, once the tick that ended the race is over, the way on: after a finish in the Arcade
    // Game a wait and the speed points, after a loss a wait; then the next race or the docks.
    void after_finish();
    void after_out_of_race();
    // What follows each wait, and the rivals' wait.
    void add_speed_points();
    void way_on_after_finish();
    void way_on_after_out_of_race();
    void end_of_game();
    void set_level_reached(std::int32_t level);
    void snapshot_for_save();

private:
    // The name boxes of a new record: at the top, and lower down ("%1" is the rank).
    struct t_record_boxes {
        QString first_caption, first_prompt, other_caption, other_prompt;
    };
    void enter_hi_score();
    void enter_best_time();
    // The name of a record new at a rank (from 0), or, for no rank (-1), "Better luck next time!".
    std::optional<QString> ask_name(int rank, const t_record_boxes& boxes);

    t_game& game_;
};
