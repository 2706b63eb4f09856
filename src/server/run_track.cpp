/* run_track.cpp: the replay stepped tick by tick, a sample of the boat taken after each from
   the gun on, as the game's own debrief takes them. */
#include "server/run_track.h"

#include "model/replay.h"
#include "records/replay_file.h"

std::optional<t_run_track> run_track(const QByteArray& replay, const t_course_image& shipped)
{
    const t_replay_read read = read_replay_bytes(replay);
    if (!read.record || !replay_fault(*read.record, shipped).empty())
        return std::nullopt;
    t_replay sailing(*read.record, shipped);
    t_run_track track;
    t_race_events events;
    while (sailing.step(events))
        if (sailing.race().cannon_fired)
            track.samples.push_back(sample_of(sailing.race()));
    track.course = sailing.race();
    track.debrief = debrief_race(track.course, track.samples);
    return track;
}
