/* course_verdict.cpp: the layout's faults found by geometry, the autopilot's trials and their
   verdict. */
#include "model/course_verdict.h"

#include "model/course.h"
#include "model/game_tick.h"
#include "model/race.h"
#include "model/random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// As the game's buoy hit test reaches, beyond the buoy's radius.
constexpr int hit_margin = 6;
// Room the boat needs between a buoy and the edge to sail round it, of the water's height.
constexpr double edge_room = 0.03;
// How far before and beyond a gate line the boat must be able to sail to cross it.
constexpr double crossing_room = 0.08;
// Two marks in a row nearer than a gate line is long cannot be rounded one after the other:
// the boat would still be at the one's line when it reaches the other's. The shortest leg of
// the shipped courses is a little longer.
constexpr double least_leg = 0.14;


bool on_water(QPointF p, QSize water, double margin)
{
    return p.x() >= margin && p.y() >= margin && p.x() <= water.width() - margin && p.y() <= water.height() - margin;
}

double distance_to_segment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

std::string gate_name(int gate, int leg_count)
{
    if (gate == 0)
        return "the start";
    if (gate >= leg_count)
        return "the finish";
    return "mark " + std::to_string(gate);
}

std::vector<t_course_fault> course_faults(const t_race& race)
{
    std::vector<t_course_fault> faults;
    const QSize water = race.water;
    const double h = water.height();
    const double reach = race.buoy_radius + hit_margin;
    for (int i = 0; i <= race.leg_count; ++i) {
        const t_gate& g = race.gates[static_cast<std::size_t>(i)];
        const QPoint buoy(g.x, g.y);
        const std::string name = gate_name(i, race.leg_count);
        if (!on_water(buoy, water, reach + edge_room * h))
            faults.push_back({t_fault_kind::near_edge, i, buoy, name + ": its buoy is too near the edge of the water"});
        // The boat must reach the line from the side it is crossed from, and but for the finish,
        // where the race ends, sail on beyond it.
        const QPointF middle = (QPointF(g.near_x, g.near_y) + QPointF(g.far_x, g.far_y)) / 2;
        const QPointF across = QPointF(crossing_direction(g)) * (crossing_room * h);
        const bool finish = i == race.leg_count;
        if (!on_water(QPointF(g.far_x, g.far_y), water, 0))
            faults.push_back({t_fault_kind::wrong_way, i, QPoint(g.far_x, g.far_y),
                              name + ": its line runs off the water"});
        else if (!on_water(middle - across, water, 0) || (!finish && !on_water(middle + across, water, 0)))
            faults.push_back({t_fault_kind::wrong_way, i, middle.toPoint(),
                              name + ": its line cannot be crossed the right way, the water ends beside it"});
        for (int j = 0; j <= race.leg_count; ++j) {
            const t_gate& other = race.gates[static_cast<std::size_t>(j)];
            if (other.x == g.x && other.y == g.y)
                continue;
            if (distance_to_segment(QPointF(other.x, other.y), QPointF(g.near_x, g.near_y), QPointF(g.far_x, g.far_y))
                < reach) {
                faults.push_back({t_fault_kind::through_buoy, i, QPoint(other.x, other.y),
                                  name + ": its line runs through the buoy of " + gate_name(j, race.leg_count)});
                break;
            }
        }
        if (i > 0) {
            const t_gate& before = race.gates[static_cast<std::size_t>(i - 1)];
            const std::string before_name = gate_name(i - 1, race.leg_count);
            if (before.x == g.x && before.y == g.y)
                faults.push_back({t_fault_kind::too_close, i, buoy, name + ": on the same spot as " + before_name});
            else if (std::hypot(g.x - before.x, g.y - before.y) < least_leg * h)
                faults.push_back({t_fault_kind::too_close, i, buoy, name + ": too close to " + before_name + " before it"});
        }
    }
    return faults;
}

std::vector<t_course_fault> course_faults(const t_course_image& image, int level, QSize water)
{
    t_race race;
    race.water = water;
    race.current_level = level;
    lay_out_course(race, image);
    return course_faults(race);
}

std::vector<QSize> trial_waters(QSize own)
{
    std::vector<QSize> waters = {large_water, small_water};
    if (own != large_water && own != small_water && !own.isEmpty())
        waters.push_back(own);
    return waters;
}

t_course_verdict try_course(const t_course_image& image, int level, const std::vector<QSize>& waters, bool keep_tracks)
{
    t_course_verdict verdict;
    for (const QSize& water : waters)
        for (const t_difficulty difficulty : {easy, medium, hard})
            verdict.trials.push_back({difficulty, water, {}, {}});
    std::atomic<std::size_t> next{0};
    auto sail_trials = [&] {
        for (std::size_t j = next++; j < verdict.trials.size(); j = next++) {
            t_trial& trial = verdict.trials[j];
            t_sailing sailing{&image, level, trial.difficulty, trial.water, 0, false, 0, std::nullopt, {}, {}};
            if (keep_tracks)
                sailing.each_tick = [&trial](const t_race& race, long long tick) {
                    if (tick % ticks_a_second == 0)
                        trial.track.emplace_back(race.boat.x, race.boat.y);
                };
            trial.sailed = sail_course(sailing);
        }
    };
    std::vector<std::thread> sailors;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 1; i < std::min<std::size_t>(cores, verdict.trials.size()); ++i)
        sailors.emplace_back(sail_trials);
    sail_trials();
    for (std::thread& sailor : sailors)
        sailor.join();

    std::string why;
    for (const QSize& water : waters) {
        verdict.faults = course_faults(image, level, water);
        if (verdict.faults.empty())
            continue;
        verdict.fault_water = water;
        for (const t_course_fault& fault : verdict.faults)
            why += fault.words + " (on " + std::to_string(water.width()) + "x" + std::to_string(water.height()) + ")\n";
        break;
    }
    for (std::size_t j = 0; j < verdict.trials.size(); ++j)
        if (!trial_passed(verdict.trials[j])) {
            verdict.failed_trial = static_cast<int>(j);
            why += trial_words(verdict.trials[j]) + "\n";
            break;
        }
    verdict.why = why;
    return verdict;
}

bool trial_passed(const t_trial& trial)
{
    return trial.sailed.finished() && trial.sailed.allowed > 0;
}

std::string trial_words(const t_trial& trial)
{
    char head[64];
    std::snprintf(head, sizeof head, "%-6s %4dx%-4d ", difficulty_name(trial.difficulty), trial.water.width(),
                  trial.water.height());
    const t_sailed& s = trial.sailed;
    if (s.finished()) {
        char line[96];
        std::snprintf(line, sizeof line, "finished in %d:%02d of %d:%02d allowed (%.2f)", static_cast<int>(s.seconds) / 60,
                      static_cast<int>(s.seconds) % 60, s.allowed / 60, s.allowed % 60,
                      s.allowed > 0 ? s.seconds / s.allowed : 0.0);
        if (s.allowed <= 0)
            return head + std::string(line) + ": the course is too short to be given any time";
        return head + std::string(line);
    }
    const std::string cause = s.cause ? out_cause_words(*s.cause).toStdString() : s.outcome;
    // Where, in the percent of the water the course file speaks in, y counted up.
    char where[64];
    std::snprintf(where, sizeof where, " at %.0f %%, %.0f %%", s.end.x() * 100 / trial.water.width(),
                  (trial.water.height() - s.end.y()) * 100 / trial.water.height());
    return std::string(head) + "failed: " + cause + where + ", sailing for " + gate_name(s.gates_passed, s.leg_count);
}
