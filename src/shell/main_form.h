/* main_form.h: the main window: water, panels, controls, both menu bars and the two timers. */
#pragma once

#include "model/game_tick.h"
#include "model/race_recorder.h"
#include "platform/clock.h"
#include "shell/game.h"
#include "shell/race_reset.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QKeyEvent;
class t_autopilot;
struct t_helm;
class t_boat_speeds_window;
class t_course_editor;
class t_replay_window;
class QMenu;
class QMenuBar;
class QStackedWidget;
class t_window_timer;
class QWidget;
class QLabel;

class TMainForm final : public QMainWindow, public t_shell {
    Q_OBJECT
public:
    // Creates the game in program_dir (ending in the path separator), reads its files and
    // shows the About dialog; the window itself appears with show(). The shipped data is
    // read from data_dir when one is given.
    TMainForm(t_services services, QString program_dir, QString data_dir = {});
    ~TMainForm() override;

    t_game& game() { return *game_; }

    // Operations the model calls back.
    void start_race() override;
    void between_races() override;
    void StopItmClick() override;
    void wait_in(t_phase phase, int seconds) override;
    void stop_timers() override;
    // The race waits, its timers stopped, while the dialog is up, and goes on as it was; a wait
    // under way ends when it would have.
    void race_waits_for(const std::function<void()>& dialog);
    t_phase phase() const;
    // When the wait under way ends, on the game's clock.
    std::int64_t wait_due_ms() const { return wait_due_ms_; }
    bool game_tick_enabled() const override;
    void enable_save_items(bool enabled) override;
    void set_caption(const QString& caption) override;

    // Handlers, named after the control and the event.
    void MainTimerTimer();
    void ClockTimerTimer();
    void WaitTimerTimer();
    void ButtonMouseDown(int code);
    void ButtonMouseUp();
    void BoomEditChange();
    void JibEditChange();
    void TillerEditChange();
    void SpinnakerCheckBoxClick();
    void WaterPaintBoxPaint();
    void InstrPanelPaintBoxPaint();
    void BoatsPaintBoxPaint();
    void SockPaintBoxPaint();

    void NewGameClick();
    void LoadItmClick();
    void SaveItmClick();
    void SaveAsItmClick();
    void ExitItmClick();
    void ArcadeItmClick() override;
    void RacingItmClick();
    void EasyItmClick() override;
    void MediumItmClick() override;
    void HardItmClick() override;
    void HiScoreItmClick();
    void SoundEffectsItmClick() override;
    void ShowGhostItmClick();
    void SailingAidsItmClick();
    void IndexItmClick();
    void AboutItmClick();
    void PauseItmClick();
    // Tab held down: the race runs at four times the pace, every rule as at the normal pace.
    void set_fast_forward(bool on)
    {
        tab_held_ = on;
        set_pace(on ? fast_forward_pace : 1);
    }
    bool fast_forward() const { return pace_ > 1; }
    // The game ticks and the race clock this many times as often as at the normal pace.
    void set_pace(int pace);
    // Stop Racing from the keyboard, once the player has said Yes; the game waits meanwhile.
    void EscapeKeyPress();
    void WatchDemoItmClick();
    void BoatSpeedsItmClick();
    void CourseEditorItmClick();
    void ReplaysItmClick();
    // A replay file played in the window, from the docks, with the replay's controls beside it;
    // refused with a message when it cannot be read or sailed on this game's courses. Nothing
    // it does touches the records, the level reached or the settings.
    void watch_replay_file(const QString& path);
    t_replay_window* replay_window() const { return replay_window_; }
    const std::optional<t_race_record>& last_demo() const { return last_demo_; }

    // Keys work the control buttons through the same press and release as the mouse; the
    // system's own repeat of a held key is ignored, since the game tick does the repeating.
    // box is the edit box the key went to, if any. True when the key was used.
    bool key_down(const QKeyEvent& event, QLineEdit* box);
    bool key_up(const QKeyEvent& event);

    // A Racing Simulation race of a course at the current difficulty, sailed by the
    // autopilot on the visible controls; any key or click on the water or the controls
    // ends it. It records nothing and leaves the mode and settings as they were. Course 71
    // on is the player's own, by its place in their file, when the autopilot finishes it.
    void start_demo(std::int32_t course);
    // The rivals of this run's races, where given, whatever the settings say; not kept.
    void choose_fleet(std::optional<std::int32_t> count, std::optional<t_skill> skill);
    bool demo_running() const;
    // The helm the autopilot chose, set through the boxes and the check box as the player would.
    void apply_helm(const t_helm& helm);
    // The demo's race is recorded into a file named here (absolute), and never among the replays:
    // the last one is held only for the replays' list, where the player may keep it.
    void keep_demo_replay(const QString& path) { demo_replay_path_ = path; }
    // Every race's record as it is kept, whether or not it could be written.
    std::function<void(const t_race_record&)> on_race_recorded;
    // Races are recorded from their next start unless turned off (a benchmark measures both).
    void set_recording(bool on) { recording_on_ = on; }

    // Race flow.
    void reset_race();
    void fire_cannon();
    void end_race() override { set_racing(false); }
    bool fleet_finishing() override;
    std::optional<t_race_record> race_so_far() const override { return recorder_.so_far(); }
    bool racing() const override { return game_->race.racing; }
    // Changes at every start of a race and every stop of a game.
    std::uint64_t race_serial() const { return race_serial_; }

    // The menu bar now in use: MainMenu at the docks, MidRaceMainMenu during a race.
    QMenuBar* menu() const;

    // Widgets, open to tests.
    QMenuBar* MainMenu = nullptr;
    QMenuBar* MidRaceMainMenu = nullptr;
    QMenu* FileMenu = nullptr;
    QAction* LoadItm = nullptr;
    QAction* SaveItm = nullptr;
    QAction* SaveAsItm = nullptr;
    QAction* ExitItm = nullptr;
    QAction* NewGameItm = nullptr;
    QMenu* ModeMenu = nullptr;
    QAction* ArcadeItm = nullptr;
    QAction* RacingItm = nullptr;
    QAction* ShowGhostItm = nullptr;
    QAction* SailingAidsItm = nullptr;
    QMenu* DifficultyMenu = nullptr;
    QAction* EasyItm = nullptr;
    QAction* MediumItm = nullptr;
    QAction* HardItm = nullptr;
    QAction* HiScoreItm = nullptr;
    QMenu* SoundMenu = nullptr;
    QAction* SoundEffectsItm = nullptr;
    QMenu* ZoomMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* IndexItm = nullptr;
    QAction* AboutItm = nullptr;
    QAction* WatchDemoItm = nullptr;
    QAction* BoatSpeedsItm = nullptr;
    t_boat_speeds_window* boat_speeds = nullptr; // made when first asked for
    QAction* CourseEditorItm = nullptr;
    QAction* ReplaysItm = nullptr;
    t_course_editor* course_editor = nullptr; // made when first asked for
    QAction* PauseItm = nullptr;
    QAction* StopItm = nullptr;

    t_window_timer* MainTimer = nullptr;
    t_window_timer* ClockTimer = nullptr;
    t_window_timer* WaitTimer = nullptr; // one shot: the end of a wait

    QWidget* InfoPanel = nullptr;
    QWidget* WindPanel = nullptr;
    QWidget* InstrPanel = nullptr;
    QLabel* ModeLabel = nullptr;
    QLabel* DifficultyLabel = nullptr;
    QLabel* WindSpeedLabel = nullptr;
    QLabel* WindDirLabel = nullptr;

    // Game-tick state.
    std::int32_t repeat_count = 0;
    bool button_released = false;
    // Taps of keys that ended before a game tick stepped them, oldest first: the next tick
    // steps each once, so that no tap is lost however fast they come.
    std::vector<int> key_taps;
    std::int64_t cannon_due_ms = no_cannon;
    static constexpr std::int64_t no_cannon = 2000000000;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Un-maximised, the window comes back inside the screen, its title bar included.
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The control buttons' primary mouse button going down and up, keys in the edit boxes,
    // and the clicks that end a demo.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormCloseQuery();
    void FormDestroy();

    void build_panels();
    void build_info_panel();
    void build_instr_panel();
    void build_menus();
    void lay_out();
    void apply_difficulty();
    void apply_settings();
    void set_menu(QMenuBar* menu);
    void set_racing(bool racing);
    // The menus' ticks and the panels' labels as the race's mode has them.
    void show_mode();
    void edit_changed(QLineEdit* edit, std::int32_t& value);
    // One step of a control button, shown in its box.
    void step_control(int code);
    // After a demo: the game as it was before it, and unless the window is closing, the
    // docks laid out for it again.
    void end_demo(bool closing = false);
    // Before each game tick of a demo: the autopilot's helm, and the banner kept up.
    void demo_tick();
    void show_demo_banner();
    QString narrated_; // what the demo last said its helm was doing
    // The rivals of a Racing Simulation race: placed at its start, sailed after the player's
    // step, their order shown on the message lines, and gone at the docks.
    void place_fleet();
    // The rivals as the tick left them, and their order.
    void show_fleet();
    void show_standings();
    void clear_fleet();
    // Ends the wait for the rivals after the player's finish once they are all home, or time is up.
    void end_fleet_wait();
    std::optional<std::int64_t> fleet_deadline_; // the fleet's tick that ends the wait
    bool fleet_waited_ = false;                  // this race has had its wait
    std::array<QString, 2> standings_shown_{};
    int standings_age_ = 0;
    // The best run of this course and difficulty, when the ghost sails it beside the boat.
    const t_ghost_track* best_run() const;

    // Every race the player sails is recorded from its start, tick by tick, and kept once it is
    // over: when the next begins, at Stop Racing, or when the window closes.
    void record_race_start();
    void record_tick(std::int64_t now);
    void record_tick_done();
    void record_clock_second();
    // Stop Racing, or the window closing: the race's record ends here and is kept.
    void end_recording();
    void keep_race_record();

    // Watching a replay: the race it steps shown on the water and the panels as the game showed
    // it, the docks as they were once its window closes.
    // Named so in the message that refuses one sailed on other courses.
    void watch_replay(t_race_record record, const QString& name);
    void show_replay_step(const t_race& race, const t_fleet& fleet, const t_race_events& events, bool sounds);
    void show_replay_at(const t_race& race, const t_fleet& fleet, const std::vector<QPoint>& track);
    void show_helm_and_panels();
    void end_watching();
    // Asks for a name and keeps the record under it for good; false when nothing was kept.
    bool keep_replay_as(const t_race_record& record);
    t_replay_window* replay_window_ = nullptr;
    // The last demo's record: kept nowhere until the player keeps it from the replays' list.
    std::optional<t_race_record> last_demo_;
    std::optional<t_race> before_replay_;
    t_race_recorder recorder_;
    QString demo_replay_path_;
    bool recording_demo_ = false;
    bool recording_on_ = true;

    // The one place where errors of the platform are reported: a message box, the action
    // stops, the game goes on.
    void guarded(const std::function<void()>& handler);
    template <class F> auto guard(F handler)
    {
        return [this, handler] { guarded(handler); };
    }

    // Declared before the game, which runs on it.
    std::unique_ptr<t_game_clock> game_clock_;
    std::unique_ptr<t_game> game_;
    // Fast-forward: the game ticks and the race clock four times as often, each tick still a
    // quarter of a second of the game's time.
    int pace_ = 1;
    // Quickened, the race clock's seconds come from the ticks, one every fourth: its own timer
    // would fall behind them on a busy machine and shorten the race's time.
    int ticks_to_second_ = ticks_a_second;
    static constexpr int fast_forward_pace = 4;
    bool tab_held_ = false; // also in a demo, where the pace is the demo's own otherwise
    std::int64_t last_tick_ms_ = 0; // the game's time at the last tick
    std::uint64_t race_serial_ = 0;
    t_phase phase_ = t_phase::docks;
    std::int64_t wait_due_ms_ = 0;
    void arm_wait();
    void end_wait();
    bool aids_tip_given_ = false; // the tip is given once, at the first race of level 1
    QStackedWidget* menu_host_ = nullptr;
    QWidget* client_ = nullptr;
    bool shown_ = false;
    int held_key_ = 0; // the key holding a control button down, 0 for none
    bool press_stepped_ = true; // the last press has had its step from a game tick

    struct t_before_demo {
        std::uint8_t game_mode;
        std::int32_t current_level;
        std::optional<t_own_course> own_course;
        t_race_result race_result;
        std::int32_t score, boats_left, next_boat_score;
    };
    t_before_demo before_demo_{};
    std::unique_ptr<t_autopilot> pilot_;
    int demo_ticks_ = 0;
};
