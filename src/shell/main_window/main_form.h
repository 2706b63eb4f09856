/* main_form.h: the main window: water, panels, controls and both menu bars; the session it shows
   runs the game. */
#pragma once

#include "platform/clock.h"
#include "shell/game/game.h"
#include "shell/main_window/held_keys.h"
#include "shell/main_window/main_menus.h"
#include "shell/session/session.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QStackedWidget;
class QWidget;
class t_boat_speeds_window;
class t_course_editor;
class t_leaderboards;
class t_replay_window;

class TMainForm final : public QMainWindow, public t_session_window {
    Q_OBJECT
public:
    // Creates the game in program_dir (ending in the path separator), reads its files and
    // shows the About dialog; the window itself appears with show(). The shipped data is
    // read from data_dir when one is given.
    TMainForm(t_services services, QString program_dir, QString data_dir = {});
    ~TMainForm() override;

    t_game& game() { return *game_; }
    t_session& session() { return *session_; }
    // The wait after Tab is let go before the quick pace ends.
    t_window_timer& tab_let_go_timer() { return *held_.tab_let_go; }

    // What the session shows here.
    void show_race_menu(bool in_race) override;
    void hold_water(bool racing) override;
    void show_mode() override;
    void show_difficulty() override;
    void show_sound_effects() override;
    void enable_save_items(bool enabled) override;
    void set_caption(const QString& caption) override;
    void keys_to_the_water() override;

    // Handlers, named after the control and the event; each hands the command to the session
    // by what it means, or opens a window of its own.
    void ButtonMouseDown(int code) { session_->press_button(code); }
    void ButtonMouseUp() { session_->release_button(); }
    void BoomEditChange();
    void JibEditChange();
    void TillerEditChange();
    void SpinnakerCheckBoxClick();
    void WaterPaintBoxPaint();
    void InstrPanelPaintBoxPaint();
    void BoatsPaintBoxPaint();
    void SockPaintBoxPaint();

    void NewGameClick() { session_->new_game(); }
    void LoadItmClick();
    void SaveItmClick();
    void SaveAsItmClick();
    void ExitItmClick() { close(); }
    void ArcadeItmClick() { session_->set_mode(arcade_game); }
    void RacingItmClick() { session_->set_mode(racing_simulation); }
    void EasyItmClick() { session_->set_difficulty(easy); }
    void MediumItmClick() { session_->set_difficulty(medium); }
    void HardItmClick() { session_->set_difficulty(hard); }
    void HiScoreItmClick();
    void SoundEffectsItmClick() { session_->set_sound_effects(!game_->settings.sound_effects_on); }
    void ShowGhostItmClick();
    void SailingAidsItmClick();
    void IndexItmClick();
    void AboutItmClick();
    void PauseItmClick() { session_->pause(); }
    void StopItmClick() { session_->stop_game(); }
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
    // A Racing Simulation race against the replay in the file, or a replay got elsewhere, from
    // the docks; why not, on the message panel.
    void race_against_file(const QString& path);
    void race_against(const t_race_record& record);
    // Mode > Online... and Mode > Leaderboards...; the board shown over parent (the window when
    // none is given), a run on it raced against from there.
    void OnlineItmClick();
    void LeaderboardsItmClick(QWidget* parent = nullptr);
    t_leaderboards& leaderboards() { return *leaderboards_; }
    t_replay_window* replay_window() const { return replay_window_; }

    // Keys work the control buttons through the same press and release as the mouse; the
    // system's own repeat of a held key is ignored, since the game tick does the repeating.
    // box is the edit box the key went to, if any. True when the key was used.
    bool key_down(const QKeyEvent& event, QLineEdit* box);
    bool key_up(const QKeyEvent& event);

    // The menu bar now in use: MainMenu at the docks, MidRaceMainMenu during a race.
    QMenuBar* menu() const;

    // Widgets, open to tests.
    t_main_menus menus;
    t_boat_speeds_window* boat_speeds = nullptr; // made when first asked for
    t_course_editor* course_editor = nullptr;    // made when first asked for
    QWidget* InfoPanel = nullptr;
    QWidget* WindPanel = nullptr;
    QWidget* InstrPanel = nullptr;
    QLabel* ModeLabel = nullptr;
    QLabel* DifficultyLabel = nullptr;
    QLabel* WindSpeedLabel = nullptr;
    QLabel* WindDirLabel = nullptr;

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
    void apply_settings();
    void edit_changed(QLineEdit* edit, std::int32_t& value);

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
    std::optional<t_race> before_replay_;

    // Errors of the platform in a handler: a message box, the action stops, the game goes on.
    void guarded(const std::function<void()>& handler);
    template <class F> auto guard(F handler)
    {
        return [this, handler] { guarded(handler); };
    }

    // Declared before the game, which runs on it, and the game before the session.
    std::unique_ptr<t_game_clock> game_clock_;
    std::unique_ptr<t_game> game_;
    std::unique_ptr<t_session> session_;
    std::unique_ptr<t_leaderboards> leaderboards_;
    QStackedWidget* menu_host_ = nullptr;
    QWidget* client_ = nullptr;
    bool shown_ = false;
    t_held_keys held_;
};
