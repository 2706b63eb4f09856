/* scoring.cpp: points, boats, ends of races and records. */
#include "shell/game/scoring.h"

#include "model/geometry.h"
#include "platform/paint_box.h"
#include "records/record_name.h"
#include "shell/game/game.h"
#include "shell/game/records_kept.h"
#include "shell/game/settings.h"
#include "view/ghost.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/out_of_race_marks.h"

namespace {
const QString better_luck = QStringLiteral("Better luck next time!");
}

void t_scoring::finished()
{
    // Both timers first, in every mode: a clock second handled after the finish would be
    // counted into the race's time, and a tick in the waits could end the race again.
    game_.shell->stop_timers();
    game_.shell->end_race();
    if (const std::optional<double> gap = game_.ghost->gap_at_finish()) {
        QString words = gap_text(*gap, QStringLiteral("the run raced"));
        words[0] = words[0].toLower();
        game_.instr_panel->set_message(QStringLiteral("Finished ") + words, 2);
    }
}

void t_scoring::after_finish()
{
    if (game_.race.game_mode == arcade_game)
        game_.shell->wait_in(t_phase::after_finish, 2); // then the speed points
    else
        way_on_after_finish();
}

void t_scoring::add_speed_points()
{
    t_game& g = game_;
    const std::int32_t bonus = speed_bonus(g.race);
    g.race.score = add_points(g.race.score, bonus);
    g.info_panel->set_score();
    g.instr_panel->set_message(QStringLiteral("Speed points added: %1").arg(bonus), 2);
    snapshot_for_save();
    g.shell->enable_save_items(true);
    way_on_after_finish();
}

void t_scoring::way_on_after_finish()
{
    t_game& g = game_;
    const bool arcade = g.race.game_mode == arcade_game;
    if (!arcade && g.shell->fleet_finishing())
        return;
    g.play.race_result = t_race_result::completed;
    g.play.next_race_comment = QStringLiteral("Get ready for the next race...");
    if (arcade && g.race.current_level == last_level)
        g.shell->stop_game(); // there is no level after the last
    else
        g.shell->between_races();
}

void t_scoring::out_of_race(const QString& message, std::string_view sound)
{
    t_game& g = game_;
    g.shell->stop_timers(); // first, so that no tick in the waits below ends the race again
    g.shell->end_race();
    g.play_sound_key(sound);
    g.instr_panel->set_message(message, 1);
    const t_out_cause& cause = *g.race.out_cause;
    if (g.controls.WaterPaintBox)
        draw_out_cause(g.controls.WaterPaintBox->canvas(), g.water_size(), cause);
    const QString why = out_cause_words(cause);
    const bool arcade = g.race.game_mode == arcade_game;
    g.instr_panel->set_message(arcade ? QStringLiteral("Boat lost. ") + why : why, 3);
    if (arcade && g.controls.BoatsPaintBox)
        g.controls.BoatsPaintBox->invalidate();
}

void t_scoring::after_out_of_race()
{
    t_game& g = game_;
    if (g.race.game_mode == arcade_game && g.race.boats_left <= 0)
        g.shell->wait_in(t_phase::game_over, 3); // then the docks
    else
        g.shell->wait_in(t_phase::after_out_of_race, 2);
}

void t_scoring::way_on_after_out_of_race()
{
    t_game& g = game_;
    g.play.race_result = t_race_result::out_of_race;
    if (g.race.current_level == last_level)
        g.shell->stop_game();
    else
        g.shell->between_races();
}

void t_scoring::set_level_reached(std::int32_t level)
{
    if (game_.play.demo)
        return;
    if (level > game_.play.level_reached && level <= last_level) {
        game_.play.level_reached = level;
        write_settings(game_); // at once, so that a crash loses no level
    }
}

void t_scoring::snapshot_for_save()
{
    game_.play.save_snapshot = {game_.race.boats_left, game_.race.score, game_.race.current_level, game_.settings.sound_effects_on,
                           game_.race.difficulty};
}

void t_scoring::end_of_game()
{
    if (!game_.play.demo) { // a demo earns no record
        if (game_.race.game_mode == arcade_game)
            enter_hi_score();
        else
            enter_best_time();
    }
    game_.play_sound(game_.sound("waves1"));
    set_level_reached(game_.race.current_level);
}

std::optional<QString> t_scoring::ask_name(int rank, const t_record_boxes& boxes)
{
    t_game& g = game_;
    if (rank < 0) {
        g.services.ui.message_box(better_luck);
        return std::nullopt;
    }
    g.play_sound(g.sound(rank == 0 ? "hiscot" : "hisco"));
    const QString typed = rank == 0
                              ? g.services.ui.input_box(boxes.first_caption, boxes.first_prompt, QString())
                              : g.services.ui.input_box(boxes.other_caption, boxes.other_prompt.arg(rank + 1), QString());
    return typed_name(typed);
}

void t_scoring::enter_hi_score()
{
    t_game& g = game_;
    static const t_record_boxes boxes{
        QStringLiteral("Marlo.exe - TOP HI-SCORE!"), QStringLiteral(" Congratulations. Enter your name: "),
        QStringLiteral("Marlo.exe - Top 10 Hi-Scores"), QStringLiteral(" You made hi-score number %1! Enter your name: ")};
    const int d = static_cast<int>(index_of(g.race.difficulty));
    const auto name = ask_name(hi_score_rank(g.records.hi_scores[static_cast<std::size_t>(d)], g.race.score), boxes);
    // A record is on disc at once: a crash or a power cut later loses nothing.
    if (name)
        change_hi_scores(g, {d, t_hi_score{*name, g.race.score}});
}

void t_scoring::enter_best_time()
{
    t_game& g = game_;
    const int d = static_cast<int>(index_of(g.race.difficulty));
    const t_best_time_list* list = race_best_times(g, g.race.difficulty);
    if (g.race.gates_passed <= g.race.leg_count || g.race.clock_seconds <= 0 || !list) {
        g.services.ui.message_box(better_luck);
        return;
    }
    static const t_record_boxes boxes{
        QStringLiteral("Marlo.exe - BEST TIME EVER!"), QStringLiteral(" Congratulations. Enter your name: "),
        QStringLiteral("Marlo.exe - Top 3 Best Times"), QStringLiteral(" You made time no. %1! Enter your name: ")};
    const auto name = ask_name(best_time_rank(*list, g.race.clock_seconds), boxes);
    // The track comes along, to be the ghost of the course while the time is the best.
    if (name)
        change_race_best_times(g, {d, g.race.current_level, t_hi_score{*name, g.race.clock_seconds},
                                   g.ghost->finished_track(g.race.clock_seconds)});
}
