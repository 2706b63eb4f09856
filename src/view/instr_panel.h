/* instr_panel.h: the instrument panel: sail diagram, speedometer, control texts, messages. */
#pragma once

#include "model/mode_and_difficulty.h"

#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

struct t_controls;
struct t_race;

class t_instr_panel {
public:
    static constexpr int message_lines = 4;
    static constexpr int message_life_ticks = 60; // 15 s of 250 ms ticks

    t_instr_panel(const t_race& race, const t_controls& controls) : race_(race), controls_(controls) {}

    // Runs before the diagram is worked out anew: the game swings the sails across there.
    std::function<void()> before_diagram;

    void init();
    void invalidate_diagram() { diagram_valid_ = false; }
    void redraw_diagram();
    void redraw_controls();
    void invalidate_speedo() { speedo_valid_ = false; }
    // After a step: the speedometer is redrawn once the speed shown is a tenth of a knot out.
    void speed_changed(double speed);
    void redraw_speedo();

    // The speed as the speed box shows it: "00.00" with the locale's decimal separator.
    static QString speed_text(double speed);

    // Line 1 race state, 2 course progress and points, 3 boats, 4 saved games.
    void set_message(const QString& text, int line);
    void wipe_messages();
    void age_messages();
    const QString& message(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

    void enable_controls(bool enabled, t_difficulty difficulty);
    // The message area spans what the controls leave of the panel's width.
    void lay_out_message_area();

    // What the diagram and the dial drew last, for erasing; open to tests.
    template <std::size_t n> struct t_shape_points {
        std::array<QPoint, n> current{};
        std::array<QPoint, n> previous{};
        void keep() { previous = current; }
    };
    t_shape_points<20> hull;
    t_shape_points<3> boom;
    t_shape_points<5> jib;
    t_shape_points<11> spinnaker;
    t_shape_points<6> needle;

private:
    void show_messages();
    void compute_diagram();
    void draw_diagram();
    void draw_speedo();
    // The instrument box's still_standing, false without a box.
    bool still_standing(std::uint64_t& drawn_on, bool same_shapes) const;

    const t_race& race_;
    const t_controls& controls_;
    double shown_speed_ = 0; // the speed when the speedometer was last asked to redraw
    bool diagram_valid_ = false;
    bool speedo_valid_ = false;
    std::uint64_t diagram_wipes_ = ~std::uint64_t(0), speedo_wipes_ = ~std::uint64_t(0);
    t_difficulty diagram_difficulty_ = easy;
    std::array<QString, message_lines> lines_{};
    std::array<std::int32_t, message_lines> message_age_{};
};
