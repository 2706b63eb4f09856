/* replay_window.h: the controls of a replay being watched: pause, the pace, a timeline to jump
   to any second, the debrief and keeping it; the race itself is drawn in the main window. */
#pragma once

#include "model/course_file.h"
#include "model/race_events.h"
#include "model/race_record.h"
#include "shell/windows/debrief_window.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class t_replay;
struct t_fleet;
struct t_race;

class t_replay_window : public QWidget {
    Q_OBJECT
public:
    // The record must be one replay_fault finds nothing wrong with on the shipped courses; a
    // course of the player's travels in the record.
    t_replay_window(t_race_record record, const t_course_image& shipped, QWidget* parent);
    ~t_replay_window() override;

    // The main window draws what the replay does: a tick stepped, with what it did...
    std::function<void(const t_race&, const t_fleet&, const t_race_events&, bool at_normal_pace)> on_step;
    // ...or the race at a tick jumped to, with the places the boat's marker has been.
    std::function<void(const t_race&, const t_fleet&, const std::vector<QPoint>& track)> on_jump;
    std::function<void()> on_closed;
    // Where "Keep..." writes: asks for a name and keeps the record; false when nothing was kept.
    std::function<bool(const t_race_record&)> keep;
    // The best run of the replay's course and difficulty to set it against, if there is one.
    std::function<std::optional<t_compared_track>(const t_race& course, const t_race_record&)> best_run;

    // Shown beside the main window, the race drawn at its start and running at 1x.
    void open();
    const t_replay& replay() const { return *replay_; }
    const t_race_record& record() const { return record_; }
    // 1, 4 or 16 times the game's pace (the countdown at 8 at least).
    void set_pace(int pace);
    int pace() const { return pace_; }
    void set_paused(bool paused);
    bool paused() const { return paused_; }
    // To the tick, from the start again when it lies behind; drawn anew.
    void jump_to(std::int64_t tick);
    // One tick on, as the timer does it; false at the end.
    bool step_once();
    // The debrief of the whole race, against the autopilot on the same course.
    void open_debrief();
    QLabel* status() const { return status_; }
    QLabel* time_shown() const { return time_label_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void show_time();
    void keep_pace();
    void show_end(); // paused, saying whether the recorded end was reached
    // Away from the end the status says only whether the replay starts as its race did.
    void show_start_check();

    t_race_record record_;
    const t_course_image& shipped_;
    std::unique_ptr<t_replay> replay_;
    int pace_ = 1;
    bool paused_ = false;
    QTimer* timer_;
    QPushButton* pause_button_;
    std::vector<QPushButton*> pace_buttons_;
    QSlider* timeline_;
    QLabel* time_label_;
    QLabel* status_;
};

// The replay's course: "Course 15", "Level 15" (the Arcade Game), or a course of the player's by its title.
QString replay_course_words(const t_race_start& start);
// The replay's race in a few words for a caption: "Course 15, Racing Simulation, Medium".
QString replay_race_words(const t_race_start& start);
// How it ended, from its summary: "Finished", "Out of the race", "Stopped", "Unfinished".
QString replay_result_words(const t_race_summary& summary);
// The time it shows, m:ss: the Racing Simulation's clock, the Arcade allowance used.
QString replay_time_words(const t_race_start& start, const t_race_summary& summary);
