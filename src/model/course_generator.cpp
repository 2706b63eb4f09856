/* course_generator.cpp: a seed's layouts drawn in whole percents, and the first one the
   autopilot gets round offered. */
#include "model/course_generator.h"

#include "model/course_draft.h"
#include "model/course_verdict.h"

#include <QSize>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr std::uint64_t golden_gamma = 0x9E3779B97F4A7C15ULL;

std::uint64_t splitmix_finish(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// SplitMix64: its numbers are fixed by its few lines, unlike the standard library's distributions.
class t_draws {
public:
    explicit t_draws(std::uint64_t& state) : state_(state) {}
    std::uint64_t next() { return splitmix_finish(state_ += golden_gamma); }
    // From 0 to n - 1; the bias of the remainder over 2^64 is far below anything seen.
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int least, int most) { return least + below(most - least + 1); }

private:
    std::uint64_t& state_;
};

struct t_spot {
    int x = 0, y = 0; // percent of the water, y counted up
    bool operator==(const t_spot&) const = default;
};

// Cosines of the 24 directions 15 degrees apart, in thousandths: angles without floating point.
constexpr std::array<int, 24> cosines = {1000,  966,  866,  707,  500,  259,  0,    -259, -500, -707, -866, -966,
                                         -1000, -966, -866, -707, -500, -259, 0,    259,  500,  707,  866,  966};
int cosine(int step) { return cosines[static_cast<std::size_t>(((step % 24) + 24) % 24)]; }
int sine(int step) { return cosine(step - 6); }

// Whole square root of n below 2^60, bit by bit.
std::int64_t root(std::int64_t n)
{
    std::int64_t r = 0;
    for (std::int64_t bit = std::int64_t{1} << 29; bit > 0; bit >>= 1)
        if ((r + bit) * (r + bit) <= n)
            r += bit;
    return r;
}

// Distances in hundredths of the water's height on the small default water, where a percent of
// the width is 1.33 of the height and buoys stand closest to one another.
std::int64_t apart2(t_spot a, t_spot b)
{
    const std::int64_t dx = (a.x - b.x) * 133, dy = (a.y - b.y) * 100;
    return dx * dx + dy * dy;
}
bool apart(t_spot a, t_spot b, int least) { return apart2(a, b) >= std::int64_t{least} * least * 10000; }

// Buoys nearer than this would have gate lines through one another's buoys.
constexpr int least_spacing = 20;
// Of the height: the shipped courses' legs are rarely shorter.
constexpr int least_leg = 25;
// A mark the course passes with a smaller turn than this is no mark to round.
constexpr int least_turn_cosine = -866;

// Directions in a water as wide as between the two default ones, where the line's way is judged.
struct t_vector {
    std::int64_t x, y;
};
t_vector toward(t_spot from, t_spot to) { return {(to.x - from.x) * 160, (to.y - from.y) * 100}; }
t_vector unit(t_vector v)
{
    const std::int64_t length = std::max<std::int64_t>(1, root(v.x * v.x + v.y * v.y));
    return {v.x * 1024 / length, v.y * 1024 / length};
}
// The course file's line directions: 0 up, 1 right, 2 down, 3 left.
int nearest_direction(t_vector v)
{
    if (std::llabs(v.y) >= std::llabs(v.x))
        return v.y >= 0 ? 0 : 2;
    return v.x >= 0 ? 1 : 3;
}
// Crossed with the buoy on the starboard hand, a line is crossed heading one quarter clockwise
// of its own direction; on the port hand, one quarter anticlockwise.
int crossing_heading(int direction, bool starboard) { return (direction + (starboard ? 1 : 3)) % 4; }
t_vector direction_vector(int direction)
{
    constexpr std::array<t_vector, 4> ways = {{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    return ways[static_cast<std::size_t>(direction)];
}

struct t_line {
    int direction;
    bool starboard;
};

// The mark's line runs out of the turn, on the outside of its bend, and is crossed the way the
// boat turns: a turn to the left leaves the buoy to port.
std::optional<t_line> rounding_line(t_spot before, t_spot mark, t_spot after, bool course_starboard)
{
    const t_vector back = unit(toward(mark, before)), on = unit(toward(mark, after));
    if ((back.x * on.x + back.y * on.y) * 1000 < std::int64_t{least_turn_cosine} * 1024 * 1024)
        return std::nullopt;
    const t_vector in = toward(before, mark), out = toward(mark, after);
    const std::int64_t turn = in.x * out.y - in.y * out.x;
    const bool starboard = turn == 0 ? course_starboard : turn < 0;
    return t_line{nearest_direction({-(back.x + on.x), -(back.y + on.y)}), starboard};
}

// The finish line across the last leg, reaching out towards the way the boat comes and the
// open water, so that the boat meets it without going round the buoy.
t_line finish_line(t_spot last_mark, t_spot finish)
{
    const int heading = nearest_direction(toward(last_mark, finish));
    const t_vector lean = toward(finish, last_mark), open = toward(finish, {50, 50});
    const t_vector side = {lean.x + open.x, lean.y + open.y};
    const int right = (heading + 1) % 4, left = (heading + 3) % 4;
    const t_vector r = direction_vector(right);
    const int direction = r.x * side.x + r.y * side.y >= 0 ? right : left;
    return {direction, crossing_heading(direction, true) == heading};
}

std::string shape_words(int buoys, bool starboard, int marks)
{
    static const char* const shapes[] = {"", "", "a sausage", "a triangle", "four marks", "five marks"};
    return std::string(shapes[buoys]) + (starboard ? " to starboard, " : " to port, ") + std::to_string(marks)
           + " roundings";
}

std::optional<t_course_plan> lay_out(t_draws& draw, std::uint64_t seed)
{
    const int marks = draw.between(least_generated_marks, most_generated_marks);
    const int buoys = draw.between(2, std::min(5, marks));
    const bool starboard = draw.below(2) == 1;

    // The marks about an ellipse in the middle of the water, in turn anticlockwise: rounded in
    // that order they are all left to port.
    const int cx = draw.between(42, 58), cy = draw.between(44, 52);
    const int rx = draw.between(20, 30), ry = draw.between(18, 26);
    const int first_angle = buoys == 2 ? 6 + draw.between(-2, 2) : draw.below(24); // a sausage runs up and down
    std::vector<t_spot> ring;
    for (int j = 0; j < buoys; ++j) {
        const int angle = first_angle + j * 24 / buoys + (buoys == 2 ? 0 : draw.between(-1, 1));
        ring.push_back({std::clamp(cx + rx * cosine(angle) / 1000, 15, 82),
                        std::clamp(cy + ry * sine(angle) / 1000, 24, 76)});
    }
    if (starboard)
        std::ranges::reverse(ring);
    // Mostly a beat to the windward mark first, as on the shipped courses.
    int first = draw.below(4) == 0 ? draw.below(buoys) : 0;
    if (first == 0)
        for (int j = 1; j < buoys; ++j)
            if (ring[static_cast<std::size_t>(j)].y > ring[static_cast<std::size_t>(first)].y)
                first = j;
    // Not std::ranges::rotate: clang 14 cannot build it with GCC 12's library.
    std::rotate(ring.begin(), ring.begin() + first, ring.end());
    for (std::size_t i = 0; i < ring.size(); ++i)
        for (std::size_t j = i + 1; j < ring.size(); ++j)
            if (!apart(ring[i], ring[j], least_spacing))
                return std::nullopt;
    std::vector<int> rounded; // into ring, a lap after another
    for (int i = 0; i < marks; ++i)
        rounded.push_back(i % buoys);
    if (marks > buoys && !apart(ring.back(), ring.front(), least_leg)) // from one lap into the next
        return std::nullopt;
    for (std::size_t i = 1; i < ring.size(); ++i)
        if (!apart(ring[i - 1], ring[i], least_leg))
            return std::nullopt;

    // The start low on the water, its line running right and crossed going up.
    const t_spot start{draw.between(15, 60), draw.below(8) == 0 ? 20 : 10};
    if (!apart(start, ring[0], least_leg)
        || std::ranges::any_of(ring, [&](t_spot s) { return !apart(start, s, least_spacing); }))
        return std::nullopt;
    const t_spot last = ring[static_cast<std::size_t>(rounded.back())];
    const t_spot finish{draw.between(20, 78), draw.between(24, 72)};
    if (!apart(finish, last, least_leg) || !apart(finish, start, least_spacing)
        || std::ranges::any_of(ring, [&](t_spot s) { return !apart(finish, s, least_spacing); }))
        return std::nullopt;

    t_course_draft draft;
    draft.title = "Seed " + std::to_string(seed) + ": " + shape_words(buoys, starboard, marks);
    draft.buoys.push_back({start.x, start.y});
    for (const t_spot& s : ring)
        draft.buoys.push_back({s.x, s.y});
    draft.buoys.push_back({finish.x, finish.y});
    draft.gates.push_back({0, 1, false});
    for (int i = 0; i < marks; ++i) {
        const t_spot before = i == 0 ? start : ring[static_cast<std::size_t>(rounded[static_cast<std::size_t>(i - 1)])];
        const t_spot after = i + 1 == marks ? finish : ring[static_cast<std::size_t>(rounded[static_cast<std::size_t>(i + 1)])];
        const int mark = rounded[static_cast<std::size_t>(i)];
        const std::optional<t_line> line = rounding_line(before, ring[static_cast<std::size_t>(mark)], after, starboard);
        if (!line)
            return std::nullopt;
        draft.gates.push_back({1 + mark, line->direction, line->starboard});
    }
    const t_line end = finish_line(last, finish);
    draft.gates.push_back({buoys + 1, end.direction, end.starboard});
    // As the editor would save it, so that opened there and saved again it stays the same.
    return plan_of(draft);
}

std::vector<QSize> default_waters() { return trial_waters(QSize()); }

} // namespace

t_course_candidates::t_course_candidates(std::uint64_t seed) : seed_(seed), state_(seed) {}

t_course_plan t_course_candidates::next()
{
    ++drawn_;
    t_draws draw(state_);
    for (;;)
        if (std::optional<t_course_plan> plan = lay_out(draw, seed_))
            return std::move(*plan);
}

bool layout_sound(const t_course_plan& plan)
{
    if (!plan_fault(plan).empty())
        return false;
    const t_course_image image = image_of(plan);
    return std::ranges::all_of(default_waters(),
                               [&](QSize water) { return course_faults(image, 1, water).empty(); });
}

bool course_accepted(const t_course_plan& plan)
{
    return layout_sound(plan) && try_course(image_of(plan), 1, default_waters()).finished();
}

t_generated_course generate_counted(std::uint64_t seed)
{
    t_generated_course generated;
    t_course_candidates candidates(seed);
    while (candidates.drawn() < most_candidates) {
        t_course_plan plan = candidates.next();
        generated.candidates = candidates.drawn();
        if (!layout_sound(plan))
            continue;
        ++generated.sailed;
        if (try_course(image_of(plan), 1, default_waters()).finished()) {
            generated.plan = std::move(plan);
            break;
        }
    }
    return generated;
}

t_course_plan generate_course(std::uint64_t seed)
{
    return generate_counted(seed).plan;
}

std::uint64_t daily_seed(int year, int month, int day)
{
    // Days from 1 January 1970 in the proleptic Gregorian calendar, in integers.
    const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t year_of_era = y - era * 400;
    const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    const std::int64_t days = era * 146097 + day_of_era - 719468;
    return splitmix_finish(static_cast<std::uint64_t>(days) + golden_gamma);
}
