/* replay.cpp: the race's start and ticks again, in the order and with the functions the game
   used: what the window does in start_race, MainTimerTimer and ClockTimerTimer, without the
   window. */
#include "model/replay.h"

#include "model/game_tick.h"
#include "model/race_digest.h"

#include <algorithm>

// Sails a recorded race again and tells whether it comes out as recorded. replay_fault has to
// return an empty string before a t_replay is built; the constructor then rebuilds the start, and
// each step applies the marks due, sets the helm and runs one game tick at its time. The race,
// fleet and generator belong to the t_replay and only move forward. A helmsman given to
// take_the_helm replaces the recorded helm. The functions at the end run a whole replay for its
// samples or for the check of both digests.
std::string replay_fault(const t_race_record& record, const t_course_image& shipped)
{
    if (record.rules != rules_version)
        return "sailed under rules " + std::to_string(record.rules) + "; this game sails " + std::to_string(rules_version);
    const std::vector<std::int64_t>& times = record.tick_times;
    // Only the gaps are checked, so the first time may be anything, and a record of one tick or
    // none passes.
    for (std::size_t i = 1; i < times.size(); ++i)
        if (times[i] - times[i - 1] != game_tick_ms)
            return "its ticks are not a quarter of a second apart";
    const t_race_course& course = record.start.course;
    // A course of the player's own makes the shipped courses irrelevant, so their sum is compared
    // only without one.
    if (!course.own_record.empty())
        return own_course_image(course).length == 0 ? "its course cannot be laid out" : "";
    if (course.shipped_sum != shipped.sum())
        return "it was sailed on other courses: its course file's sum is " + std::to_string(course.shipped_sum)
               + ", this game's is " + std::to_string(shipped.sum());
    return {};
}

t_course_image own_course_image(const t_race_course& course)
{
    t_course_image image;
    const std::vector<std::uint8_t>& bytes = course.own_record;
    // The first byte must give the length of the whole record, itself included: 24 bytes starting
    // with 24 pass, starting with 23 they do not. A refused record returns the image unfilled,
    // which replay_fault tells by its length of 0.
    if (bytes.empty() || bytes.size() > max_record_length || bytes[0] != bytes.size())
        return image;
    std::copy(bytes.begin(), bytes.end(), image.data.begin());
    image.length = image.sound_length = bytes.size();
    image.records = image.sound_records = 1;
    return image;
}

std::optional<t_course_plan> own_course_plan(const t_race_course& course)
{
    if (course.own_record.empty())
        return std::nullopt;
    std::vector<t_course_plan> plans = plans_of(own_course_image(course), {course.own_title});
    return plans.empty() ? std::nullopt : std::optional(std::move(plans.front()));
}

// record_ is declared before courses_ and so is initialised first; courses_ must read record_, as
// the parameter has been moved from by then.
t_replay::t_replay(t_race_record record, const t_course_image& shipped)
    : record_(std::move(record)), courses_(record_.start.course.own_record.empty() ? shipped : own_course_image(record_.start.course))
{
    // As the game resets a race (reset_race_model), then starts it (start_race).
    const t_race_start& s = record_.start;
    race_.game_mode = s.game_mode;
    race_.difficulty = s.difficulty;
    race_.current_level = s.level;
    race_.water = s.water;
    race_.score = s.score;
    race_.boats_left = s.boats_left;
    race_.next_boat_score = s.next_boat_score;
    race_.last_round_time = s.last_round_time;
    race_.time_allowed = s.time_allowed;
    // The generator goes back to where it stood before the reset. The calls below that take
    // random_ share its one sequence, so a change in their order would give the draws to other
    // uses.
    random_.restore(s.before_reset);
    t_race_events events;
    reset_race(race_, courses_, random_, events);
    new_conditions(race_, random_, s.conditions_seed);
    if (race_.game_mode == racing_simulation && s.rivals > 0)
        place_rivals(fleet_, race_, s.rivals, s.skill);
    set_race_clock(race_, random_);
    race_.cannon_fired = false;
    race_.racing = true;
    // The start makes every draw before the first tick: the record cannot add any.
    start_matches_ = race_digest(race_, fleet_) == record_.start_digest
                     && random_.state().draws == record_.draws_before_first_tick;
}

std::int64_t t_replay::tick_time() const
{
    if (record_.tick_times.empty())
        return 0;
    // tick_ counts the ticks stepped, so the last one has index tick_ - 1: after three steps it is
    // 2. Before the first step the index is held at 0.
    return record_.tick_times[static_cast<std::size_t>(std::max<std::int64_t>(tick_ - 1, 0))];
}

void t_replay::apply_marks()
{
    // A mark comes before the tick whose index it carries. The marks must be in tick order, as the
    // recorder writes them, and next_mark_ lets each be applied only once.
    for (; next_mark_ < record_.marks.size() && record_.marks[next_mark_].tick <= tick_; ++next_mark_) {
        const t_race_mark& mark = record_.marks[next_mark_];
        switch (mark.kind) {
        case t_race_mark_kind::clock_second:
            break; // the clock counts the ticks
        case t_race_mark_kind::cannon:
            // The Racing Simulation's cannon is the clock's; only the Arcade's is timed apart.
            if (race_.game_mode == arcade_game)
                race_.cannon_fired = true;
            break;
        case t_race_mark_kind::pause:
            // step does not look at paused_: the flag is there for the caller, and the ticks go on
            // regardless.
            paused_ = true;
            break;
        case t_race_mark_kind::resume:
            paused_ = false;
            break;
        case t_race_mark_kind::stop:
            if (helmsman_)
                break; // the player stopped, not the helmsman
            stopped_ = true;
            race_.racing = false;
            break;
        case t_race_mark_kind::water:
            race_.water = mark.water;
            break;
        }
    }
}

void t_replay::set_helm(const t_helm& helm)
{
    t_boat& boat = race_.boat;
    boat.boom = helm.boom;
    boat.jib = helm.jib;
    boat.commanded_course = helm.course;
    boat.spinnaker = helm.spinnaker;
}

// An empty function leaves the record at the helm, since step tests helmsman_ itself.
void t_replay::take_the_helm(std::function<t_helm()> helmsman, std::int64_t most_ticks)
{
    helmsman_ = std::move(helmsman);
    most_ticks_ = most_ticks;
}

bool t_replay::race_over() const
{
    return race_.gates_passed > race_.leg_count || race_.out_cause.has_value();
}

bool t_replay::step(t_race_events& events)
{
    events.clear();
    if (at_end_)
        return false;
    // The marks go before the checks for the end, so that those after the last tick still count:
    // in a record of 100 ticks a stop is marked 100 and is applied by the 101st call, which then
    // returns false.
    apply_marks();
    std::int64_t now = 0;
    if (helmsman_) {
        // The Arcade's cannon comes only from a mark, so if it has not fired when the recorded
        // ticks run out, sailing on would never start the race.
        if (race_over() || tick_ >= most_ticks_ || (tick_ >= ticks() && !race_.cannon_fired)) {
            at_end_ = true;
            return false;
        }
        if (tick_ < ticks()) {
            now = record_.tick_times[static_cast<std::size_t>(tick_)];
        } else {
            const std::int64_t past = tick_ - ticks();
            // The first tick past the record has past 0 and comes one game_tick_ms after the last
            // recorded time, the next one two.
            now = (record_.tick_times.empty() ? 0 : record_.tick_times.back()) + (past + 1) * game_tick_ms;
        }
        set_helm(helmsman_());
    } else {
        if (tick_ >= ticks()) {
            at_end_ = true;
            return false;
        }
        const std::vector<t_helm_change>& helm = record_.helm;
        // One entry a tick is enough, as the recorder adds at most one. Entries must be in tick
        // order, for one left behind would hold up all those after it.
        if (next_helm_ < helm.size() && helm[next_helm_].tick == tick_)
            set_helm(helm[next_helm_++].helm);
        now = record_.tick_times[static_cast<std::size_t>(tick_)];
    }
    game_tick(race_, fleet_, now, random_, events);
    if (clock_second_due(race_))
        race_clock_second(race_, events);
    ++tick_;
    return true;
}

void t_replay::run_to(std::int64_t tick)
{
    t_race_events events;
    // In a record of 100 ticks, run_to(40) makes 40 steps, while run_to(100) makes one more, the
    // step that applies the closing marks and sets at_end_.
    while (!at_end_ && (tick_ < tick || tick >= ticks()))
        step(events);
    // What came after the tick reached belongs to it: the clock's second shown with it.
    if (!at_end_)
        apply_marks();
}

bool t_replay::reached_recorded_end() const
{
    return at_end_ && race_digest(race_, fleet_) == record_.final_digest;
}

namespace {

std::vector<t_race_sample> samples_of(t_replay& replay)
{
    std::vector<t_race_sample> samples;
    t_race_events events;
    // The step that finds the end returns false and adds no sample, and neither do ticks before
    // the cannon.
    while (replay.step(events))
        if (replay.race().cannon_fired)
            samples.push_back(sample_of(replay.race()));
    return samples;
}

} // namespace

std::vector<t_race_sample> recorded_samples(const t_race_record& record, const t_course_image& shipped)
{
    t_replay replay(record, shipped);
    return samples_of(replay);
}

std::vector<t_race_sample> autopilot_samples_in_the_wind_of(const t_race_record& record, const t_course_image& shipped)
{
    t_replay replay(record, shipped);
    t_autopilot pilot(replay.race());
    pilot.reset();
    // As long as the Arcade allowance three times over: a boat that has not finished by then never will.
    const std::int64_t most_ticks = std::max<std::int64_t>(replay.ticks(), 0) + 4LL * 3 * std::max(replay.race().time_allowed, 600);
    // With 2000 recorded ticks and 300 seconds allowed, the limit is 2000 + 4 * 3 * 600 = 9200
    // ticks. The helmsman holds pilot by reference, so pilot has to outlive the sailing below.
    replay.take_the_helm([&pilot] { return pilot.steer(); }, most_ticks);
    return samples_of(replay);
}

bool replays_exactly(const t_race_record& record, const t_course_image& shipped)
{
    if (!replay_fault(record, shipped).empty())
        return false;
    t_replay replay(record, shipped);
    // Asking for ticks() runs through to the end, without which reached_recorded_end is false.
    replay.run_to(replay.ticks());
    return replay.start_matches() && replay.reached_recorded_end();
}
