/* race_recorder.cpp: the record kept as the race runs: a few comparisons a tick, the digest
   only once the race is over. */
#include "model/race_recorder.h"

#include "model/race.h"
#include "model/race_digest.h"

// Builds a t_race_record while a race is sailed and hands it over once the race has ended. begin
// opens the record, tick adds a time before each step, and marks and helm changes carry the number
// of times stored so far, which is the index of the tick they come before. Helm, water and cannon
// are held against their last seen values, so only changes are written. After the end note_end may
// run again, and its last digest and summary stand. Once too_long_ is set, take returns nothing.
t_race_start race_start_of(const t_race& race)
{
    t_race_start start;
    start.game_mode = race.game_mode;
    start.difficulty = race.difficulty;
    start.level = race.current_level;
    start.water = race.water;
    start.score = race.score;
    start.boats_left = race.boats_left;
    start.next_boat_score = race.next_boat_score;
    start.last_round_time = race.last_round_time;
    return start;
}

t_race_summary race_summary(const t_race& race, bool stopped)
{
    t_race_summary summary;
    // The first case that holds wins, so a stop outranks the rest. The start line counts as a
    // gate: with leg_count 5, five gates passed is still unfinished and six is finished.
    summary.end = stopped                               ? t_race_end_kind::stopped
                  : race.out_cause                      ? t_race_end_kind::out_of_race
                  : race.gates_passed > race.leg_count ? t_race_end_kind::finished
                                                        : t_race_end_kind::unfinished;
    summary.clock_seconds = race.clock_seconds;
    summary.time_allowed = race.time_allowed;
    summary.score = race.score;
    summary.gates_passed = race.gates_passed;
    summary.leg_count = race.leg_count;
    return summary;
}

void t_race_recorder::begin(const t_race_start& start, const t_race& race, const t_fleet& fleet, std::int64_t recorded_at)
{
    record_.emplace();
    record_->recorded_at = recorded_at;
    record_->start = start;
    record_->start_digest = race_digest(race, fleet);
    // A race of half an hour fits without growing.
    record_->tick_times.reserve(4 * 60 * 30);
    over_ = stopped_ = too_long_ = false;
    cannon_ = race.cannon_fired;
    // With no helm held, the first tick's comparison must differ, so every record has a helm entry
    // at tick 0.
    helm_.reset();
    water_ = race.water;
}

void t_race_recorder::mark(t_race_mark_kind kind, QSize water)
{
    record_->marks.push_back({kind, static_cast<std::int64_t>(record_->tick_times.size()), water});
}

void t_race_recorder::tick(std::int64_t now, const t_race& race, const t_random& random)
{
    if (!record_ || too_long_)
        return;
    std::vector<std::int64_t>& times = record_->tick_times;
    // At the limit the record is given up, but record_ keeps its value, so recording() stays true
    // until take.
    if (static_cast<std::int64_t>(times.size()) >= most_recorded_ticks) {
        too_long_ = true;
        times = {};
        return;
    }
    if (times.empty()) {
        // Between the start and here only the end of the race before can have drawn, in the
        // tick that began this race from a wait inside it.
        const t_random_state& state = random.state();
        // The flag also serves for a start whose draws do not fit the record; this tick is still
        // written, later ones are not.
        if (state.seed != record_->start.conditions_seed || state.draws > most_draws_before_start)
            too_long_ = true;
        record_->draws_before_first_tick = state.draws;
    }
    if (race.water != water_) {
        water_ = race.water;
        mark(t_race_mark_kind::water, water_);
    }
    const t_boat& boat = race.boat;
    const t_helm helm{boat.boom, boat.jib, boat.commanded_course, boat.spinnaker};
    if (helm != helm_) {
        helm_ = helm;
        record_->helm.push_back({static_cast<std::int64_t>(times.size()), helm});
    }
    // The time goes in last, because the entries above use times.size() as this tick's index: a
    // helm changed before the fifth tick is stored with 4.
    times.push_back(now);
}

void t_race_recorder::tick_done(const t_race& race, const t_fleet& fleet)
{
    if (record_ && !race.racing)
        note_end(race, fleet);
}

void t_race_recorder::clock_second(const t_race& race, const t_fleet& fleet)
{
    if (!record_ || too_long_)
        return;
    // The clock's seconds and the Racing Simulation's cannon follow from the ticks.
    if (race.cannon_fired && !cannon_) {
        cannon_ = true;
        if (race.game_mode == arcade_game)
            mark(t_race_mark_kind::cannon);
    }
    if (!race.racing)
        note_end(race, fleet);
}

void t_race_recorder::pause()
{
    if (record_ && !too_long_)
        mark(t_race_mark_kind::pause);
}

void t_race_recorder::resume()
{
    if (record_ && !too_long_)
        mark(t_race_mark_kind::resume);
}

void t_race_recorder::stop(const t_race& race, const t_fleet& fleet)
{
    if (!record_ || too_long_)
        return;
    if (!race.racing) {
        // Over already: in the tick that ended it, still under way, or since.
        if (!over_)
            note_end(race, fleet);
        return;
    }
    mark(t_race_mark_kind::stop);
    stopped_ = true;
    // The race is const here, and the replay clears racing at the stop mark, so the final digest
    // is taken of a copy with racing cleared too.
    t_race stopped = race;
    stopped.racing = false;
    note_end(stopped, fleet);
}

void t_race_recorder::note_end(const t_race& race, const t_fleet& fleet)
{
    if (too_long_)
        return;
    over_ = true;
    record_->final_digest = race_digest(race, fleet);
    record_->summary = race_summary(race, stopped_);
}

std::optional<t_race_record> t_race_recorder::take()
{
    std::optional<t_race_record> taken;
    // Moving out of an optional leaves it holding a moved-from value, so the reset below is what
    // ends recording.
    if (record_ && over_ && !too_long_)
        taken = std::move(record_);
    record_.reset();
    return taken;
}
