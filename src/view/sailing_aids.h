/* sailing_aids.h: what a new sailor lacks most, drawn over the water and the sail diagram:
   the no-go zone and the best angles around the boat, the way across each gate line in
   sight, the reach of every mine, and the sails coloured by how well they are trimmed. */
#pragma once

#include "model/polar.h"

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <map>
#include <utility>
#include <vector>

class QPainter;
class t_instr_panel;
struct t_controls;
struct t_race;

// How the boat's speed compares with the best it could make at its angle to the wind.
enum class t_trim_cue : std::uint8_t { good, fair, poor };
// Within 5 % of the best is good, within 20 % fair; a boat in the no-go zone is poorly sailed.
t_trim_cue trim_cue(double speed, double best_speed);

// One thing the aids draw on the water; drawn again only when it changes.
struct t_aid_mark {
    enum class t_kind : std::uint8_t { no_go, gate_arrow, mine_reach } kind{};
    QPointF at;                  // the boat, the middle of the gate line, or the mine
    QPointF way;                 // gate arrows: the way to cross, one pixel long
    std::int32_t wind_dir = 0;   // no-go: where the wind comes from
    std::int32_t no_go = 0;      // degrees each side of the wind
    std::int32_t beating = 0;    // best angles off the wind
    std::int32_t running = 0;
    std::int32_t radius = 0;     // mine reach
    bool waking = false;         // a sleeping smart-mine's waking range, not its reach
    bool operator==(const t_aid_mark&) const = default;
    QRect bounds() const;
};

class t_sailing_aids {
public:
    t_sailing_aids(const t_race& race, const t_controls& controls, const t_instr_panel& panel);

    bool on() const { return on_; }
    // Off takes every mark away at once; the pictures underneath were never touched.
    void set_on(bool on);
    // After each step, and when a race is laid out: the marks follow the race.
    void update();

    void draw_on_water(QPainter& painter) const;
    void draw_on_diagram(QPainter& painter) const;

    // What the aids draw on the water now; open to tests.
    std::vector<t_aid_mark> water_marks() const;
    t_trim_cue cue() const { return cue_; }
    // The best trim for the boat's angle to the wind, as the diagram's tooltip says it.
    QString best_trim_text() const;

private:
    const std::vector<t_polar_point>& curve() const;
    double best_speed() const;
    void repaint_water(const std::vector<t_aid_mark>& marks) const;
    void repaint_diagram() const;

    const t_race& race_;
    const t_controls& controls_;
    const t_instr_panel& panel_;
    bool on_ = false;
    std::vector<t_aid_mark> shown_;
    t_trim_cue cue_ = t_trim_cue::poor;
    QString tip_;
    // Curves by half knot of wind and difficulty: gusts come back to the same few winds.
    mutable std::map<std::pair<int, t_difficulty>, std::vector<t_polar_point>> curves_;
    mutable struct {
        std::int32_t angle = -1;
        double wind = -1;
        std::optional<t_difficulty> difficulty;
        double speed = 0;
    } best_;
};
