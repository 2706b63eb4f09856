/* race_recording.cpp: the window's part of recording a race: the start, each tick and second,
   pauses and the stop fed to the recorder, and the record kept when the race is over. */
#include "shell/session/session.h"

#include "platform/save_file.h"
#include "records/replay_file.h"
#include "shell/game/race_board.h"
#include "shell/files/replays_kept.h"

#include <QDateTime>
#include <QDir>

// Feeds one race at a time to recorder_ and hands the finished record on. A race start opens the
// recording, MainTimerTimer brackets each game tick with record_tick and record_tick_done, and
// end_recording closes it. Both the next start and end_recording go through keep_race_record,
// which sends a demo's record and a player's record different ways.
void t_session::record_race_start()
{
    keep_race_record(); // the race before, if it is still held
    t_game& g = game_;
    // Set only after the earlier record is kept: keep_race_record reads this flag to decide where
    // that record goes.
    recording_demo_ = g.play.demo;
    if (!recording_on_)
        return;
    const t_race& race = g.race;
    t_race_start start = race_start_of_game(g);
    start.time_allowed = g.time_allowed_at_reset;
    start.before_reset = g.chance_at_reset;
    start.conditions_seed = g.services.random.state().seed;
    start.rivals = race.game_mode == racing_simulation ? g.settings.rival_count : 0;
    start.skill = g.settings.rival_skill;
    start.demo = g.play.demo;
    recorder_.begin(start, race, g.fleet, QDateTime::currentMSecsSinceEpoch());
}

void t_session::record_tick(std::int64_t now)
{
    recorder_.tick(now, game_.race, game_.services.random);
}

// Runs after game_tick and its events but before go_on_after, so the recorder is given the state
// of the race the tick belonged to.
void t_session::record_tick_done()
{
    recorder_.tick_done(game_.race, game_.fleet);
}

void t_session::record_clock_second()
{
    recorder_.clock_second(game_.race, game_.fleet);
}

void t_session::end_recording()
{
    recorder_.stop(game_.race, game_.fleet);
    keep_race_record();
}

void t_session::keep_race_record()
{
    const std::optional<t_race_record> record = recorder_.take();
    if (!record)
        return;
    t_game& g = game_;
    if (recording_demo_) {
        last_demo_ = *record;
        // Without a path the demo's record stays in last_demo_ alone and neither callback sees it.
        if (demo_replay_path_.isEmpty())
            return;
    }
    if (on_race_recorded)
        on_race_recorded(*record);
    if (to_leaderboards)
        to_leaderboards(*record);
    if (!recording_demo_) {
        if (g.files_kept)
            keep_replay(g.program_dir, *record);
        return;
    }
    if (!save_file(demo_replay_path_, replay_bytes(*record)))
        g.services.ui.message_box(
            QStringLiteral("Unable to keep the demo's replay in %1").arg(QDir::toNativeSeparators(demo_replay_path_)));
}
