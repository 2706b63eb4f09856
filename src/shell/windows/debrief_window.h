/* debrief_window.h: after a race, where the time went: the track on the course coloured by
   speed, speed and made good over time, the legs in figures, and the legs set against another
   boat's track in words. */
#pragma once

#include "model/leg_advice.h"
#include "model/race.h"
#include "model/race_debrief.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

// Another boat's track of the same course, and how a sentence names it ("the autopilot").
struct t_compared_track {
    QString name;
    std::vector<t_race_sample> samples;
};

struct t_ghost_track;

// A best run as a track to set against, on the course's water; none when there is no run.
std::optional<t_compared_track> best_run_track(const t_ghost_track* run, const t_race& course);

// The autopilot's track of the race's course, difficulty and water, sailed headless.
t_compared_track autopilot_track(const t_race& race, const t_course_image& courses);

class t_debrief_window : public QWidget {
    Q_OBJECT
public:
    // The course is the race as laid out; the samples run one a tick from the gun. The first of
    // the other tracks is drawn and set against the legs in the table; each has its sentences.
    t_debrief_window(const t_race& course, std::vector<t_race_sample> samples,
                     std::vector<t_compared_track> others = {}, QWidget* parent = nullptr);

    // Sized, fitted on the screen and shown in front.
    void open();
    // The window's content as a PNG; false when it could not be written.
    bool save_picture(const QString& path);

    const t_debrief& debrief() const { return debrief_; }
    // Against the first other track.
    const std::vector<t_leg_comparison>& comparisons() const { return comparisons_; }
    // What cost most on each leg, as the table's last column tells it.
    const std::vector<t_leg_advice>& advice() const { return advice_; }
    QLabel* zone_note() const { return zone_note_; }
    QLabel* sentences() const { return sentences_; }
    QTableWidget* table() const { return table_; }
    QPushButton* save_button() const { return save_button_; }
    QLabel* status() const { return status_; }

    // Where "Save as picture..." writes: a file dialog unless replaced; empty to cancel.
    std::function<QString()> ask_path;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill_table();
    void fit_table_height();
    // Wide enough for the figures and the advice beside them, the screen permitting.
    int width_wanted() const;
    int zone_pixels() const;
    void ask_and_save();

    t_race course_;
    std::vector<t_race_sample> samples_;
    std::optional<t_compared_track> other_;
    t_debrief debrief_;
    std::vector<t_leg_advice> advice_;
    std::vector<t_leg_comparison> comparisons_;
    QTableWidget* table_;
    QLabel* zone_note_;
    QLabel* sentences_;
    QPushButton* save_button_;
    QLabel* status_;
};
