/* store.h: the boards' store: players and their runs in a database whose schema is upgraded
   when the server starts; every statement's values bound, never written into its text. */
#pragma once

#include "server/database.h"
#include "server/submission.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The schema this server writes; an older database is brought up to it at start.
inline constexpr int store_schema_version = 4;
// A board shows this many runs.
inline constexpr int board_length = 100;

struct t_board_run {
    std::int64_t id = 0;
    std::string name;
    std::int32_t seconds = 0;
    std::int64_t ticks = 0;
    std::int64_t rank = 0;
    std::int64_t submitted_at = 0; // milliseconds since 1970 (UTC)
    std::int64_t runs = 0;         // of a sailor's best on a board: the runs they have sent to it
};

struct t_leaderboard {
    std::string key;   // "15/hard"
    std::string title; // the course's, as its first run gave it; empty while it has none
    std::int64_t sailors = 0;
    std::vector<t_board_run> runs; // each sailor's best, the best first
    std::optional<t_board_run> own; // the token's best run, when a token was given and it has one
};

struct t_board_summary {
    std::string key;
    std::string title;
    std::int64_t sailors = 0;
    t_board_run best;
};

struct t_stored_run {
    t_board_run run;
    std::string board;
    std::string title;
    std::string replay;
    std::uint16_t rules = 1; // the rules it was sailed under
};

enum class t_submit_outcome { accepted, duplicate, wrong_token, copy, look_alike };

struct t_submitted {
    t_submit_outcome outcome = t_submit_outcome::accepted;
    std::int64_t id = 0;
    std::string board;
    std::int64_t rank = 0;      // the sailor's place, at their best
    std::int32_t seconds = 0;
    std::int64_t sailors = 0;   // on the board now, this run's among them
    std::string title;          // the board's, as t_leaderboard's
    std::string copied_from;    // for a copy: whose run it copies; for a look-alike: the name taken
};

class t_store {
public:
    // Creates or upgrades the schema; throws t_database_down or t_database_error.
    explicit t_store(std::unique_ptr<t_database> database);

    t_dialect dialect() const { return database_->dialect(); }
    int schema_version();

    // The run under the name, in one transaction: the name bound to the token if it is new,
    // refused if it is bound to another. The same race again under the same name is the run
    // already stored; the same race under another name, or one whose helm follows another
    // name's run for most of the race, is a copy of that run and is stored nowhere.
    t_submitted submit(const t_accepted_run& run, const std::string& name, const std::string& token,
                       const std::string& replay, std::int64_t now_ms);
    t_leaderboard board(const std::string& key, const std::string& token = {});
    std::optional<t_stored_run> run(std::int64_t id);
    std::vector<t_board_summary> boards();

private:
    void upgrade();
    std::string token_key(const std::string& token) const;

    std::unique_ptr<t_database> database_;
    std::string token_salt_; // the store's own, for finding a player by token
};
