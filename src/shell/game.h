/* game.h: the one game: its shared state, the services it runs on and the model objects. */
#pragma once

#include "course/gate.h"
#include "course/item.h"
#include "course/levels.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound_player.h"
#include "platform/ui.h"
#include "records/ghosts.h"
#include "records/hi_scores.h"
#include "records/out_of_race_cause.h"
#include "records/saved_games.h"
#include "shell/sound_effects.h"
#include "sim/controls.h"

#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class t_boat;
class t_wind;
class t_instr_panel;
class t_info_panel;
class t_course;
class t_scoring;
class t_ghost;

// What the outside world gives the game: time, chance, sound and the player's answers.
struct t_services {
    t_clock& clock;
    t_random& random;
    t_sound_player& player;
    t_ui& ui;
    // Handles all pending window messages; timer ticks and menu commands may run inside.
    std::function<void()> handle_messages;
    // Tests fire the game's timers themselves.
    bool timers_by_hand = false;
};

// The main window's operations that the model calls back.
class t_shell {
public:
    virtual ~t_shell() = default;
    virtual void start_race() = 0;
    virtual void between_races() = 0;
    virtual void StopItmClick() = 0;
    virtual void wait_seconds(int n) = 0;
    virtual void stop_timers() = 0;
    virtual bool game_tick_enabled() const = 0;
    virtual void enable_save_items(bool enabled) = 0;
    // The race has ended: from now on only its own path goes on.
    virtual void end_race() = 0;
    virtual bool racing() const = 0;
    // Changes at every start of a race and every stop of a game.
    virtual std::uint64_t race_serial() const = 0;
    // The commands a loaded game goes through, exactly as if the player chose them; without a
    // window there is nothing to switch.
    virtual void ArcadeItmClick() {}
    virtual void SoundEffectsItmClick() {}
    virtual void EasyItmClick() {}
    virtual void MediumItmClick() {}
    virtual void HardItmClick() {}
    virtual void set_caption(const QString&) {}
};

enum : std::uint8_t { arcade_game = 0, racing_simulation = 1 };
enum : std::uint8_t { easy = 0, medium = 1, hard = 2 };
inline constexpr std::int32_t first_level = 1;
inline constexpr std::int32_t last_level = 70;

struct t_game {
    explicit t_game(t_services services_in);
    t_game(const t_game&) = delete;
    t_game& operator=(const t_game&) = delete;
    ~t_game();

    t_services services;
    t_sound_effects sounds;
    t_shell* shell = nullptr;
    t_controls controls;

    // Shared state.
    std::uint8_t game_mode = arcade_game;
    std::uint8_t difficulty = easy;
    std::int32_t current_level = 1;
    std::int32_t level_reached = 1;
    bool sound_effects_on = true;
    std::int32_t clock_seconds = 0;
    std::int32_t time_allowed = 0;
    std::int32_t gates_passed = 0;
    std::int32_t leg_count = 0;
    bool cannon_fired = false;
    std::int32_t score = 0;
    std::int32_t boats_left = 0;
    std::int32_t next_boat_score = 0;
    std::int32_t last_gate_seen = 0;
    std::uint8_t race_result = 0;
    QString next_race_comment;
    // Why the race ended out of the race, shown on the water until the next race or the docks.
    std::optional<t_out_cause> out_cause;
    // A demo race is being sailed: it reaches no level and enters no record.
    bool demo = false;
    QString program_dir;
    // Where the shipped data is read from when it is not beside the player's files.
    QString data_dir;
    QString data_path(const QString& name) const { return (data_dir.isEmpty() ? program_dir : data_dir) + name; }
    std::int32_t zoom = 0; // a percentage, or 0 for automatic
    std::uint8_t pressed_button = 0;
    double wind_speed = 0;
    std::int32_t wind_dir = 0;
    std::array<t_gate, 24> gates{};
    std::int32_t buoy_radius = 0;
    std::array<std::int32_t, flotsam_kinds> flotsam_count{};
    std::array<std::int32_t, mine_kinds> mine_count{};
    // Kind by kind; of each kind only the first flotsam_count or mine_count are in play.
    std::array<std::array<t_item, flotsam_per_kind>, flotsam_kinds> flotsam{};
    std::array<std::array<t_item, mines_per_kind>, mine_kinds> mines{};
    t_hi_scores hi_scores{};
    t_best_times best_times{};
    // The track of each best time, and whether the best run sails beside the boat.
    t_ghost_tracks ghosts{};
    bool show_ghost = true;
    // The game as it stood after the last completed Arcade race, for saving.
    struct t_save_snapshot {
        std::int32_t boats = 3;
        std::int32_t score = 0;
        std::int32_t level = 1;
        bool sound_effects = true;
        std::uint8_t difficulty = 0;
    } save_snapshot;
    // The saved games held, in file order, and where and under what name the current game is saved.
    t_saved_games saved_games{};
    std::int32_t saved_game_count = 0;
    std::int32_t current_game_slot = -1;
    QString current_game_name;

    // The size of the water: the water's paint box, or without a window the size set here.
    QSize water_size() const;
    QSize headless_water_size{800, 400};

    // Model objects, created by the main window in this order and freed in the same order.
    std::unique_ptr<t_boat> boat;
    std::unique_ptr<t_wind> wind;
    std::unique_ptr<t_instr_panel> instr_panel;
    std::unique_ptr<t_info_panel> info_panel;
    std::unique_ptr<t_course> course;
    std::unique_ptr<t_scoring> scoring;
    std::unique_ptr<t_ghost> ghost;

    void create_model();
    void free_model();

    void play_sound(const QString& name) { sounds.play_sound(name); }
    void stop_sound() { sounds.stop_sound(); }
    // The name the settings file holds for a sound key, such as "cannon".
    const QString& sound(std::string_view key) const { return sounds.name_of(key); }
};
