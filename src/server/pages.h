/* pages.h: the server's pages for a person: plain HTML and SVG, no script, fitting a phone's
   screen and a desktop's. */
#pragma once

#include "server/run_track.h"
#include "server/store.h"

#include <optional>
#include <string>
#include <vector>

// Every text of the pages passes through here: names and titles are the players'.
std::string html_escape(std::string_view text);

std::string front_page(const std::vector<t_board_summary>& boards);
std::string board_page(const t_leaderboard& board);
// The run's track on its course coloured by speed, and its legs; without a track when the
// replay cannot be sailed here.
std::string run_page(const t_stored_run& run, const std::optional<t_run_track>& track);
std::string missing_page(const std::string& what);
// A request refused, for a reason given in one line.
std::string refused_page(const std::string& why);

// "5:43": the Racing Simulation's clock, as the game shows a best time.
std::string clock_words(std::int32_t seconds);
// "Course 15, Hard" or the player's course's title and its difficulty.
std::string board_words(const std::string& key, const std::string& title);
