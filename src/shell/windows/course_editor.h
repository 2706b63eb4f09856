/* course_editor.h: the player's own courses built on the water: buoys placed and dragged with
   the mouse, gates listed, the autopilot's trial, saving, export and import. */
#pragma once

#include "model/course_draft.h"
#include "model/course_verdict.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class t_editor_water;

class t_course_editor : public QWidget {
    Q_OBJECT
public:
    // The player's courses are kept in courses_path; the water's proportions are those of
    // water, and the trial sails on the two default waters and on it.
    t_course_editor(QString courses_path, QSize water, QWidget* parent = nullptr);

    // Opens the window, fitted on its screen.
    void open();

    // The courses of the file at path added to the player's, as Import... does once it is named.
    void import_courses_from(const QString& path);

    const t_draft_history& history() const { return history_; }
    const std::vector<t_course_plan>& courses() const { return courses_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void load_courses();
    // Asks before unsaved work is lost: false when the player chose to stay.
    bool may_leave();
    void choose_course(int index);
    void new_course();
    void delete_course();
    void change(const std::function<void(t_course_draft&)>& edit);
    void refresh();
    void show_gate();
    void try_it();
    bool save();
    void export_course();
    void import_courses();
    void say(const QString& text);

    QString courses_path_;
    QSize water_;
    std::vector<t_course_plan> courses_;
    int current_ = -1; // the course of the file being edited, or -1 for a new one
    t_draft_history history_;
    std::optional<t_course_verdict> verdict_;
    t_course_draft tried_; // the draft the verdict is for
    QString verdict_words_;
    int chosen_buoy_ = -1;
    bool refreshing_ = false;

    QComboBox* course_box_;
    QLineEdit* title_edit_;
    t_editor_water* water_view_;
    QListWidget* gate_list_;
    QSpinBox* gate_buoy_;
    QComboBox* gate_direction_;
    QComboBox* gate_side_;
    QPushButton* undo_button_;
    QPushButton* redo_button_;
    QPlainTextEdit* verdict_text_;
};
