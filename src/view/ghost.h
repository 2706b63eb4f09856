/* ghost.h: the Racing Simulation's ghost: the race's track recorded once a second, and beside
   the boat by a faint marker either the best run of the course, or a replay raced against,
   sailed again tick by tick. */
#pragma once

#include "model/replay_ghost.h"
#include "records/ghosts.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class t_clock;
struct t_controls;
struct t_race;

// When a track of `points` positions a second apart, from the gun, crossed each gate of the
// race's course in turn.
std::vector<double> gate_seconds(const t_race& race, std::size_t points, const std::function<QPointF(std::size_t)>& at);

// Where a track is `seconds` after the gun, between its once-a-second points: its first point
// before the gun, its last once it has run out.
QPointF ghost_position(const std::vector<QPoint>& points, double seconds);

// "2.5 s behind the best run", "Level with the run raced": the gap at a gate in words.
QString gap_text(double gap, const QString& run);

class t_ghost {
public:
    t_ghost(const t_race& race, const t_controls& controls, const t_clock& clock);
    t_ghost(const t_ghost&) = delete;
    t_ghost& operator=(const t_ghost&) = delete;

    // A new race: nothing recorded yet; the best run to sail beside the boat, if any, waits
    // at its start.
    void init(const t_ghost_track* best);
    // A new race against a recorded one, sailed again beside the boat in step with its clock.
    void init(std::unique_ptr<t_replay_ghost> raced);
    // Each second of the race clock: the boat's position from the gun on, and the marker on.
    // When this second's track has passed a gate the best run passed too: the seconds this
    // race is behind it there (ahead when below 0).
    std::optional<double> clock_tick();
    // Each game tick: the marker on, in step with the clock between its seconds.
    void game_tick();
    // Off the water at once, until the next race.
    void hide();
    // At the finish, the seconds this race is behind the replay raced (ahead when below 0).
    std::optional<double> gap_at_finish() const;

    // This race's track as the ghost of a best time just set.
    t_ghost_track finished_track(std::int32_t time) const;

    // Where the marker is, in the water's pixels; nothing when it is not on the water.
    std::optional<QPointF> shown() const { return shown_; }
    // Over the water's image, never into it, so that it disturbs nothing.
    void draw(QPainter& painter) const;

private:
    void move_to(double seconds);
    void follow_raced();
    // The gap at a gate the boat passed in the tick before, to the replay raced.
    std::optional<double> gap_to_raced();
    QPointF best_point(double seconds) const;
    QPointF on_this_water(QPointF p, QSize sailed_on) const;
    QPoint boat_position() const;
    void repaint_around(const std::optional<QPointF>& position) const;

    const t_race& race_;
    const t_controls& controls_;
    const t_clock& clock_;
    std::vector<QPoint> recorded_; // from clock 0, one a second
    t_ghost_track best_;
    // When each track passed each gate, in order, found alike between its seconds.
    std::vector<double> best_gate_seconds_;
    std::vector<double> recorded_gate_seconds_;
    QSize race_water_; // the water this race's course was laid out on
    std::optional<QPointF> shown_;
    double heading_ = 0; // radians, clockwise from north, as the boat's
    std::int64_t last_clock_tick_ms_ = 0;
    std::int64_t ticks_since_clock_tick_ = 0;
    std::unique_ptr<t_replay_ghost> raced_;
    std::int32_t gates_seen_ = 0;
    double last_tick_time_ = 0; // on the race clock
    std::optional<double> gap_to_say_;
};
