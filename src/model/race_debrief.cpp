/* race_debrief.cpp: the legs, boards and marks of a sailed track, and two tracks compared. */
#include "model/race_debrief.h"

#include "model/course.h"
#include "model/course_sailing.h"
#include "model/game_tick.h"
#include "model/geometry.h"
#include "model/race.h"
#include "model/sail_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace {

// Cuts a track of one sample per tick into legs, boards and turns, then sets two such results
// against each other leg by leg. The samples may be taken from a race as it runs, from the
// autopilot sailing the course, or from a best run's place at each second. debrief_race finds the
// legs by the count of gates passed, and compare_legs works from two debriefs without going back
// to the samples. Ticks are indices into the samples given to debrief_race, so they mean nothing
// against another track.
constexpr int full_circle = 360;
constexpr int beam_reach = 90;
constexpr double level_seconds = 1;

// +1 or -1 for the side the wind comes over; 0 head to wind or dead downwind, where a boat is
// on neither and keeps the side it had.
int wind_side(const t_race_sample& s)
{
    // The remainder is taken twice because % keeps the sign: heading 10 with the wind at 350 gives
    // -340, then 20, so side +1. Heading 350 with the wind at 10 gives 340, so side -1.
    const int off = ((s.heading - s.wind_dir) % full_circle + full_circle) % full_circle;
    return off == 0 || off == full_circle / 2 ? 0 : off < full_circle / 2 ? 1 : -1;
}

double distance(const t_race_sample& s, const t_gate& gate)
{
    return std::hypot(gate.x - s.x, gate.y - s.y);
}

double step_length(const t_race_sample& from, const t_race_sample& to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

// Gate 0 is the start line and gate leg_count the finish, so leg n runs from gate n - 1 to gate n.
// The clamp matters after the finish, when gates_passed is leg_count + 1 and would name a gate
// beyond the course.
const t_gate& gate_of(const t_race& course, int index)
{
    return course.gates[static_cast<std::size_t>(std::clamp(index, 0, course.leg_count))];
}

double made_good(const t_race_sample& s, const t_gate& towards)
{
    const double dx = towards.x - s.x, dy = towards.y - s.y;
    const double d = std::hypot(dx, dy);
    // On the buoy itself there is no direction to it, and d would be a zero divisor.
    if (d == 0)
        return 0;
    const std::int32_t heading = (s.heading % full_circle + full_circle) % full_circle;
    // The heading's unit vector is (sin, -cos) because y runs down; its dot product with the way
    // to the buoy, over d, is the share of the speed that closes the distance. At 6 knots on
    // heading 0, a buoy straight up gives 6 and one straight down gives -6.
    return s.speed * (sin_degrees(heading) * dx - cos_degrees(heading) * dy) / d;
}

// The first sample from `from` on that has passed at least `gates` gates, or the end.
std::size_t first_with(const std::vector<t_race_sample>& samples, std::size_t from, int gates)
{
    while (from < samples.size() && samples[from].gates_passed < gates)
        ++from;
    return from;
}

// Samples [first, end) in the leg's end buoy's zone; empty when the leg never came near it.
std::pair<std::size_t, std::size_t> zone_ticks(const t_race& course, const std::vector<t_race_sample>& samples,
                                               const t_leg_debrief& leg)
{
    // Water 500 pixels high gives a zone of 40 pixels around the buoy.
    const double reach = mark_zone_size * course.water.height();
    const t_gate& buoy = gate_of(course, leg.leg);
    const std::size_t last_in_leg = std::min(leg.end_tick, samples.size() - 1);
    std::size_t in = leg.first_tick;
    while (in <= last_in_leg && distance(samples[in], buoy) > reach)
        ++in;
    // Equal ends make an empty range, which the caller turns into zero seconds.
    if (in > last_in_leg)
        return {0, 0};
    // Past the finish the boat only drifts while the race winds down.
    const std::size_t limit = leg.leg == course.leg_count ? std::min(samples.size(), leg.end_tick) : samples.size();
    // The way out is looked for only from the leg's end on, so a boat that leaves the zone and
    // returns before passing the gate is counted throughout. An unfinished leg has its end_tick at
    // samples.size(), so its zone time runs to the end of the track.
    std::size_t out = std::max(in, std::min(leg.end_tick, limit));
    while (out < limit && distance(samples[out], buoy) <= reach)
        ++out;
    return {in, out};
}

QString ordinal(int n)
{
    static const std::array<const char*, 10> words = {"first", "second", "third", "fourth", "fifth",
                                                       "sixth", "seventh", "eighth", "ninth", "tenth"};
    if (n >= 1 && n <= static_cast<int>(words.size()))
        return QString::fromLatin1(words[static_cast<std::size_t>(n - 1)]);
    const int tens = n % 100 / 10, units = n % 10;
    // The tens digit is tested first so that 11, 12 and 13 take "th": 21 gives "21st", but 111
    // gives "111th".
    const char* suffix = tens == 1 ? "th" : units == 1 ? "st" : units == 2 ? "nd" : units == 3 ? "rd" : "th";
    return QString::number(n) + QString::fromLatin1(suffix);
}

} // namespace

t_race_sample sample_of(const t_race& race)
{
    const t_boat& b = race.boat;
    return {b.x, b.y, b.speed, b.heading, race.wind_dir, race.gates_passed, static_cast<double>(race.clock_seconds),
            race.wind_speed, b.boom, b.jib, b.spinnaker};
}

std::vector<t_race_sample> samples_to_finish(const t_race& course, std::vector<t_race_sample> samples)
{
    // The start line counts as a gate too, so a course of 3 legs is finished at 4 gates passed. A
    // track that never gets there is returned whole.
    const std::size_t finish = first_with(samples, 0, course.leg_count + 1);
    if (finish < samples.size())
        samples.resize(finish + 1);
    return samples;
}

t_debrief debrief_race(const t_race& course, const std::vector<t_race_sample>& samples)
{
    t_debrief debrief;
    // The sample that crossed the finish line still counts towards the finish buoy.
    for (const t_race_sample& s : samples_to_finish(course, samples)) {
        debrief.speed.push_back(s.speed);
        // gates_passed is also the index of the next gate, since gates are numbered from 0.
        debrief.vmg.push_back(made_good(s, gate_of(course, s.gates_passed)));
    }

    // The tacks and gybes, each at the sample where the new side first shows.
    std::vector<std::size_t> turns;
    std::vector<bool> turn_is_tack;
    // No side is known yet, so the first side seen sets this without counting as a turn.
    int side = 0;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        const int now = wind_side(samples[k]);
        // Samples on neither side are skipped, so a slow turn through the wind counts once: sides
        // 1, 0, 0, -1 give a single turn, at the fourth sample.
        if (now == 0)
            continue;
        if (side != 0 && now != side) {
            turns.push_back(k);
            turn_is_tack.push_back(wind_angle_between(samples[k].heading, samples[k].wind_dir) < beam_reach);
        }
        side = now;
    }

    std::size_t from = 0;
    for (int n = 1; n <= course.leg_count; ++n) {
        t_leg_debrief leg;
        leg.leg = n;
        // Leg n begins at the first sample with n gates passed. Reaching the end of the track
        // means it was never begun, and neither were the later ones.
        leg.first_tick = first_with(samples, from, n);
        if (leg.first_tick >= samples.size())
            break;
        leg.end_tick = first_with(samples, leg.first_tick, n + 1);
        leg.finished = leg.end_tick < samples.size();
        // end_tick is one past the last sample when the leg is unfinished, so this is the last
        // index that can be read.
        const std::size_t last = std::min(leg.end_tick, samples.size() - 1);
        leg.seconds = static_cast<double>(last - leg.first_tick) * tick_seconds;
        double speed_sum = 0;
        // Starts one after first_tick, as each step is measured from the sample before. From tick
        // 10 to 50 there are 40 steps, hence 10 seconds and a mean over 40 speeds.
        for (std::size_t k = leg.first_tick + 1; k <= last; ++k) {
            leg.sailed += step_length(samples[k - 1], samples[k]);
            speed_sum += samples[k].speed;
        }
        leg.mean_speed = last > leg.first_tick ? speed_sum / static_cast<double>(last - leg.first_tick) : 0;
        const t_gate& start = gate_of(course, n - 1);
        const t_gate& end = gate_of(course, n);
        leg.straight = std::hypot(end.x - start.x, end.y - start.y);

        std::size_t board_from = leg.first_tick;
        // Ends the current board at `to` and starts the next there, so neighbouring boards share
        // that sample and their seconds add up to the leg's. made_good is negative when the board
        // took the boat away from the end buoy.
        auto close_board = [&](std::size_t to) {
            t_board board{board_from, to, static_cast<double>(to - board_from) * tick_seconds,
                          distance(samples[board_from], end) - distance(samples[std::min(to, last)], end)};
            leg.boards.push_back(board);
            board_from = to;
        };
        for (std::size_t t = 0; t < turns.size(); ++t) {
            // A turn on the sample that begins a leg belongs to the leg before, whose last sample
            // it is; this way no turn is counted twice.
            if (turns[t] <= leg.first_tick || turns[t] > last)
                continue;
            (turn_is_tack[t] ? leg.tacks : leg.gybes) += 1;
            leg.turns.push_back({turns[t], turn_is_tack[t]});
            close_board(turns[t]);
        }
        // A turn on the very last sample leaves nothing more to close, but a leg with no boards
        // yet still gets one, even of no length.
        if (last > board_from || leg.boards.empty())
            close_board(last);
        // Needs first_tick and end_tick, so it comes after both are set.
        std::tie(leg.zone_first, leg.zone_end) = zone_ticks(course, samples, leg);
        leg.zone_seconds = static_cast<double>(leg.zone_end - leg.zone_first) * tick_seconds;
        debrief.leg_starts.push_back(leg.first_tick);
        debrief.legs.push_back(std::move(leg));
        from = debrief.legs.back().first_tick;
    }
    return debrief;
}

std::vector<t_leg_comparison> compare_legs(const t_debrief& mine, const t_debrief& other, const QString& other_name)
{
    std::vector<t_leg_comparison> compared;
    for (const t_leg_debrief& leg : mine.legs) {
        t_leg_comparison c;
        c.leg = leg.leg;
        // Matched by leg number, not by place in the list, as the other track may have fewer legs.
        const auto theirs = std::find_if(other.legs.begin(), other.legs.end(),
                                         [&](const t_leg_debrief& o) { return o.leg == leg.leg; });
        const QString head = QStringLiteral("Leg %1: ").arg(leg.leg);
        if (!leg.finished || theirs == other.legs.end() || !theirs->finished) {
            c.sentence = head + (leg.finished ? QStringLiteral("%1 did not finish it.").arg(other_name)
                                              : QStringLiteral("not finished."));
            compared.push_back(c);
            continue;
        }
        c.compared = true;
        c.seconds_behind = leg.seconds - theirs->seconds;
        c.further = leg.sailed - theirs->sailed;

        QString time;
        const long behind = std::lround(std::abs(c.seconds_behind));
        // Tested before rounding, so 0.75 s is level although it would round to 1.
        if (std::abs(c.seconds_behind) < level_seconds)
            time = QStringLiteral("level with %1").arg(other_name);
        else if (c.seconds_behind > 0)
            time = QStringLiteral("%1 s behind %2").arg(behind).arg(other_name);
        else
            time = QStringLiteral("%1 s ahead of %2").arg(behind).arg(other_name);

        QString way;
        // 1100 pixels against 1000 gives 10 % further; less than half a percent either way rounds
        // to 0 and reads as sailed as far.
        const long percent = theirs->sailed > 0 ? std::lround((leg.sailed / theirs->sailed - 1) * 100) : 0;
        if (percent > 0)
            way = QStringLiteral("you sailed %1 % further").arg(percent);
        else if (percent < 0)
            way = QStringLiteral("you sailed %1 % less").arg(-percent);
        else
            way = QStringLiteral("you sailed as far");

        // Each board against the other boat's pace over the leg: what it would have taken to
        // make good as much, so a long board sailed well costs nothing.
        QString where;
        if (std::abs(c.seconds_behind) >= level_seconds && leg.boards.size() > 1 && leg.straight > 0) {
            // Seconds the other boat took for each pixel of the straight leg: 100 s over 500
            // pixels is 0.2.
            const double pace = theirs->seconds / leg.straight;
            const double sign = c.seconds_behind > 0 ? 1 : -1;
            double worst = 0;
            for (std::size_t b = 0; b < leg.boards.size(); ++b) {
                // At a pace of 0.2, a board of 40 s that made good 150 pixels lost 40 - 30 = 10 s.
                // When ahead the sign flips, so the largest value is the greatest gain.
                const double lost = sign * (leg.boards[b].seconds - pace * leg.boards[b].made_good);
                // The first board is taken whatever its value, so an index is set even if no board
                // comes out above zero.
                if (c.costliest_board < 0 || lost > worst) {
                    worst = lost;
                    c.costliest_board = static_cast<int>(b);
                }
            }
            where = (sign > 0 ? QStringLiteral(", mostly on your %1 board") : QStringLiteral(", gaining most on your %1 board"))
                        .arg(ordinal(c.costliest_board + 1));
        }
        c.sentence = head + time + QStringLiteral("; ") + way + where + QStringLiteral(".");
        compared.push_back(c);
    }
    return compared;
}

std::vector<t_race_sample> samples_of_track(const t_race& course, const std::vector<QPoint>& each_second)
{
    std::vector<t_race_sample> samples;
    std::int32_t gates = 0;
    const std::int32_t all_gates = std::min<std::int32_t>(course.leg_count + 1, static_cast<std::int32_t>(course.gates.size()));
    // Works on pairs of seconds, so a track of no or one point gives no samples.
    for (std::size_t i = 0; i + 1 < each_second.size(); ++i) {
        const QPointF a = each_second[i], b = each_second[i + 1];
        QPoint old = each_second[i];
        for (int q = 1; q <= ticks_a_second; ++q) {
            const QPointF at = a + (b - a) * (static_cast<double>(q) / ticks_a_second);
            const QPoint now = at.toPoint();
            // Only the next gate in turn is tested, and at most one is counted per tick; crossing
            // a later gate's line early does not count.
            if (gates < all_gates && crosses_gate(course.gates[static_cast<std::size_t>(gates)], now, old))
                ++gates;
            t_race_sample s;
            s.x = at.x();
            s.y = at.y();
            const QPointF step = (b - a) / ticks_a_second;
            s.speed = std::hypot(step.x(), step.y()) / distance_factor;
            // atan2(x, -y) puts 0 up and 90 right. Adding 360 before the remainder keeps it from
            // going negative: due left is -90, then 270.
            s.heading = static_cast<std::int32_t>(std::lround(std::atan2(step.x(), -step.y()) * 180 / std::numbers::pi + 360)) % 360;
            s.wind_dir = course.wind_dir;
            s.gates_passed = gates;
            s.clock_seconds = static_cast<double>(samples.size() + 1) / ticks_a_second;
            samples.push_back(s);
            old = now;
        }
    }
    return samples;
}

std::vector<t_race_sample> autopilot_samples(const t_sailing& sailing)
{
    std::vector<t_race_sample> samples;
    // A copy, so the caller's own each_tick stays as it was.
    t_sailing recorded = sailing;
    // Holds a reference to the local vector, so it must not be called after this function returns.
    // Ticks before the gun are left out, as a debrief's samples start there.
    recorded.each_tick = [&samples](const t_race& race, long long) {
        if (race.cannon_fired || race.gates_passed > 0)
            samples.push_back(sample_of(race));
    };
    sail_course(recorded);
    return samples;
}
