/* leg_advice.cpp: each tick's time lost, set against the polar, put down to what lost it. */
#include "model/leg_advice.h"

#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/polar.h"
#include "model/race.h"
#include "model/sail_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

constexpr double recovered_share = 0.9;                  // of the steady speed, after a turn
constexpr std::size_t most_turn_lead = 6 * ticks_a_second; // turning before the side changes
constexpr std::size_t most_turn_ticks = 15 * ticks_a_second;
constexpr int trim_band = 5; // degrees: the sail tables' step
constexpr double least_speed = 0.05; // knots: slower than this the polar gives no way at all
// A close rounding crosses the mark's line this near the buoy, as a share of the water's height.
constexpr double close_rounding = 0.05;
constexpr std::int32_t most_gybe_angle = 170; // a gybe from a dead run is no gybe

// The boat's polar at one wind, with its best angles.
struct t_wind_polar {
    std::vector<t_polar_point> curve;
    std::int32_t beat = 0, run = 180;
    double speed(std::int32_t angle) const { return curve[static_cast<std::size_t>(std::clamp(angle, 0, 180))].speed; }
};

// Curves worked out once for each half knot of wind, as the sailing aids keep them.
class t_polars {
public:
    explicit t_polars(t_difficulty difficulty) : difficulty_(difficulty) {}
    const t_wind_polar& at(double wind_speed)
    {
        const int key = static_cast<int>(std::lround(wind_speed * 2));
        auto found = polars_.find(key);
        if (found == polars_.end()) {
            t_wind_polar p;
            p.curve = polar_curve(key / 2.0, difficulty_);
            p.beat = best_beating_angle(p.curve);
            p.run = best_running_angle(p.curve);
            found = polars_.emplace(key, std::move(p)).first;
        }
        return found->second;
    }
    double wind(double wind_speed) const { return std::lround(wind_speed * 2) / 2.0; }

private:
    t_difficulty difficulty_;
    std::map<int, t_wind_polar> polars_;
};

enum class t_point_of_sail { beat, reach, run };

// What counts as progress from a sample: up the wind on a beat, down it on a run, else
// straight at the mark; and the polar's best rate of it, in knots.
struct t_way {
    t_point_of_sail point = t_point_of_sail::reach;
    double ux = 0, uy = 0;
    double best_knots = 0;
};

t_way way_from(const t_race& course, const t_race_sample& s, const t_wind_polar& polar)
{
    t_way way;
    const t_gate& g = course.gates[static_cast<std::size_t>(std::clamp(s.gates_passed, 0, course.leg_count))];
    const double dx = g.x - s.x, dy = g.y - s.y;
    const double d = std::hypot(dx, dy);
    if (d == 0)
        return way;
    const double bearing = std::atan2(dx, -dy) / deg_to_rad;
    const std::int32_t mark_off_wind = wind_angle_between(std::lround(bearing), s.wind_dir);
    const double upwind_x = std::sin(s.wind_dir * deg_to_rad), upwind_y = -std::cos(s.wind_dir * deg_to_rad);
    if (polar.beat > 0 && mark_off_wind < polar.beat) {
        way = {t_point_of_sail::beat, upwind_x, upwind_y, polar.speed(polar.beat) * std::cos(polar.beat * deg_to_rad)};
    } else if (mark_off_wind > polar.run) {
        way = {t_point_of_sail::run, -upwind_x, -upwind_y, -polar.speed(polar.run) * std::cos(polar.run * deg_to_rad)};
    } else {
        way = {t_point_of_sail::reach, dx / d, dy / d, polar.speed(mark_off_wind)};
    }
    return way;
}

// Seconds a step lost against the best progress of the way.
double way_loss(const t_race_sample& from, const t_race_sample& to, const t_way& way)
{
    if (way.best_knots <= least_speed)
        return 0;
    const double progress = (to.x - from.x) * way.ux + (to.y - from.y) * way.uy;
    return tick_seconds * (1 - progress / (way.best_knots * distance_factor));
}

// What each step from sample k - 1 to sample k lost, in seconds.
struct t_step_loss {
    double way = 0;       // against the best progress the polar allows
    double sheets = 0;    // the boom and jib as set against the best, at the angle sailed
    double spinnaker = 0; // the spinnaker as set against the best
    double angle = 0;     // beating or running at another angle than the best
    t_point_of_sail point = t_point_of_sail::reach;
    std::int32_t off_wind = 0;
    std::int32_t best_angle = 0;
    double steady = 0; // knots the boat would settle at, as it was sailed
};

std::vector<t_step_loss> step_losses(const t_race& course, const std::vector<t_race_sample>& samples, std::size_t n,
                                     t_polars& polars)
{
    std::vector<t_step_loss> losses(n);
    for (std::size_t k = 1; k < n; ++k) {
        const t_race_sample& from = samples[k - 1];
        const t_race_sample& s = samples[k];
        t_step_loss& l = losses[k];
        const t_wind_polar& polar = polars.at(from.wind_speed);
        const double wind = polars.wind(from.wind_speed);
        const t_way way = way_from(course, from, polar);
        l.point = way.point;
        l.way = way_loss(from, s, way);
        const std::int32_t a = wind_angle_between(s.heading, s.wind_dir);
        l.off_wind = a;
        l.steady = steady_speed(a, wind, course.difficulty, s.boom, s.jib, s.spinnaker);
        const double best = polar.speed(a);
        if (best > least_speed) {
            const bool best_spinnaker = spinnaker_pays(a, course.difficulty);
            const double sheets = steady_speed(a, wind, course.difficulty, s.boom, s.jib, best_spinnaker);
            l.sheets = tick_seconds * std::max(0.0, 1 - sheets / best);
            l.spinnaker = tick_seconds * std::max(0.0, sheets - l.steady) / best;
        }
        if (way.point == t_point_of_sail::beat && a < 90 && way.best_knots > least_speed) {
            l.best_angle = polar.beat;
            l.angle = tick_seconds * std::max(0.0, 1 - best * std::cos(a * deg_to_rad) / way.best_knots);
        } else if (way.point == t_point_of_sail::run && a > 90 && way.best_knots > least_speed) {
            l.best_angle = polar.run;
            l.angle = tick_seconds * std::max(0.0, 1 - best * -std::cos(a * deg_to_rad) / way.best_knots);
        }
    }
    return losses;
}

// What a turn costs sailed cleanly in this wind, counted as a sailed one is: from steady at the
// best angle on one side round to the same angle on the other, trimmed to the best all the way,
// until the speed is back.
double clean_turn_seconds(const t_wind_polar& polar, double wind, t_difficulty difficulty, bool tack)
{
    const std::int32_t angle = tack ? polar.beat : std::min(polar.run, most_gybe_angle);
    const double up = tack ? 1 : -1;
    const double best = up * polar.speed(angle) * std::cos(angle * deg_to_rad);
    if (angle <= 0 || best <= least_speed)
        return 0;
    // The wind from the north: the heading is the angle off it.
    std::int32_t heading = angle;
    const std::int32_t course = 360 - angle;
    double speed = polar.speed(angle);
    double lost = 0;
    for (std::size_t step = 0; step < most_turn_ticks; ++step) {
        const std::int32_t a = wind_angle_between(heading, 0);
        t_drive drive{a, wind, speed, best_boom(a), best_jib(a), spinnaker_pays(a, difficulty), difficulty};
        sail_drive(drive);
        speed = drive.new_speed;
        const std::int32_t before = heading;
        heading = turn_towards(heading, course);
        lost += tick_seconds * (1 - up * speed * std::cos(heading * deg_to_rad) / best);
        if (heading == before && speed >= recovered_share * polar.speed(wind_angle_between(heading, 0)))
            break;
    }
    return lost;
}

bool turning(const std::vector<t_race_sample>& samples, std::size_t k)
{
    return k > 0 && samples[k].heading != samples[k - 1].heading;
}

// The steps (first, end] of a turn: from when the bow began to swing until the boat is back
// to speed on its new side, or a limit.
std::pair<std::size_t, std::size_t> turn_steps(const std::vector<t_race_sample>& samples,
                                               const std::vector<t_step_loss>& losses, std::size_t tick)
{
    const std::size_t n = losses.size();
    std::size_t first = std::min(tick, n - 1);
    while (first > 0 && tick - first < most_turn_lead && turning(samples, first))
        --first;
    std::size_t end = std::min(tick, n - 1);
    while (end + 1 < n && end - tick < most_turn_ticks && turning(samples, end + 1))
        ++end;
    while (end + 1 < n && end - tick < most_turn_ticks && samples[end].speed < recovered_share * losses[end].steady)
        ++end;
    return {first, end};
}

t_leg_fault costliest_of(const std::vector<t_leg_fault>& faults, double noticeable)
{
    if (faults.empty() || faults.front().seconds < noticeable)
        return {};
    return faults.front();
}

} // namespace

std::vector<t_leg_advice> advise_legs(const t_race& course, const std::vector<t_race_sample>& samples,
                                      const t_debrief& debrief)
{
    std::vector<t_leg_advice> advice;
    const std::size_t n = std::min(debrief.speed.size(), samples.size());
    const bool trim_known = std::any_of(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n),
                                        [](const t_race_sample& s) { return s.wind_speed > 0; });
    if (n < 2 || !trim_known) {
        for (const t_leg_debrief& leg : debrief.legs)
            advice.push_back({leg.leg, leg.finished, noticeable_seconds, {}, {}});
        return advice;
    }
    t_polars polars(course.difficulty);
    const std::vector<t_step_loss> losses = step_losses(course, samples, n, polars);

    // Each step is put down to one thing that shaped it: a mark's zone first (the turns there
    // are the rounding's), then a turn, else plain sailing; the sails' trim is counted wherever
    // it was, and taken off the rest.
    enum class t_owner { sailing, turn, zone };
    std::vector<t_owner> owner(n, t_owner::sailing);
    for (const t_leg_debrief& leg : debrief.legs)
        for (std::size_t k = leg.zone_first + 1; k <= std::min(leg.zone_end, n - 1) && leg.zone_end > leg.zone_first; ++k)
            owner[k] = t_owner::zone;
    // Only what a turn cost beyond a clean one in the same wind is the helmsman's.
    std::vector<t_leg_fault> turns(debrief.legs.size(), t_leg_fault{t_fault::turns});
    std::vector<bool> counted(n);
    for (std::size_t i = 0; i < debrief.legs.size(); ++i)
        for (const t_turn& turn : debrief.legs[i].turns) {
            if (turn.tick >= n || owner[turn.tick] == t_owner::zone)
                continue;
            (turn.tack ? turns[i].tacks : turns[i].gybes) += 1;
            const auto [first, end] = turn_steps(samples, losses, turn.tick);
            // Made good up the wind for a tack and down it for a gybe, as the clean one is.
            const t_wind_polar& polar = polars.at(samples[first].wind_speed);
            const double wd = samples[first].wind_dir * deg_to_rad;
            const double up = turn.tack ? 1 : -1;
            const std::int32_t best = turn.tack ? polar.beat : std::min(polar.run, most_gybe_angle);
            const t_way way{turn.tack ? t_point_of_sail::beat : t_point_of_sail::run, up * std::sin(wd), -up * std::cos(wd),
                            up * polar.speed(best) * std::cos(best * deg_to_rad)};
            double cost = 0;
            for (std::size_t k = first + 1; k <= end; ++k) {
                if (owner[k] != t_owner::sailing || counted[k])
                    continue;
                counted[k] = true;
                cost += way_loss(samples[k - 1], samples[k], way) - losses[k].sheets - losses[k].spinnaker;
                // Once round, the angle sailed is the angle's fault, not the turn's.
                if (turning(samples, k))
                    owner[k] = t_owner::turn;
                else
                    cost -= losses[k].angle;
            }
            const double wind = samples[turn.tick].wind_speed;
            cost -= clean_turn_seconds(polars.at(wind), polars.wind(wind), course.difficulty, turn.tack);
            turns[i].seconds += std::max(0.0, cost);
        }

    for (const t_leg_debrief& leg : debrief.legs) {
        t_leg_advice a;
        a.leg = leg.leg;
        a.finished = leg.finished;
        const std::size_t last = std::min(leg.end_tick, n - 1);

        t_leg_fault sheets{t_fault::sheets}, spinnaker{t_fault::spinnaker}, beat{t_fault::beat_angle},
            run{t_fault::run_angle}, rounding{t_fault::rounding};
        std::map<int, double> trim_loss_by_band;
        double beat_angles = 0, beat_best = 0, run_angles = 0, run_best = 0;
        int beat_steps = 0, run_steps = 0;
        for (std::size_t k = leg.first_tick + 1; k <= last; ++k) {
            const t_step_loss& l = losses[k];
            sheets.seconds += l.sheets;
            spinnaker.seconds += l.spinnaker;
            trim_loss_by_band[l.off_wind / trim_band] += l.sheets;
            if (owner[k] != t_owner::sailing)
                continue;
            if (l.point == t_point_of_sail::beat && l.best_angle > 0) {
                beat.seconds += l.angle;
                beat_angles += l.off_wind;
                beat_best += l.best_angle;
                ++beat_steps;
            } else if (l.point == t_point_of_sail::run && l.best_angle > 0) {
                run.seconds += l.angle;
                run_angles += l.off_wind;
                run_best += l.best_angle;
                ++run_steps;
            }
        }

        // Where the trim cost most: the sails as mostly set at that angle.
        const auto worst_band = std::max_element(trim_loss_by_band.begin(), trim_loss_by_band.end(),
                                                 [](const auto& x, const auto& y) { return x.second < y.second; });
        if (worst_band != trim_loss_by_band.end()) {
            double angles = 0, booms = 0, jibs = 0;
            int count = 0;
            for (std::size_t k = leg.first_tick + 1; k <= last; ++k)
                if (losses[k].off_wind / trim_band == worst_band->first) {
                    angles += losses[k].off_wind;
                    booms += samples[k].boom;
                    jibs += samples[k].jib;
                    ++count;
                }
            sheets.angle = static_cast<std::int32_t>(std::lround(angles / count));
            sheets.boom = static_cast<std::int32_t>(std::lround(booms / count));
            sheets.jib = static_cast<std::int32_t>(std::lround(jibs / count));
            sheets.best_boom = best_boom(sheets.angle);
            sheets.best_jib = best_jib(sheets.angle);
            sheets.jib_counts = course.difficulty >= medium;
        }
        if (beat_steps > 0) {
            beat.angle = static_cast<std::int32_t>(std::lround(beat_angles / beat_steps));
            beat.best_angle = static_cast<std::int32_t>(std::lround(beat_best / beat_steps));
        }
        if (run_steps > 0) {
            run.angle = static_cast<std::int32_t>(std::lround(run_angles / run_steps));
            run.best_angle = static_cast<std::int32_t>(std::lround(run_best / run_steps));
        }


        // Crossing the line wide of the buoy sails out and back again, as far as the course
        // turns there: the extra way at the speed sailed through the zone.
        if (leg.leg < course.leg_count && leg.finished && leg.zone_end > leg.zone_first) {
            const t_gate& from = course.gates[static_cast<std::size_t>(leg.leg - 1)];
            const t_gate& mark = course.gates[static_cast<std::size_t>(leg.leg)];
            const t_gate& to = course.gates[static_cast<std::size_t>(leg.leg + 1)];
            const double in = std::atan2(mark.x - from.x, -(mark.y - from.y));
            const double out = std::atan2(to.x - mark.x, -(to.y - mark.y));
            const double turn = std::abs(std::remainder(out - in, 2 * std::numbers::pi));
            rounding.off_buoy = std::hypot(samples[leg.end_tick].x - mark.x, samples[leg.end_tick].y - mark.y);
            const double wide = rounding.off_buoy - close_rounding * course.water.height();
            double knots = 0;
            const std::size_t zone_last = std::min(leg.zone_end, n);
            for (std::size_t k = leg.zone_first; k < zone_last; ++k)
                knots += samples[k].speed;
            knots /= static_cast<double>(zone_last - leg.zone_first);
            if (wide > 0 && knots > least_speed)
                rounding.seconds = 2 * wide * std::sin(turn / 2) / (knots * distance_factor * ticks_a_second);
        }

        for (const t_leg_fault& f : {sheets, spinnaker, beat, run, turns[static_cast<std::size_t>(&leg - debrief.legs.data())], rounding})
            if (f.seconds > 0 && (f.kind != t_fault::turns || f.tacks + f.gybes > 0))
                a.faults.push_back(f);
        std::stable_sort(a.faults.begin(), a.faults.end(),
                         [](const t_leg_fault& x, const t_leg_fault& y) { return x.seconds > y.seconds; });
        a.noticeable = std::max(noticeable_seconds, noticeable_share * leg.seconds);
        a.costliest = costliest_of(a.faults, a.noticeable);
        advice.push_back(std::move(a));
    }
    return advice;
}
