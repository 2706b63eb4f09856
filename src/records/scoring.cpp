/* scoring.cpp: points, boats, ends of races and records. */
#include "records/scoring.h"

#include "platform/paint_box.h"
#include "records/record_name.h"
#include "shell/game.h"
#include "shell/settings.h"
#include "sim/boat.h"
#include "sim/ghost.h"
#include "sim/geometry.h"
#include "sim/info_panel.h"
#include "sim/instr_panel.h"

namespace {
constexpr std::int32_t boats_at_start = 3;
constexpr std::int32_t points_per_leg = 1000;
constexpr std::int32_t speed_points_per_knot_and_leg = 100;
constexpr std::uint8_t race_completed = 1;
constexpr std::uint8_t out_of_the_race = 2;
const QString better_luck = QStringLiteral("Better luck next time!");
}

// Starts the arcade tally: no points, three boats, and the first extra boat due once the score
// passes points_per_boat.
void t_scoring::init()
{
    game_.score = 0;
    game_.boats_left = boats_at_start;
    game_.next_boat_score = points_per_boat;
}

// Compares the race's serial before and after the wait, since the player can stop the game or
// change races during it. On false the caller must return at once, because the game state may by
// then belong to another race.
bool t_scoring::wait_in_same_race(int seconds)
{
    const std::uint64_t serial = game_.shell->race_serial();
    game_.shell->wait_seconds(seconds);
    return game_.shell->race_serial() == serial;
}

void t_scoring::boats_changed()
{
    // The list of controls may hold no paint box, and then there is nothing to redraw.
    if (game_.controls.BoatsPaintBox)
        game_.controls.BoatsPaintBox->invalidate();
}

// Takes the number of the gate last reached and acts only when it differs from last_gate_seen, so
// repeated calls at one gate award its points once.
void t_scoring::update(std::int32_t gate)
{
    t_game& g = game_;
    if (gate == g.last_gate_seen)
        return;
    const bool arcade = g.game_mode == arcade_game;
    // The first gate is the start line: it earns no points, but arriving there already counts as
    // reaching the level.
    if (gate == 1) {
        set_level_reached(g.current_level);
    } else {
        if (arcade) {
            // Later legs are worth more: with gates_passed at 2 the gate gives 1000 points, with 4
            // it gives 3000.
            const std::int32_t points = (g.gates_passed - 1) * points_per_leg;
            g.score += points;
            g.instr_panel->set_message(QStringLiteral("%1 points added.").arg(points), 2);
        }
        // A course of n legs has n + 1 gates, so with 5 legs gate 6 is the finish.
        if (gate > g.leg_count) {
            set_level_reached(g.current_level + 1);
            g.shell->end_race();
            if (arcade) {
                g.shell->stop_timers(); // before the wait, so no tick ends this race again
                if (!wait_in_same_race(2))
                    return; // the player stopped the game meanwhile
                const std::int32_t speed = round_half_even(g.boat->get_av_speed());
                // A rounded average of 6 knots over 5 legs gives 6 * 100 * 5 = 3000 points.
                const std::int32_t bonus = speed * speed_points_per_knot_and_leg * g.leg_count;
                g.score += bonus;
                g.info_panel->set_score();
                g.instr_panel->set_message(QStringLiteral("Speed points added: %1").arg(bonus), 2);
                // Taken after the bonus is added and before the next race is set up, so a saved
                // game holds the full score and the level just completed.
                snapshot_for_save();
                g.shell->enable_save_items(true);
            }
            g.race_result = race_completed;
            g.next_race_comment = QStringLiteral("Get ready for the next race...");
            if (arcade && g.current_level == last_level)
                g.shell->StopItmClick(); // there is no level after the last
            else
                g.shell->between_races();
            // Falling through would write this race's last gate into last_gate_seen after the
            // state has moved on.
            return; // the next race, or the docks, has taken over
        }
        if (arcade)
            update_boats();
    }
    g.info_panel->set_score();
    g.last_gate_seen = gate;
}

// Ends the race without a finish. In an arcade game it also costs a boat, and losing the last one
// ends the game; otherwise play goes on to the next race, except on the last level.
void t_scoring::out_of_race(const QString& message, const QString& sound, const t_out_cause& cause)
{
    t_game& g = game_;
    if (!g.shell->racing())
        return; // this race has ended already
    g.shell->stop_timers(); // first, so that no tick in the waits below ends the race again
    g.shell->end_race();
    g.play_sound(sound);
    g.instr_panel->set_message(message, 1);
    g.out_cause = cause;
    draw_out_cause(g, cause);
    const QString why = out_cause_words(cause);
    const bool arcade = g.game_mode == arcade_game;
    g.instr_panel->set_message(arcade ? QStringLiteral("Boat lost. ") + why : why, 3);
    if (arcade) {
        --g.boats_left;
        boats_changed();
        // With no boats left the game stops after the wait, and no race result is set.
        if (g.boats_left <= 0) {
            if (wait_in_same_race(3))
                g.shell->StopItmClick();
            return;
        }
    }
    if (!wait_in_same_race(2))
        return; // the player stopped the game meanwhile
    g.race_result = out_of_the_race;
    if (g.current_level == last_level)
        g.shell->StopItmClick();
    else
        g.shell->between_races();
}

// Gives at most one boat a call, and only when the score is above the threshold, not equal to it.
// A large gain that passes two thresholds yields its second boat at a later call.
void t_scoring::update_boats()
{
    t_game& g = game_;
    if (g.score <= g.next_boat_score)
        return;
    // The threshold moves even when the boats are at their limit, so points earned then are not
    // kept back for a boat later.
    g.next_boat_score += points_per_boat;
    if (g.boats_left >= most_boats)
        return;
    ++g.boats_left;
    g.instr_panel->set_message(QStringLiteral("New boat!"), 3);
    boats_changed();
    g.play_sound(g.sound("bnew"));
}

void t_scoring::set_next_boat_score()
{
    // Integer division finds the next whole multiple above the score: a score of exactly two
    // boats' worth sets the threshold at three.
    game_.next_boat_score = (game_.score / points_per_boat + 1) * points_per_boat;
    // A negative score could give zero or less, so the first threshold is the lowest allowed.
    if (game_.next_boat_score < points_per_boat)
        game_.next_boat_score = points_per_boat;
}

void t_scoring::set_level_reached(std::int32_t level)
{
    if (game_.demo)
        return;
    // The level only ever rises. Finishing the last level passes last_level + 1 here, which is
    // ignored.
    if (level > game_.level_reached && level <= last_level) {
        game_.level_reached = level;
        write_settings(game_); // at once, so that a crash loses no level
    }
}

void t_scoring::snapshot_for_save()
{
    // The values are matched by position, so their order must follow the members of save_snapshot.
    game_.save_snapshot = {game_.boats_left, game_.score, game_.current_level, game_.sound_effects_on,
                           game_.difficulty};
}

void t_scoring::end_of_game()
{
    if (!game_.demo) { // a demo earns no record
        if (game_.game_mode == arcade_game)
            enter_hi_score();
        else
            enter_best_time();
    }
    game_.play_sound(game_.sound("waves1"));
    set_level_reached(game_.current_level);
}

namespace {
// Where a new value goes: before the first entry it is at least as good as; -1 for nowhere.
template <class List, class Better> int rank_for(const List& list, std::int32_t value, Better at_least_as_good)
{
    // The lists run from best to worst, so the first match is the right rank. Among scores 900,
    // 700 and 500 a new 700 gets rank 1, ahead of the older equal one.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (at_least_as_good(value, list[i].value))
            return static_cast<int>(i);
    return -1;
}

template <class List> void insert_at(List& list, int rank, t_hi_score entry)
{
    // Works from the end backwards so that no entry is overwritten before it is moved; the last
    // one drops off. The rank must lie within the list.
    for (auto i = static_cast<int>(list.size()) - 1; i > rank; --i)
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    list[static_cast<std::size_t>(rank)] = std::move(entry);
}
}

// Shared by scores and times, which differ in the comparison. Returns true only when the list has
// changed, which tells the caller to write it to disc.
template <class List, class Better>
bool t_scoring::place_record(List& list, std::int32_t value, Better at_least_as_good, const t_record_boxes& boxes)
{
    t_game& g = game_;
    const int rank = rank_for(list, value, at_least_as_good);
    if (rank < 0) {
        g.services.ui.message_box(better_luck);
        return false;
    }
    g.play_sound(g.sound(rank == 0 ? "hiscot" : "hisco"));
    // Ranks count from 0 but the player sees them from 1, so rank 3 is announced as number 4.
    const QString name = first_line(
        rank == 0 ? g.services.ui.input_box(boxes.first_caption, boxes.first_prompt, QString())
                  : g.services.ui.input_box(boxes.other_caption, boxes.other_prompt.arg(rank + 1), QString()));
    insert_at(list, rank, {name, value});
    return true;
}

void t_scoring::enter_hi_score()
{
    t_game& g = game_;
    static const t_record_boxes boxes{
        QStringLiteral("Marlo.exe - TOP HI-SCORE!"), QStringLiteral(" Congratulations. Enter your name: "),
        QStringLiteral("Marlo.exe - Top 10 Hi-Scores"), QStringLiteral(" You made hi-score number %1! Enter your name: ")};
    // A record is on disc at once: a crash or a power cut later loses nothing.
    if (place_record(g.hi_scores[std::min<std::size_t>(g.difficulty, difficulties - 1)], g.score,
                     [](std::int32_t score, std::int32_t old) { return score >= old; }, boxes))
        write_hi_scores(g);
}

void t_scoring::enter_best_time()
{
    t_game& g = game_;
    // Only a finished course with a running clock counts; a time of zero would beat every real
    // one. The level check also keeps the course index below within the list.
    if (g.gates_passed <= g.leg_count || g.clock_seconds <= 0 || g.current_level < first_level
        || g.current_level > last_level) {
        g.services.ui.message_box(better_luck);
        return;
    }
    static const t_record_boxes boxes{
        QStringLiteral("Marlo.exe - BEST TIME EVER!"), QStringLiteral(" Congratulations. Enter your name: "),
        QStringLiteral("Marlo.exe - Top 3 Best Times"), QStringLiteral(" You made time no. %1! Enter your name: ")};
    // A difficulty beyond the last one uses the last one's list rather than an index past the end.
    const std::size_t d = std::min<std::size_t>(g.difficulty, difficulties - 1);
    const auto course = static_cast<std::size_t>(g.current_level - 1);
    t_best_time_list& list = g.best_times[d][course];
    if (!place_record(list, g.clock_seconds, [](std::int32_t time, std::int32_t old) { return time <= old; }, boxes))
        return;
    // A new best time brings its track; the track goes first, so that a failure between the
    // two writes leaves a track whose time is not the best, which is then not shown.
    if (list[0].value == g.clock_seconds) {
        // Equality with the first entry proves the new time is that entry, since a tie is placed
        // ahead of the older time.
        g.ghosts[d][course] = g.ghost->finished_track(g.clock_seconds);
        write_ghosts(g);
    }
    // Reached for lower places too, which change the times but leave the stored track alone.
    write_best_times(g);
}
