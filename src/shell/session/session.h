/* session.h: the run of a game, apart from the window it is shown in: the races, their ticks
   and clock, the waits between them, the rivals, the recording and the demo. */
#pragma once

#include "model/game_tick.h"
#include "model/race_recorder.h"
#include "shell/game/game.h"

#include <QDate>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class t_autopilot;
struct t_helm;
class t_window_timer;

// What the session asks of the window that shows it.
class t_session_window {
public:
    virtual ~t_session_window() = default;
    // The race's menu from a race's start until the game stops, the docks' menu otherwise.
    virtual void show_race_menu(bool in_race) = 0;
    // While a race runs the water may grow but not shrink.
    virtual void hold_water(bool racing) = 0;
    virtual void show_mode() = 0;
    virtual void show_difficulty() = 0;
    virtual void show_sound_effects() = 0;
    virtual void enable_save_items(bool enabled) = 0;
    virtual void set_caption(const QString& caption) = 0;
    // The keys go to the water, where they trim the sails, not to a box: at a race's start and
    // after a dialog during one.
    virtual void keys_to_the_water() = 0;
};

class t_session final : public QObject, public t_shell {
    Q_OBJECT
public:
    // Reads nothing: the window has read the game's files before it is made.
    t_session(t_game& game, t_game_clock& game_clock, t_session_window& window);
    ~t_session() override;

    // The player's commands.
    void new_game();
    // The daily race of a day in the Racing Simulation, from the docks.
    void race_daily(QDate day);
    // A Racing Simulation race against a recorded one, from the docks: its course, difficulty
    // and wind, alone with it as the ghost. Empty when it starts; otherwise why not, in a line.
    QString race_against(const t_race_record& record);
    void stop_game() override;
    // Asked first, Escape being easy to hit by mistake.
    void ask_to_stop();
    void pause();
    void set_mode(t_game_mode mode) override;
    void set_difficulty(t_difficulty difficulty) override;
    void set_sound_effects(bool on) override;
    // Tab held down: the race runs at four times the pace, every rule as at the normal pace.
    void set_fast_forward(bool on)
    {
        tab_held_ = on;
        set_pace(on ? fast_forward_pace : 1);
    }
    bool fast_forward() const { return pace_ > 1; }
    // The game ticks, and so the race clock, this many times as often as at the normal pace.
    void set_pace(int pace);

    // A control button held down by the mouse, and let go; a key holding one down keeps a tap
    // not yet stepped, so that no tap is lost however fast they come.
    void press_button(int code);
    void press_button_by_key(int code);
    void release_button();
    // The key let go was pressed again at once by the system's repeat: held on, no new tap.
    void keep_holding_button() { buttons_.released = false; }
    bool button_released() const { return buttons_.released; }

    // The timers' handlers. The race clock has no timer of its own: its second comes after
    // every fourth tick of the race (ClockTimerTimer), so a second is always four ticks.
    void MainTimerTimer();
    void ClockTimerTimer();
    void WaitTimerTimer();
    t_window_timer* MainTimer = nullptr;
    t_window_timer* WaitTimer = nullptr; // one shot: the end of a wait

    // Operations the rules of a race's end call back.
    void start_race() override;
    void between_races() override;
    void wait_in(t_phase phase, int seconds) override;
    void stop_timers() override;
    bool game_tick_enabled() const override;
    void enable_save_items(bool enabled) override;
    void set_caption(const QString& caption) override;
    void end_race() override { set_racing(false); }
    bool racing() const override { return game_.race.racing; }
    bool fleet_finishing() override;
    std::optional<t_race_record> race_so_far() const override { return recorder_.so_far(); }

    // The race waits, its timers stopped, while the dialog is up, and goes on as it was; a wait
    // under way ends when it would have.
    void race_waits_for(const std::function<void()>& dialog);
    t_phase phase() const;
    // When the wait under way ends, on the game's clock.
    std::int64_t wait_due_ms() const { return wait_due_ms_; }
    // Changes at every start of a race and every stop of a game.
    std::uint64_t race_serial() const { return race_serial_; }
    void reset_race();
    // The window is closing: the race, or the end of one still in its waits, is abandoned
    // unscored, and a demo leaves the settings as they were before it.
    void close();

    // A Racing Simulation race of a course at the current difficulty, sailed by the
    // autopilot on the visible controls; any key or click on the water or the controls
    // ends it. It records nothing and leaves the mode and settings as they were. Course 71
    // on is the player's own, by its place in their file, when the autopilot finishes it.
    void start_demo(std::int32_t course);
    void start_daily_demo(QDate day);
    bool demo_running() const { return game_.play.demo; }
    // The helm the autopilot chose, set through the boxes and the check box as the player would.
    void apply_helm(const t_helm& helm);
    // The rivals of this run's races, where given, whatever the settings say; not kept.
    void choose_fleet(std::optional<std::int32_t> count, std::optional<t_skill> skill);

    // The demo's race is recorded into a file named here (absolute), and never among the replays:
    // the last one is held only for the replays' list, where the player may keep it.
    void keep_demo_replay(const QString& path) { demo_replay_path_ = path; }
    const std::optional<t_race_record>& last_demo() const { return last_demo_; }
    // Every race's record as it is kept, whether or not it could be written.
    std::function<void(const t_race_record&)> on_race_recorded;
    // And to the leaderboards, which send what is theirs to send.
    std::function<void(const t_race_record&)> to_leaderboards;
    // Races are recorded from their next start unless turned off (a benchmark measures both).
    void set_recording(bool on) { recording_on_ = on; }

private:
    // A game's first race: nothing to save yet, and no race before it.
    void first_race();
    void set_racing(bool racing);
    void fire_cannon();
    void arm_wait();
    void end_wait();
    // One step of a control button, shown in its box.
    void step_control(int code);
    // The best run of this course and difficulty, when the ghost sails it beside the boat.
    const t_ghost_track* best_run() const;

    // The rivals of a Racing Simulation race: placed at its start, sailed after the player's
    // step, their order shown on the message lines, and gone at the docks.
    void place_fleet();
    void show_fleet();
    void show_standings();
    void clear_fleet();
    // Ends the wait for the rivals after the player's finish once they are all home, or time is up.
    void end_fleet_wait();

    // Every race the player sails is recorded from its start, tick by tick, and kept once it is
    // over: when the next begins, at Stop Racing, or when the window closes.
    void record_race_start();
    void record_tick(std::int64_t now);
    void record_tick_done();
    void record_clock_second();
    void end_recording();
    void keep_race_record();

    // The demo of the player's own or the day's course when given, else of a shipped level.
    void sail_demo(const std::optional<t_offered_course>& own, std::int32_t level);
    // Before each game tick of a demo: the autopilot's helm, and the banner kept up.
    void demo_tick();
    void show_demo_banner();
    // After a demo: the game as it was before it, and unless the window is closing, the
    // docks laid out for it again.
    void end_demo(bool closing = false);

    t_game& game_;
    t_game_clock& game_clock_;
    t_session_window& window_;

    t_phase phase_ = t_phase::docks;
    std::int64_t wait_due_ms_ = 0;
    std::uint64_t race_serial_ = 0;
    std::int64_t cannon_due_ms_ = no_cannon;
    static constexpr std::int64_t no_cannon = 2000000000;
    bool aids_tip_given_ = false; // the tip is given once, at the first race of level 1

    // Fast-forward: the game ticks four times as often, each tick still a quarter of a second
    // of the game's time.
    int pace_ = 1;
    static constexpr int fast_forward_pace = 4;
    bool tab_held_ = false; // also in a demo, where the pace is the demo's own otherwise
    // The game's time at the race's last tick: its ticks are a quarter of a second apart in the
    // game's time however soon or late their timer comes, so that the race sails alike anywhere.
    std::int64_t last_tick_ms_ = 0;

    // The control buttons: ticks since the press, a release to take at the next tick, and
    // taps of keys that ended before a tick stepped them, oldest first.
    struct t_buttons {
        int repeat_count = 0;
        bool released = false;
        bool press_stepped = true; // the last press has had its step from a game tick
        std::vector<int> key_taps;
    } buttons_;

    // The rivals' wait after the player's finish, and the standings as last shown.
    struct t_fleet_wait {
        std::optional<std::int64_t> deadline; // the fleet's tick that ends the wait
        bool waited = false;                  // this race has had its wait
        std::array<QString, 2> standings_shown{};
        int standings_age = 0;
    } fleet_wait_;

    t_race_recorder recorder_;
    QString demo_replay_path_;
    bool recording_demo_ = false;
    bool recording_on_ = true;
    // The last demo's record: kept nowhere until the player keeps it from the replays' list.
    std::optional<t_race_record> last_demo_;

    // A demo: the game as it was before it, and its helm.
    struct t_demo {
        t_game_mode game_mode = t_game_mode::arcade_game;
        std::int32_t current_level = 1;
        std::optional<t_own_course> own_course;
        t_race_result race_result = t_race_result::none;
        std::int32_t score = 0, boats_left = 0, next_boat_score = 0;
        std::unique_ptr<t_autopilot> pilot;
        int ticks = 0;
    } demo_;
};
