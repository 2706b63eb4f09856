/* replay.h: a recorded race sailed again by the same steps, tick by tick, to any tick or to its
   end, where it must stand exactly as the race stood when it ended. */
#pragma once

#include "model/course_file.h"
#include "model/course_plan.h"
#include "model/fleet.h"
#include "model/race.h"
#include "model/race_debrief.h"
#include "model/race_record.h"
#include "model/random.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Why the record cannot be sailed again on these shipped courses; empty when it can.
std::string replay_fault(const t_race_record& record, const t_course_image& shipped);

// The image of a player's own course as a record keeps it: the one course, sailed as any level.
t_course_image own_course_image(const t_race_course& course);
// The player's own course a record carries, titled as it was raced; nothing when it carries
// none or its course cannot be read.
std::optional<t_course_plan> own_course_plan(const t_race_course& course);

class t_replay {
public:
    // The race reset and started again as the record says, on the shipped courses given or the
    // record's own course; replay_fault must have found nothing.
    t_replay(t_race_record record, const t_course_image& shipped);
    t_replay(const t_replay&) = delete;
    t_replay& operator=(const t_replay&) = delete;

    const t_race_record& record() const { return record_; }
    const t_race& race() const { return race_; }
    const t_fleet& fleet() const { return fleet_; }
    // The race started as it started when it was recorded.
    bool start_matches() const { return start_matches_; }

    // Ticks stepped so far, of ticks() in all.
    std::int64_t tick() const { return tick_; }
    std::int64_t ticks() const { return static_cast<std::int64_t>(record_.tick_times.size()); }
    // The game's time of the tick stepped last (before the first: that of the first).
    std::int64_t tick_time() const;
    bool paused() const { return paused_; }
    bool stopped() const { return stopped_; }

    // What came before the next tick, then the tick, with what they did in events (cleared
    // first). After the last tick, what came after it; then at_end() and false.
    bool step(t_race_events& events);
    // Steps on to the tick (past the last: to the end); a tick behind is not gone back to: a
    // new replay starts from the start.
    void run_to(std::int64_t tick);
    bool at_end() const { return at_end_; }
    // From the next tick the helm is the helmsman's, not the record's: the same race in the same
    // wind, sailed by another. The record's pauses and stop are not his; once its ticks run out
    // the race runs on, a quarter of a second a tick and the clock's second every fourth, until
    // the boat finishes or is out of the race, or for at most most_ticks in all.
    void take_the_helm(std::function<t_helm()> helmsman, std::int64_t most_ticks);
    // At the end, the race and its fleet exactly as they stood when the race ended.
    bool reached_recorded_end() const;

private:
    void apply_marks();
    void set_helm(const t_helm& helm);
    bool race_over() const;

    std::function<t_helm()> helmsman_;
    std::int64_t most_ticks_ = 0;
    t_race_record record_;
    t_course_image courses_;
    t_race race_;
    t_fleet fleet_;
    t_random random_;
    bool start_matches_ = false;
    std::int64_t tick_ = 0;
    std::size_t next_helm_ = 0;
    std::size_t next_mark_ = 0;
    bool paused_ = false;
    bool stopped_ = false;
    bool at_end_ = false;
};

// What the boat did each tick from the gun, the record's own helm or the autopilot's.
std::vector<t_race_sample> recorded_samples(const t_race_record& record, const t_course_image& shipped);
std::vector<t_race_sample> autopilot_samples_in_the_wind_of(const t_race_record& record, const t_course_image& shipped);

// The record sailed again to its end: whether its start and its end came out as recorded.
bool replays_exactly(const t_race_record& record, const t_course_image& shipped);
