/* submission.h: a submitted replay judged by sailing it again: the board it belongs on and the
   time the server's own sailing reached, or why it is refused. */
#pragma once

#include "model/course_file.h"
#include "model/race_record.h"

#include <QByteArray>
#include <QDate>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A ten-minute race takes some 20 KB; a thousand times that is no race of the game.
inline constexpr qsizetype largest_submission = 1024 * 1024;

inline constexpr int http_bad_request = 400;
inline constexpr int http_forbidden = 403;
inline constexpr int http_conflict = 409;
inline constexpr int http_too_large = 413;
inline constexpr int http_unprocessable = 422;

struct t_accepted_run {
    std::string board;        // "COURSE/DIFFICULTY", as the board's address names it
    std::string course_title;
    std::int32_t seconds = 0; // the Racing Simulation's clock when the boat finished
    std::int64_t ticks = 0;   // game ticks from the gun to the finish: breaks a tie of seconds
    std::string digest;       // of the race as sailed: the same race sent twice is one run
    std::vector<std::string> helm_blocks; // by which a run that follows another's is told
    std::uint16_t rules = rules_version;
};

struct t_judgement {
    std::optional<t_accepted_run> run;
    int status = http_bad_request; // when refused
    std::string reason;            // one line, when refused
};

// The SHA-256 of the bytes, in hex.
std::string replay_digest(const QByteArray& bytes);

// Reads the bytes with the game's own reader and sails the race again from its start on the
// shipped courses (or the course it carries), under this server's rules; only a Racing
// Simulation race that reaches its recorded end with a finish is accepted, its time the
// server's own sailing's. A daily race is taken from its day (UTC) for as long as the game
// offers it and a day more. A demo race, or one the game's autopilot sailed, is refused
// unless demos_ranked (a server to try the game out on).
t_judgement judge_submission(const QByteArray& bytes, const t_course_image& shipped, bool demos_ranked = false,
                             QDate today = QDate());
