/* game.h: the one game: the race, the records, the services it runs on and the panels. */
#pragma once

#include "model/course_file.h"
#include "model/fleet.h"
#include "model/race.h"
#include "model/race_debrief.h"
#include "model/race_record.h"
#include "model/random.h"
#include "platform/clock.h"
#include "platform/sound_player.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/own_course_times.h"
#include "records/record_changes.h"
#include "records/saved_games.h"
#include "shell/game/game_ui.h"
#include "shell/game/kept_file.h"
#include "shell/game/own_courses.h"
#include "shell/game/sound_effects.h"
#include "view/controls.h"

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class t_instr_panel;
class t_info_panel;
class t_scoring;
class t_ghost;
class t_sailing_aids;
class t_rivals_view;

// What the outside world gives the game: time, chance, sound and the player's answers.
struct t_services {
    t_clock& clock;
    t_random& random;
    t_sound_player& player;
    t_game_ui& ui;
    // Tests fire the game's timers themselves.
    bool timers_by_hand = false;
};

// How the last race ended, for the next race's reset and the dialog between them: none at a
// new game, so the next race is the game's first.
enum class t_race_result : std::uint8_t { none, completed, out_of_race };

// Where the run of a game stands. A race ends in a wait, or in the rivals' wait, and each wait
// is one single shot of a timer: when it fires, the event loop goes on with what follows it.
enum class t_phase : std::uint8_t {
    docks,             // no race: the main menu
    countdown,         // a race begun, before its cannon
    racing,            // after the cannon
    after_finish,      // Arcade Game: the wait before the speed points
    rivals,            // Racing Simulation: the rivals sail on after the player's finish
    after_out_of_race, // the wait after a race ended out of it, with a boat left
    game_over,         // the wait after the last boat was lost
    between_races,     // the wait before the dialog between races
};

// The session's operations that the rules of a race's end, and a loaded game, call back.
class t_shell {
public:
    virtual ~t_shell() = default;
    virtual void start_race() = 0;
    virtual void between_races() = 0;
    virtual void stop_game() = 0;
    // The game enters a phase that ends in a wait of seconds, as the game's own waits count them.
    virtual void wait_in(t_phase phase, int seconds) = 0;
    virtual void stop_timers() = 0;
    virtual bool game_tick_enabled() const = 0;
    virtual void enable_save_items(bool enabled) = 0;
    // The race has ended: from now on only its own path goes on.
    virtual void end_race() = 0;
    virtual bool racing() const = 0;
    // The choices a loaded game makes, exactly as if the player made them.
    virtual void set_mode(t_game_mode mode) = 0;
    virtual void set_difficulty(t_difficulty difficulty) = 0;
    virtual void set_sound_effects(bool on) = 0;
    virtual void set_caption(const QString& caption) = 0;
    // After the player's finish, the rivals still sailing get a few seconds more, the ticks
    // going on and the player's time standing: true when that wait has begun, and the way on
    // after the finish comes when it ends.
    virtual bool fleet_finishing() = 0;
    // The race being recorded, as far as it has gone: its start, ticks and helm.
    virtual std::optional<t_race_record> race_so_far() const = 0;
};

// The records the player has earned and the games they saved, with the files they are kept in.
struct t_records {
    t_hi_scores hi_scores{};
    t_best_times best_times{};
    // The track of each best time, sailed beside the boat as the ghost.
    t_ghost_tracks ghosts{};
    t_own_course_times own_times;
    // The saved games held, in file order.
    t_saved_games saved_games{};
    std::int32_t saved_game_count = 0;
    // The record and saved-games files as this copy last read or wrote them, for merging with
    // what another copy of the game writes meanwhile.
    t_file_state<t_hi_score_change> scores_file;
    t_file_state<t_best_time_change> times_file; // the ghosts' file goes with it
    t_file_state<t_own_time_change> own_times_file;
    t_file_state<t_saved_game_change> games_file;
};

// The player's choices that the settings file keeps beside the mode and difficulty.
struct t_settings {
    bool sound_effects_on = true;
    std::int32_t zoom = 0; // a percentage, or 0 for automatic
    bool show_ghost = true;
    // The sailing aids, off until the player turns them on.
    bool sailing_aids = false;
    // The Racing Simulation's rivals: how many and how well they sail.
    std::int32_t rival_count = 0;
    t_skill rival_skill = t_skill::club;
    // The leaderboards, off until the player turns them on: no server is built in.
    struct t_online {
        bool on = false;
        QString server; // "http://..." or "https://..."
        QString name;   // raced under on the boards
        QString server_for_run; // given on the command line, kept nowhere
        const QString& server_used() const { return server_for_run.isEmpty() ? server : server_for_run; }
    } online;
};

// Where the game being played stands between its races.
struct t_play_state {
    std::int32_t level_reached = 1;
    t_race_result race_result = t_race_result::none;
    QString next_race_comment;
    // A demo race is being sailed: it reaches no level and enters no record.
    bool demo = false;
    std::uint8_t pressed_button = 0;
    // The game as it stood after the last completed Arcade race, for saving.
    struct t_save_snapshot {
        std::int32_t boats = 3;
        std::int32_t score = 0;
        std::int32_t level = 1;
        bool sound_effects = true;
        t_difficulty difficulty = easy;
    } save_snapshot;
    // Where and under what name the current game is saved.
    std::int32_t current_game_slot = -1;
    QString current_game_name;
    // A recorded race raced against: its course, difficulty and wind are this game's, and it is
    // sailed again beside the boat as the ghost, until the game stops.
    std::optional<t_race_record> raced_run;
};

struct t_game {
    explicit t_game(t_services services_in);
    t_game(const t_game&) = delete;
    t_game& operator=(const t_game&) = delete;
    ~t_game();

    t_services services;
    t_sound_effects sounds;
    t_shell* shell = nullptr;
    t_controls controls;

    // The race being sailed, or the last one sailed, with the game's mode, difficulty, level,
    // score and boats.
    t_race race;
    // What the race was last reset from that the reset does not set afresh: where the generator
    // stood (the hazards were placed from there) and the race clock's allowance of the race
    // before (the rivals are placed with it).
    t_random_state chance_at_reset;
    std::int32_t time_allowed_at_reset = 0;
    // The shipped courses, read and proved at start.
    t_course_image courses;
    // The player's course raced in place of a shipped one (see t_own_course), and which of the
    // player's courses the autopilot finishes, by content, tried once a game.
    std::optional<t_own_course> own_course;
    std::map<std::string, bool> own_course_sails;
    // The boats of this race beside the player's.
    t_fleet fleet;
    // What the boat did each tick from the gun, for the debrief.
    std::vector<t_race_sample> race_samples;

    t_records records;
    t_settings settings;
    t_play_state play;

    QString program_dir;
    // False when the player's folder cannot be written: told once at start, and nothing is
    // tried, or reported, again until the end.
    bool files_kept = true;
    // Where the shipped data is read from when it is not beside the player's files.
    QString data_dir;
    QString data_path(const QString& name) const { return (data_dir.isEmpty() ? program_dir : data_dir) + name; }

    // The size of the water: the water's paint box, or without a window the race's own.
    QSize water_size() const;

    // The panels, the ghost and the rules of a race's end, created by the main window in this
    // order and freed in the same order.
    std::unique_ptr<t_instr_panel> instr_panel;
    std::unique_ptr<t_info_panel> info_panel;
    std::unique_ptr<t_scoring> scoring;
    std::unique_ptr<t_ghost> ghost;
    std::unique_ptr<t_sailing_aids> aids;
    std::unique_ptr<t_rivals_view> rivals_view;

    void create_model();
    void free_model();

    void play_sound(const QString& name) { sounds.play_sound(name); }
    // A key of the settings file's sounds, or the capsize sound's own key.
    void play_sound_key(std::string_view key);
    void stop_sound() { sounds.stop_sound(); }
    // The name the settings file holds for a sound key, such as "cannon".
    const QString& sound(std::string_view key) const { return sounds.name_of(key); }
};
