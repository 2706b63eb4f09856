/* course.h: the course of the current level: its gates and buoys on the water, and the checks
   of the boat against them. */
#pragma once

#include "course/course_file.h"
#include "course/gate.h"
#include "course_checksum.h"

#include <QColor>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <stdexcept>

struct t_game;

inline const QString course_file_name = QStringLiteral("courses.dat");

// The game cannot go on (a missing or corrupt course file); the player has been told.
class t_game_ends : public std::runtime_error {
public:
    explicit t_game_ends(int exit_code) : std::runtime_error("the game ends"), exit_code(exit_code) {}
    int exit_code;
};

// Where "Finish" is written: beside the finish buoy, away from its gate line.
QPoint finish_label_position(const t_gate& finish);

// The gate lines, their labels and the crossing test.
class t_buoy {
public:
    explicit t_buoy(t_game& game) : game_(game) {}

    std::int64_t last_round_time = 0; // when the last gate was passed; kept across races

    // Wipes the gate just passed and draws the next ones in their colours.
    void draw_gate();
    void draw_labels();
    // The step from old_pt to new_pt crosses the next gate's line, beside the buoy and the
    // right way, and no gate was passed in the last 2 seconds.
    bool rounded(QPoint new_pt, QPoint old_pt);

private:
    void draw_line(int index, const QColor& colour, bool bent);

    t_game& game_;
};

class t_course {
public:
    explicit t_course(t_game& game);
    ~t_course();

    t_buoy& buoys() { return *buoys_; }
    const t_course_image& course_data() const { return course_data_; }

    // Reads and proves program_dir + "courses.dat"; a missing or corrupt file is told to
    // the player and ends the game (t_game_ends).
    void read_courses();
    // For tools: the image of a course file read elsewhere.
    void set_course_data(const t_course_image& image) { course_data_ = image; }

    // Lays out the course of the current level on the water as it is sized now.
    void init();
    void load_course(std::int32_t level);
    void set_buoy_data(int index, std::int32_t x_pct, std::int32_t y_pct, std::int32_t angle, bool starboard);
    void disp_buoys();
    void disp_title(const QColor& colour);
    // Leaving the water, then the crossing of the next gate, between the old and new position.
    void check_pos(double new_x, double new_y, double old_x, double old_y);
    void get_start_pos(double& x, double& y) const;
    std::int32_t get_outer_dist() const;
    double get_tot_dist() const;
    // A buoy hit by the boat ends the race; the finish buoy counts only if it serves earlier.
    void buoys_hit_test();

private:
    t_game& game_;
    std::unique_ptr<t_buoy> buoys_;
    t_course_image course_data_;
};
