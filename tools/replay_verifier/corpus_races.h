/* corpus_races.h: races sailed headless by the autopilot and recorded as the game records them,
   for a corpus of replays that every build of the game must sail to the same bits. */
#pragma once

#include "model/course_file.h"
#include "model/race_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct t_corpus_race {
    std::string name; // the file's name, without its suffix
    t_game_mode mode = racing_simulation;
    std::int32_t level = 1;
    t_difficulty difficulty = easy;
    std::uint32_t seed = 1;
    std::int32_t rivals = 0;
    t_skill skill = t_skill::club;
    // A player's own course, as the course image holds it; the level is then 1.
    std::vector<std::uint8_t> own_record;
    std::string own_title;
    std::optional<std::uint32_t> conditions_seed; // a daily race's wind
    bool whole = false; // sailed to its end however long it takes, not stopped after a few minutes
};

// Every shipped course once, the difficulty turning with the level; a few courses at every
// difficulty; rivals of each skill; the Arcade Game's hazards; a daily race and a player's course.
std::vector<t_corpus_race> corpus_races();

// The race sailed from its countdown, stopped after most_ticks if it has not ended by then and
// is not to be sailed whole.
std::optional<t_race_record> sail_corpus_race(const t_course_image& shipped, const t_corpus_race& race,
                                              std::int64_t most_ticks);
