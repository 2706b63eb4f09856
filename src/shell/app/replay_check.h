/* replay_check.h: a replay file sailed again without a window, and what came of it in one line. */
#pragma once

#include <QString>

class t_replay;

struct t_replay_check {
    // 0: it ended exactly as recorded; 1: it did not; 2: it could not be read or sailed.
    int exit_code = 2;
    QString line; // for standard output, or for 2 standard error
};

// Sails the replay in the file again on the shipped courses read from data_dir: its course,
// mode and difficulty, how it ended and after what race time, and whether it reached the
// recorded end; or why it cannot be sailed. Nothing is written.
t_replay_check check_replay(const QString& path, const QString& data_dir);

// How the race a replay has sailed to its end ended, in words: "finished in 5:43 (2nd of 4)",
// "out of the race after 1:02: ...", "stopped after 0:40".
QString replay_outcome_words(const t_replay& replay);
