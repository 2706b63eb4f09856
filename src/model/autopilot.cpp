/* autopilot.cpp: gate plans, tacking and gybing, trim. */
#include "model/autopilot.h"

#include "model/flotsam.h"
#include "model/geometry.h"
#include "model/mines.h"
#include "model/portable_math.h"
#include "model/race.h"
#include "model/random.h"
#include "model/sail_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Among mines, farther out: a creeping mine woken by the rounding boat is drawn onto the buoy.
constexpr double line_fraction_among_mines = 0.6;
constexpr double far_line_fraction = 0.8; // the farthest out, for a way over at a slant
constexpr int max_pinch = 16; // degrees closer to the wind than the best beat, to cross a line
constexpr double edge_margin = 12;
// Pixels to look ahead: a little more than the boat covers while it turns through a tack.
double look_ahead(double speed)
{
    return 24 + 2.0 * std::max(0.0, speed);
}
constexpr int spinnaker_up_angle = 165; // hoisted only well clear of the capsize angle
constexpr int spinnaker_down_angle = 158;
constexpr double tack_hysteresis = 4;
constexpr int min_ticks_on_side = 12;
constexpr int prediction_ticks = 60;
constexpr double progress_step = 20;        // pixels nearer the gate that count as progress
constexpr int patience_ticks = 4 * 45;      // without progress, before reaching out
constexpr int escape_length_ticks = 4 * 20; // how long the boat reaches out
constexpr int stall_ticks = 4 * 30;         // near a gate without crossing it, before changing tack

QPointF heading_vector(double course)
{
    return {portable_sin(course * deg_to_rad), -portable_cos(course * deg_to_rad)};
}

// Compass bearing from one point to another, 0 up, clockwise.
double bearing(QPointF from, QPointF to)
{
    const double b = portable_atan2(to.x() - from.x(), -(to.y() - from.y())) / deg_to_rad;
    return b < 0 ? b + 360 : b;
}

// Signed smallest angle from a to b in degrees, -180..180.
double signed_angle(double a, double b)
{
    double d = std::fmod(b - a, 360.0);
    if (d > 180)
        d -= 360;
    if (d <= -180)
        d += 360;
    return d;
}

std::int32_t normalised(double course)
{
    const auto c = static_cast<std::int32_t>(std::lround(course)) % 360;
    return c < 0 ? c + 360 : c;
}

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

// Compares as a distance does, without the square root: closer(dx, dy) < r for distance < r.
struct t_squared_distance {
    double d2;
    bool operator<(double r) const { return d2 < r * r; }
};
t_squared_distance closer(double dx, double dy)
{
    return {dx * dx + dy * dy};
}

double length(QPointF a)
{
    return std::sqrt(dot(a, a));
}

// The boat's steady speed at a wind angle with its sails at their best, from the model.
double steady_speed(int angle, t_difficulty difficulty)
{
    t_drive d{angle, 10, 0, best_boom(angle), best_jib(angle), difficulty == hard && angle >= spinnaker_up_angle,
              difficulty};
    for (int i = 0; i < 400; ++i) {
        sail_drive(d);
        d.boat_speed = d.new_speed;
    }
    return d.boat_speed;
}

// The race as the autopilot reckons it will go on: a copy stepped by the game's own step, the
// helm trimmed to the best for each heading, the wind held at what the autopilot allows for.
class t_forecast {
public:
    t_forecast(const t_race& race, double wind_speed) : race(race)
    {
        this->race.wind_speed = wind_speed;
        t_wind& wind = this->race.wind;
        wind.last_shift_time = wind.last_shift_change_time = wind.next_gust_time = held;
    }
    // One tick steered towards course; false when it ends the race out of the race.
    bool step(std::int32_t course)
    {
        t_boat& boat = race.boat;
        const std::int32_t angle = boat.get_wind_angle(race.wind_dir);
        boat.commanded_course = course;
        boat.boom = best_boom(angle);
        boat.jib = best_jib(angle);
        boat.spinnaker = false;
        events_.clear();
        step_race(race, held, unused_chance(), events_);
        return race.racing || !race.out_cause;
    }
    const t_boat& boat() const { return race.boat; }

    t_race race;

private:
    // A time at which no shift or gust is due and no gate is locked: the wind stays as set.
    static constexpr std::int64_t held = std::int64_t{1} << 60;
    static t_random& unused_chance()
    {
        thread_local t_random chance;
        return chance;
    }
    t_race_events events_;
};

} // namespace

t_autopilot::t_autopilot(const t_race& race) : race_(race) {}

t_autopilot::t_best_angles t_autopilot::best_angles(t_difficulty difficulty)
{
    // The boat's polar is fixed for each difficulty: worked out once.
    static const std::array<t_best_angles, 3> by_difficulty = {best_angles_worked_out(easy),
                                                               best_angles_worked_out(medium),
                                                               best_angles_worked_out(hard)};
    return by_difficulty[index_of(difficulty)];
}

t_autopilot::t_best_angles t_autopilot::best_angles_worked_out(t_difficulty difficulty)
{
    t_best_angles best{45, 180};
    double best_up = 0, best_down = 0;
    for (int a = 30; a <= 180; ++a) {
        const double made_good = steady_speed(a, difficulty) * cos_degrees(a);
        if (a <= 90 && made_good > best_up) {
            best_up = made_good;
            best.beat = a;
        }
        if (a >= 90 && -made_good > best_down) {
            best_down = -made_good;
            best.run = a;
        }
    }
    return best;
}

void t_autopilot::reset()
{
    best_ = best_angles(race_.difficulty);
    phase_ = t_phase::approach;
    gate_ = -1;
    side_ = 0;
    ticks_on_side_ = 0;
}

t_autopilot::t_gate_plan t_autopilot::plan(int index) const
{
    const t_gate& g = race_.gates[static_cast<std::size_t>(index)];
    const QSize water = race_.water;
    t_gate_plan p;
    p.buoy = QPointF(g.x, g.y);
    p.along = QPointF(g.far_x - g.x, g.far_y - g.y);
    p.length = length(p.along);
    p.along /= p.length;
    // With the buoy on the right hand the boat crosses clockwise round it.
    const QPointF clockwise(-p.along.y(), p.along.x());
    p.across = g.starboard ? clockwise : -clockwise;

    // Cross on a course the boat can hold: straight over the line if it can, else close
    // hauled (or on the broadest good run) on the tack chosen for this gate.
    const double wind = race_.wind_dir;
    const double straight = bearing(QPointF(0, 0), p.across);
    const double off_wind = signed_angle(wind, straight);
    // A course that meets the line at a slant passes the buoy closely on one side of the
    // line or the other. On a short line (low water) the boat then points higher than its
    // best, or crosses farther out, so that the way over keeps clear of the buoy.
    const double clearance = race_.buoy_radius + 6 + 8 + 2;
    double course = straight;
    double slant = 1; // the sine of the angle between the course and the line
    for (int pinch = 0; pinch <= max_pinch; pinch += 2) {
        if (std::fabs(off_wind) < best_.beat)
            course = wind + crossing_side_ * (best_.beat - pinch);
        else if (std::fabs(off_wind) > best_.run)
            course = wind + 180 - crossing_side_ * (180 - best_.run);
        slant = dot(heading_vector(course), p.across);
        if (clearance <= slant * p.length * far_line_fraction)
            break;
    }
    p.heading = heading_vector(course);
    const double offset = std::max(25.0, 0.06 * water.height());
    const double reach = offset / std::max(0.3, slant);
    const double nearest = race_.game_mode == arcade_game ? std::max(rounding_, line_fraction_among_mines) : rounding_;
    const double fraction = std::clamp(clearance / (std::max(0.1, slant) * p.length), nearest, far_line_fraction);
    const QPointF middle = p.buoy + p.along * (p.length * fraction);
    p.fraction = fraction;
    auto inside = [&](QPointF q) {
        return QPointF(std::clamp(q.x(), edge_margin, water.width() - edge_margin),
                       std::clamp(q.y(), edge_margin, water.height() - edge_margin));
    };
    p.before = inside(middle - p.heading * reach);
    p.after = inside(middle + p.heading * reach);
    p.offset = offset;
    return p;
}

double t_autopilot::sailable(double course) const
{
    const double wind = race_.wind_dir;
    const double off_wind = signed_angle(wind, course);
    const double side = off_wind >= 0 ? 1 : -1;
    if (std::fabs(off_wind) < best_.beat)
        return wind + side * best_.beat;
    if (std::fabs(off_wind) > best_.run)
        return wind + side * best_.run;
    return course;
}

std::optional<double> t_autopilot::crossing_course(QPointF position, const t_gate_plan& p) const
{
    // The planned way over, if the boat can hold it from here; else any course it can hold,
    // pointing a little higher than its best beat if need be, that meets the line well
    // inside its length and keeps clear of the buoy, as near the planned crossing as may be.
    const double across = dot(position - p.buoy, p.across);
    if (across >= 0 || across < -2 * p.offset)
        return std::nullopt;
    const double wind = race_.wind_dir;
    // The boat's own model, turn included: on a short line a boat that turns late is
    // carried past its end.
    auto way_over = [&](double course) {
        const double clearance = race_.buoy_radius + 6 + 3;
        const std::int32_t target = normalised(course);
        t_forecast forecast(race_, race_.wind_speed);
        const t_boat& boat = forecast.boat();
        double before = across;
        auto meets_the_line_at = [&](double at) { return at > 0.2 * p.length && at < 0.9 * p.length; };
        int straight = 0;
        for (int tick = 0; tick < 2 * prediction_ticks && straight < 8; ++tick) {
            const QPointF last(boat.x, boat.y);
            if (!forecast.step(target))
                return false;
            straight = boat.heading == target ? straight + 1 : 0;
            const double x = boat.x, y = boat.y;
            if (closer(x - p.buoy.x(), y - p.buoy.y()) < clearance)
                return false;
            for (int i = 0; i < race_.leg_count; ++i) {
                const t_gate& g = race_.gates[static_cast<std::size_t>(i)];
                if (closer(x - g.x, y - g.y) < clearance)
                    return false;
            }
            for (const t_mine& m : mines_)
                if (closer(x - m.at.x(), y - m.at.y()) < m.radius + 8 + 3 * m.creep)
                    return false;
            const double now = dot(QPointF(x, y) - p.buoy, p.across);
            if (now >= 0) {
                const QPointF over = last + (QPointF(x, y) - last) * (-before / std::max(1e-9, now - before));
                return meets_the_line_at(dot(over - p.buoy, p.along));
            }
            before = now;
        }
        const double x = boat.x, y = boat.y;
        // Once the boat has come round, it holds its course straight over the line.
        const QPointF from(x, y);
        const QPointF step = heading_vector(target);
        const double closing = dot(step, p.across);
        if (closing <= 0.2)
            return false;
        const QPointF to_buoy = p.buoy - from;
        const double ahead = dot(to_buoy, step);
        if (ahead > 0 && length(to_buoy - step * ahead) < clearance)
            return false;
        return meets_the_line_at(dot(from - p.buoy, p.along) + dot(step, p.along) * (-before / closing));
    };
    const double planned = sailable(bearing(position, p.after));
    if (way_over(planned))
        return planned;
    std::optional<double> best;
    double best_cost = 0;
    for (double fraction = 0.3; fraction <= 0.85; fraction += 0.1) {
        const double course = bearing(position, p.buoy + p.along * (p.length * fraction));
        const double off_wind = std::fabs(signed_angle(wind, course));
        if (off_wind < best_.beat - max_pinch || !way_over(course))
            continue;
        const double cost = std::fabs(fraction - p.fraction) + std::max(0.0, best_.beat - off_wind) / max_pinch;
        if (!best || cost < best_cost) {
            best = course;
            best_cost = cost;
        }
    }
    return best;
}

QPointF t_autopilot::avoid_buoys(QPointF from, QPointF to) const
{
    // The nearest buoy or mine that the straight way passes too close to is gone round on
    // the near side.
    QPointF way = to - from;
    const double distance = length(way);
    if (distance < 1)
        return to;
    way /= distance;
    double nearest = distance + 1e9;
    QPointF detour = to;
    auto consider = [&](QPointF centre, double keep_clear) {
        const double ahead = dot(centre - from, way);
        if (ahead <= 0 || ahead >= distance + keep_clear || ahead >= nearest)
            return;
        const QPointF aside = from + way * ahead - centre;
        if (length(aside) >= keep_clear)
            return;
        const QPointF side = length(aside) > 0.5 ? aside / length(aside) : QPointF(-way.y(), way.x());
        nearest = ahead;
        detour = centre + side * (keep_clear + 8);
    };
    for (int i = 0; i <= race_.leg_count; ++i) {
        const t_gate& g = race_.gates[static_cast<std::size_t>(i)];
        consider(QPointF(g.x, g.y), race_.buoy_radius + 6 + 10);
    }
    for (const t_mine& m : mines_)
        consider(m.at, m.creep > 0 ? m.range + 10 : m.radius + 14);
    return detour;
}

bool t_autopilot::leads_ashore(QPointF from, QPointF step) const
{
    const QSize water = race_.water;
    const QPointF ahead = from + step * look_ahead(race_.boat.speed);
    return ahead.x() < edge_margin || ahead.y() < edge_margin || ahead.x() > water.width() - edge_margin
           || ahead.y() > water.height() - edge_margin;
}

bool t_autopilot::leads_onto_a_buoy(QPointF from, QPointF step) const
{
    // Far enough ahead that a tack away, which carries the boat on while it turns, still clears.
    auto in_the_way = [&](QPointF centre, double clearance) {
        const QPointF to_it = centre - from;
        const double ahead = dot(to_it, step);
        return ahead > 0 && ahead < 36 + clearance && length(to_it - step * ahead) < clearance;
    };
    for (int i = 0; i <= race_.leg_count; ++i) {
        const t_gate& g = race_.gates[static_cast<std::size_t>(i)];
        if (in_the_way(QPointF(g.x, g.y), race_.buoy_radius + 6 + 8))
            return true;
    }
    for (const t_mine& m : mines_)
        if (in_the_way(m.at, m.radius + 8 + 3 * m.creep))
            return true;
    return false;
}

void t_autopilot::find_mines(QPointF position)
{
    mines_.clear();
    if (race_.game_mode != arcade_game)
        return;
    // Farther than this, no mine can matter before the next look.
    constexpr double within = 300;
    const auto& kinds = mine_kinds_table();
    for (int kind = 0; kind < mine_kinds; ++kind)
        for (int i = 0; i < race_.mine_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& m = race_.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            const QPointF at(m.x, m.y);
            if (m.gone)
                continue;
            if (length(at - position) > within)
                continue;
            const t_mine_kind& k = kinds[static_cast<std::size_t>(kind)];
            mines_.push_back({at, static_cast<double>(k.hit_range), static_cast<double>(k.creep_range),
                              static_cast<double>(k.creep_step), kind, i});
        }
}

QPointF t_autopilot::escape_target(QPointF position, QPointF target)
{
    const double distance = length(target - position);
    if (distance < best_distance_ - progress_step) {
        best_distance_ = distance;
        ticks_without_progress_ = 0;
    } else if (++ticks_without_progress_ > patience_ticks && escape_ticks_ == 0) {
        escape_ticks_ = escape_length_ticks;
        escape_side_ = -escape_side_;
        ticks_without_progress_ = 0;
        best_distance_ = 1e9;
    }
    if (escape_ticks_ == 0)
        return target;
    --escape_ticks_;
    const QSize water = race_.water;
    const QPointF away = position + heading_vector(race_.wind_dir + 90.0 * escape_side_) * 150;
    const double margin = 0.1 * std::min(water.width(), water.height());
    return {std::clamp(away.x(), margin, water.width() - margin), std::clamp(away.y(), margin, water.height() - margin)};
}

std::optional<QPointF> t_autopilot::flotsam_on_the_way(QPointF from, QPointF to) const
{
    constexpr double reach = 90, most_detour = 30, mine_clearance = 30;
    const auto& kinds = flotsam_kinds_table();
    std::optional<QPointF> best;
    double best_value = 0;
    for (int kind = 0; kind < flotsam_kinds; ++kind)
        for (int i = 0; i < race_.flotsam_count[static_cast<std::size_t>(kind)]; ++i) {
            const t_item& item = race_.flotsam[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
            const QPointF at(item.x, item.y);
            if (item.gone || length(at - from) > reach)
                continue;
            const double detour = length(at - from) + length(to - at) - length(to - from);
            if (detour > most_detour)
                continue;
            const bool near_a_mine = std::any_of(mines_.begin(), mines_.end(), [&](const t_mine& m) {
                return length(m.at - at) < (m.creep > 0 ? m.range : m.radius + mine_clearance);
            });
            if (near_a_mine)
                continue;
            const double value = kinds[static_cast<std::size_t>(kind)].points / (detour + 10);
            if (value > best_value) {
                best_value = value;
                best = at;
            }
        }
    return best;
}

template <class F> std::int32_t t_autopilot::choose_course(QPointF from, QPointF to, F keep_out)
{
    const double wind = race_.wind_dir;
    const double direct = bearing(from, to);
    const double off_wind = std::fabs(signed_angle(wind, direct));
    // Upwind the boat tacks about the wind's eye, downwind it gybes about dead downwind;
    // in between it sails straight for the target.
    double reference = 0, half = 0;
    if (off_wind < best_.beat) {
        reference = wind;
        half = best_.beat;
    } else if (off_wind > best_.run) {
        reference = wind + 180;
        half = 180 - best_.run;
    } else {
        side_ = 0;
        return normalised(direct);
    }
    const double target = signed_angle(reference, direct);
    if (side_ == 0)
        side_ = target >= 0 ? 1 : -1;
    // Hold this side until the target lies on the other side's line, or the way ahead is
    // barred and the other way is not; a fresh tack is held a while, so that it is completed.
    ++ticks_on_side_;
    const double course = reference + side_ * half;
    const double other = reference - side_ * half;
    const bool settled = ticks_on_side_ > min_ticks_on_side;
    if ((settled && side_ * target <= -(half - tack_hysteresis)) || (keep_out(course) && !keep_out(other))) {
        side_ = -side_;
        ticks_on_side_ = 0;
        return normalised(other);
    }
    return normalised(course);
}

t_helm t_autopilot::steer()
{
    helm_ = {race_.boat.boom, race_.boat.jib, race_.boat.commanded_course, race_.boat.spinnaker};
    const t_boat& boat = race_.boat;
    const int gate = race_.gates_passed;
    if (race_.leg_count <= 0 || gate > race_.leg_count) {
        set_course(race_.wind_dir); // finished: head to wind and stop
        trim();
        return helm_;
    }
    const QPointF position(boat.x, boat.y);
    find_mines(position);
    if (gate != gate_) {
        gate_ = gate;
        best_distance_ = 1e9;
        ticks_without_progress_ = 0;
        escape_ticks_ = 0;
        ticks_near_gate_ = 0;
        phase_ = t_phase::approach;
        side_ = 0;
        ticks_on_side_ = 0;
        // Cross on the tack that goes more squarely over the line.
        crossing_side_ = 1;
        const t_gate_plan right = plan(gate);
        crossing_side_ = -1;
        const t_gate_plan left = plan(gate);
        if (dot(right.heading, right.across) >= dot(left.heading, left.across))
            crossing_side_ = 1;
    }
    // A way over that cannot be sailed from where it begins (the wind has shifted, or the
    // buoy is in the way) would keep the boat circling there: try the other tack.
    t_gate_plan p = plan(gate);
    if (length(position - p.before) < 2 * p.offset && ++ticks_near_gate_ > stall_ticks) {
        crossing_side_ = -crossing_side_;
        ticks_near_gate_ = 0;
        p = plan(gate);
    }
    const double across = dot(position - p.buoy, p.across);
    for (t_mine& m : mines_)
        m.must_wake = m.creep > 0 && std::min(length(m.at - p.before), length(m.at - p.after)) < m.range + 30;

    if (gate == 0 && !race_.cannon_fired && across < -0.3 * p.offset) {
        steer_clear(race_.wind_dir); // wait head to wind, clear of the start line
        return helm_;
    }
    const std::optional<double> crossing = crossing_course(position, p);
    const bool may_cross = gate > 0 || race_.cannon_fired; // never over the start before the cannon
    if (phase_ == t_phase::approach && may_cross && crossing && across > -1.5 * p.offset)
        phase_ = t_phase::cross;
    else if (phase_ == t_phase::cross && (!may_cross || across > p.offset * 0.8 || (across < 0 && !crossing)))
        phase_ = t_phase::approach;
    if (phase_ == t_phase::cross && crossing) {
        steer_clear(*crossing); // straight over the line, without tacking
        return helm_;
    }

    auto keep_out = [&](double course) {
        const QPointF step = heading_vector(course);
        return leads_ashore(position, step) || leads_onto_a_buoy(position, step);
    };
    QPointF target = phase_ == t_phase::cross ? p.after : p.before;
    if (race_.game_mode == arcade_game && gate > 0 && phase_ == t_phase::approach)
        target = flotsam_on_the_way(position, target).value_or(target);
    if (!mines_.empty() && phase_ == t_phase::approach)
        target = escape_target(position, target);
    target = avoid_buoys(position, target);
    steer_clear(choose_course(position, target, keep_out));
    return helm_;
}

std::int32_t t_autopilot::turn_command(std::int32_t heading, std::int32_t target, int turn)
{
    if (turn == 0)
        return target;
    // A turn the long way round is commanded a quarter turn at a time.
    const int remaining = ((turn > 0 ? target - heading : heading - target) % 360 + 360) % 360;
    return remaining <= 90 ? target : normalised(heading + turn * 90);
}

int t_autopilot::steps_clear(std::int32_t course, int turn, bool wary) const
{
    // Sails the turn and a few seconds beyond with the game's own step, well trimmed.
    const QSize water = race_.water;
    const double clearance = race_.buoy_radius + 6 + 3;
    // In gusty weather the next gust may come at any moment: reckon with its top.
    const double wind = race_.difficulty == hard ? std::max(race_.wind_speed, race_.wind.base_speed + race_.wind.gust_amplitude)
                                                 : race_.wind_speed;
    const double edge = 3 + 0.2 * race_.boat.speed;
    t_forecast forecast(race_, wind);
    const t_boat& boat = forecast.boat();
    int straight = 0;
    for (int tick = 0; tick < prediction_ticks && straight < 16; ++tick) {
        if (!forecast.step(turn_command(boat.heading, course, turn)))
            return tick;
        straight = normalised(boat.heading) == course ? straight + 1 : 0;
        const double x = boat.x, y = boat.y;
        if (x < edge || y < edge || x > water.width() - edge || y > water.height() - edge)
            return tick;
        for (int i = 0; i < race_.leg_count; ++i) {
            const t_gate& g = race_.gates[static_cast<std::size_t>(i)];
            if (closer(x - g.x, y - g.y) < clearance)
                return tick;
        }
        // The mines as the step moved them: a step towards the boat on every tenth step.
        for (const t_mine& m : mines_) {
            const t_item& at = forecast.race.mines[static_cast<std::size_t>(m.kind)][static_cast<std::size_t>(m.index)];
            if (at.gone)
                continue;
            const t_squared_distance d = closer(x - at.x, y - at.y);
            if (d < m.radius + 4 || (wary && !m.must_wake && d < m.range))
                return tick;
            if (m.creep <= 0 || (at.x == m.at.x() && at.y == m.at.y()))
                continue;
            // A mine drawn onto a mark's buoy ends the race as surely as one that reaches the boat.
            for (int g = 0; g < race_.leg_count; ++g) {
                const t_gate& gate = race_.gates[static_cast<std::size_t>(g)];
                if (closer(at.x - gate.x, at.y - gate.y) < race_.buoy_radius + 4 + m.creep)
                    return tick;
            }
        }
    }
    return prediction_ticks;
}

void t_autopilot::steer_clear(double wanted)
{
    // The wanted course if the boat can take it without running ashore, onto a buoy or a
    // mine, or waking a creeping one; else the nearest course, turning either way, that it
    // can; else the same without the care for sleeping mines; else the course that stays
    // clear longest, since a creeping mine may leave no way that is clear for good.
    const std::int32_t desired = normalised(wanted);
    std::int32_t longest_command = desired;
    int longest = -1;
    for (const bool wary : {true, false}) {
        if (wary && mines_.empty())
            continue;
        for (const int delta : {0, 20, -20, 40, -40, 60, -60, 90, -90, 120, -120, 150, -150, 180}) {
            const std::int32_t course = normalised(desired + delta);
            if (delta != 0 && std::fabs(signed_angle(race_.wind_dir, course)) < 35)
                continue; // in irons
            for (const int turn : {0, 1, -1}) {
                const int steps = steps_clear(course, turn, wary);
                if (steps >= prediction_ticks) {
                    set_course(turn_command(race_.boat.heading, course, turn));
                    trim();
                    return;
                }
                if (!wary && steps > longest) {
                    longest = steps;
                    longest_command = turn_command(race_.boat.heading, course, turn);
                }
            }
        }
    }
    set_course(mines_.empty() ? desired : longest_command);
    trim();
}

void t_autopilot::set_course(std::int32_t course)
{
    helm_.course = course;
}

void t_autopilot::trim()
{
    const t_boat& boat = race_.boat;
    const std::int32_t angle = boat.get_wind_angle(race_.wind_dir);
    helm_.boom = best_boom(angle);
    helm_.jib = best_jib(angle);
    if (race_.difficulty != hard)
        return;
    const std::int32_t commanded = wind_angle_between(helm_.course, race_.wind_dir);
    bool hoist = boat.spinnaker;
    if (angle >= spinnaker_up_angle && commanded >= spinnaker_up_angle)
        hoist = true;
    if (angle < spinnaker_down_angle || commanded < spinnaker_down_angle)
        hoist = false;
    helm_.spinnaker = hoist;
}
