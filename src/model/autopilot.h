/* autopilot.h: a helmsman that sails the course with the player's own controls. */
#pragma once

#include "model/mode_and_difficulty.h"

#include <QPointF>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct t_race;

// What the helm sets before a game tick: as the boxes and the check box hold them.
struct t_helm {
    std::int32_t boom = 0;
    std::int32_t jib = 0;
    std::int32_t course = 0;
    bool spinnaker = false;
    bool operator==(const t_helm&) const = default;
};

// Works boom, jib, spinnaker and tiller only, as the player would, before each game tick: tacks upwind and gybes downwind at the best angles of the
// boat's own polar, keeps clear of buoys and the edges, and crosses each gate line the
// right way. Before the cannon it waits head to wind below the start line. In the Arcade
// Game it keeps clear of every mine in play, allowing for a creeping mine's steps, and
// picks up flotsam that lies near its way.
class t_autopilot {
public:
    explicit t_autopilot(const t_race& race);

    // A new race.
    void reset();
    // How near the buoy it crosses a gate's line, as a part of the line's length: the least
    // is the tightest rounding it sails at its best.
    void set_rounding(double nearest) { rounding_ = nearest; }
    // The helm for the next tick: the race's own, changed where the autopilot wants.
    t_helm steer();

    // The best angles off the wind for making ground up and down wind at a difficulty.
    struct t_best_angles {
        std::int32_t beat;
        std::int32_t run;
    };
    static t_best_angles best_angles(t_difficulty difficulty);

private:
    static t_best_angles best_angles_worked_out(t_difficulty difficulty);

    // A mine to keep clear of: hit closer than radius; a creeping one steps by creep in x
    // and in y towards a boat within its range.
    struct t_mine {
        QPointF at;
        double radius;
        double range;
        double creep;
        int kind, index; // which of the race's mines it is
        bool must_wake = false; // the way over the next gate lies within its range
    };
    enum class t_phase { approach, cross };
    struct t_gate_plan {
        QPointF before; // on the side the line is crossed from
        QPointF after;  // beyond the line
        QPointF along;  // unit vector along the line, away from the buoy
        QPointF across; // unit vector of the crossing direction
        QPointF buoy;
        QPointF heading; // the course that crosses the line
        double length;
        double offset;   // how far before the line the crossing begins
        double fraction; // where along the line it is crossed
    };

    t_gate_plan plan(int gate) const;
    // The nearest course to this one that the boat can sail without tacking or gybing.
    double sailable(double course) const;
    // The course that takes the boat over the gate line well inside its length, if any.
    std::optional<double> crossing_course(QPointF position, const t_gate_plan& p) const;
    QPointF avoid_buoys(QPointF from, QPointF to) const;
    bool leads_ashore(QPointF from, QPointF step) const;
    bool leads_onto_a_buoy(QPointF from, QPointF step) const;
    void find_mines(QPointF position);
    // An item in play worth the small detour on the way to the target, if any.
    std::optional<QPointF> flotsam_on_the_way(QPointF from, QPointF to) const;
    // The target, or while the boat is reaching out of a pen, a point across the wind.
    QPointF escape_target(QPointF position, QPointF target);
    // How many steps the boat, turning to this course (the short way, or turn +1 clockwise
    // or -1 anticlockwise), keeps clear of the edges, the buoys and the mines, as the game's
    // own step sails it; prediction_ticks when it stays clear all the way. Wary, it keeps out
    // of a creeping mine's range too, so as not to wake it.
    int steps_clear(std::int32_t course, int turn, bool wary) const;
    static std::int32_t turn_command(std::int32_t heading, std::int32_t target, int turn);
    void steer_clear(double wanted);
    // The course to steer for a target: straight at it, or tacking or gybing towards it.
    // keep_out tells whether a course leads somewhere the boat must not go.
    template <class F> std::int32_t choose_course(QPointF from, QPointF to, F keep_out);
    void set_course(std::int32_t course);
    void trim();

    const t_race& race_;
    t_helm helm_;
    t_best_angles best_{45, 180};
    t_phase phase_ = t_phase::approach;
    int gate_ = -1;
    int side_ = 0; // which side of the wind (or of dead downwind) the boat is tacking on
    int ticks_on_side_ = 0;
    int crossing_side_ = 1; // the tack a gate is crossed on when it cannot be crossed straight
    std::vector<t_mine> mines_; // the mines near enough to matter this step
    // Mines can pen the boat in where no tack gets it upwind: without progress towards the
    // gate for a while, it reaches out across the wind, one side and then the other.
    double best_distance_ = 0;
    int ticks_without_progress_ = 0;
    int escape_ticks_ = 0;
    int escape_side_ = 1;
    int ticks_near_gate_ = 0;
    double rounding_ = 0.4;
};
