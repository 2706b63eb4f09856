/* soak.cpp: plays whole games in the real main window, offscreen, on a settable clock, with
   the autopilot at the helm and Pause and Stop Racing pressed at random moments, and checks
   what must always hold, and that every race sails again from its record to exactly where it
   ended. Exits non-zero when anything broke. */
#include "platform/clock.h"
#include "model/autopilot.h"
#include "model/random.h"
#include "model/replay.h"
#include "platform/window_timer.h"
#include "records/replay_file.h"
#include "shell/app/headless.h"
#include "shell/main_window/main_form.h"
#include "shell/files/saved_game_flow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

// run() looks at both limits only between games, so a run can pass either one by the rest of the
// game in hand.
struct t_options {
    double seconds = 20;
    long long races = 0; // 0: no limit
    std::uint32_t seed = 0;
    bool verbose = false;
};

struct t_counts {
    long long games = 0, races = 0, finished = 0, lost = 0, stopped = 0, pauses = 0, dialogs = 0;
    long long ticks = 0, breaks = 0, replays = 0;
    // Indexed by difficulty, then by the level number itself, hence last_level + 1 slots. A true
    // entry means a race began there, not that it was sailed out.
    std::array<std::array<bool, last_level + 1>, 3> arcade_levels{};
    std::array<std::array<bool, last_level + 1>, 3> racing_courses{};
};

// The player: answers every box, mostly going on to the next level, and keeps the books on
// what the game asked.
class t_soak_ui final : public t_game_ui {
public:
    // The generator is t_soak's own, held by reference, so the answers given here and the presses
    // of Pause and Stop Racing draw from one sequence. Adding or dropping a draw anywhere changes
    // everything that follows for the same seed.
    explicit t_soak_ui(std::mt19937& chance) : chance_(chance) {}

    std::function<void(const char*)> check; // runs the invariants, naming the moment
    bool stopped_this_race = false;         // Stop Racing pressed since the race began
    // play_game sets this to 0 before New Game and wants exactly 1 when the game is over; check
    // already complains at 2.
    int game_ends = 0;                      // record boxes or "Better luck next time!" this game
    int dialogs_this_race = 0;
    long long records = 0;
    QStringList unexpected;                 // messages that tell of a fault

    void message_box(const QString& text) override
    {
        // The text is compared whole, so if the window words this message otherwise, each lost
        // game is reported as an unexpected message and not counted as an end.
        if (text == QLatin1String("Better luck next time!"))
            ++game_ends;
        else
            unexpected << text; // an error the window caught, or a file it could not write
        // Comes after the bookkeeping, so that check sees this box counted and reports an
        // unexpected text at once.
        check("message box");
    }
    // Escape's question: mostly No, sometimes Yes.
    bool ask_yes_no(const QString&) override { return chance_() % 4 == 0; }
    QString input_box(const QString&, const QString&, const QString& fallback) override
    {
        ++game_ends;
        ++records;
        check("name box");
        // Names that try the record's handling of text: empty, padded with spaces, with a line
        // break, outside Latin letters, with format marks, and very long.
        static const char* const names[] = {"Ann", "", "  spaced  ", "a\nsecond line", "Ünïcödé ⛵ 名前",
                                            "%1 %s %n", "0123456789012345678901234567890123456789012345"};
        // Seven names give picks 0 to 7; pick 7 stands for the fallback the window offered, so
        // about one box in eight keeps it.
        const int pick = static_cast<int>(chance_() % (std::size(names) + 1));
        return pick == static_cast<int>(std::size(names)) ? fallback : QString::fromUtf8(names[pick]);
    }
    bool input_query(const QString&, const QString&, QString&) override { return false; }
    void show_help(const QString&, const QString&) override {}
    void show_about() override {}
    void show_hi_scores(t_game&) override {}
    int show_load_game(t_game&) override { return -1; }
    // Answers with the level play_game chose, which must therefore be set before New Game is
    // triggered.
    void show_level_chooser(t_game& game) override { game.race.current_level = next_level; }
    // The Racing Simulation's dialog has only "Continue...", which ends play.
    int show_between_races(t_game& game) override
    {
        ++dialogs_this_race;
        check(stopped_this_race ? "between-races dialog after Stop Racing" : "between-races dialog");
        // 2 ends play and 1 goes on. In the Racing Simulation the test stops at the mode and draws
        // no random number; elsewhere about one dialog in ten ends the game.
        return game.race.game_mode == racing_simulation || chance_() % 10 == 0 ? 2 : 1;
    }

    std::int32_t next_level = 1;

private:
    std::mt19937& chance_;
};

// Drives one main form through whole games by calling its timers' handlers itself and moving a
// settable clock, so the play goes as fast as the machine allows. The race serial tells it when
// one race has given way to another; the checks run after ticks, after fired waits and inside the
// boxes.
class t_soak {
public:
    t_soak(const t_options& options, const QString& program_dir)
        : options_(options), chance_(options.seed), random_(options.seed), ui_(chance_),
          form_(t_services{clock_, random_, player_, ui_, true}, program_dir)
    {
        // Both hooks keep this object's address, so it must stay where it was built for as long as
        // the form can call them.
        ui_.check = [this](const char* when) { check(when); };
        form_.session().on_race_recorded = [this](const t_race_record& record) { check_replay(record); };
        form_.resize(900, 560); // small, so that painting takes little of the run
        form_.show();
        QCoreApplication::processEvents();
    }

    int run()
    {
        // Real time, not the game's clock_: --seconds limits how long the program runs, not how
        // much play is simulated.
        const auto started = std::chrono::steady_clock::now();
        auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
        while (elapsed() < options_.seconds && (options_.races == 0 || counts_.races < options_.races))
            play_game();
        std::printf("soak: seed %u, %.0f s: %lld games, %lld races (%lld finished, %lld boats lost or out, %lld "
                    "stopped), %lld between-races dialogs, %lld records entered, %lld pauses, %lld ticks\n",
                    options_.seed, elapsed(), counts_.games, counts_.races, counts_.finished, counts_.lost,
                    counts_.stopped, counts_.dialogs, ui_.records, counts_.pauses, counts_.ticks);
        for (int d = 0; d < 3; ++d) {
            int arcade = 0, racing = 0;
            for (int level = first_level; level <= last_level; ++level) {
                arcade += counts_.arcade_levels[d][level];
                racing += counts_.racing_courses[d][level];
            }
            std::printf("soak: difficulty %d: %d of 70 Arcade levels raced, %d of 70 courses in the Racing Simulation\n",
                        d, arcade, racing);
        }
        std::printf("soak: %lld replays sailed again from their files\n", counts_.replays);
        std::printf("soak: %lld invariant breaks\n", counts_.breaks);
        return counts_.breaks == 0 ? 0 : 1;
    }

private:
    t_game& game() { return form_.game(); }

    // Counts a break and lets play go on, so one run can show several. Only the first 50 are
    // printed, but the total still decides the exit code.
    void broke(const std::string& what)
    {
        ++counts_.breaks;
        if (counts_.breaks <= 50)
            std::printf("BREAK (game %lld, race %lld, level %d, %s, %s): %s\n", counts_.games,
                        counts_.races, game().race.current_level, mode_name(game().race.game_mode),
                        difficulty_name(game().race.difficulty), what.c_str());
    }

    void check(const char* when)
    {
        const t_game& g = game();
        const std::string at = std::string(" at ") + when;
        // Matched by its wording: the string in t_soak_ui::show_between_races must stay the same
        // as this one, or the check falls silent.
        if (std::strcmp(when, "between-races dialog after Stop Racing") == 0)
            broke("the between-races dialog came after Stop Racing");
        if (ui_.dialogs_this_race > 1)
            broke("a second between-races dialog for one race" + at);
        if (ui_.game_ends > 1)
            broke("a game ended twice" + at);
        if (g.race.boats_left < 0)
            broke("boats below 0: " + std::to_string(g.race.boats_left) + at);
        if (g.race.score < last_score_)
            broke("the score fell from " + std::to_string(last_score_) + " to " + std::to_string(g.race.score) + at);
        // The new score becomes the mark even after a fall, so a drop from 300 to 250 is reported
        // once and not again at each later check.
        last_score_ = g.race.score;
        // The finish counts as one gate beyond the legs: with 5 legs, 6 gates passed is a finished
        // race and 7 is a break.
        if (g.race.gates_passed > g.race.leg_count + 1)
            broke("gates_passed " + std::to_string(g.race.gates_passed) + " past the finish " + std::to_string(g.race.leg_count + 1) + at);
        if (g.race.current_level < first_level || g.race.current_level > last_level)
            broke("current_level " + std::to_string(g.race.current_level) + " out of range" + at);
        // Measured from the boats at the race's start: from 3, 2 left is fine and 1 is a break.
        // Boats gained make the difference negative and pass.
        if (race_boats_ - g.race.boats_left > 1)
            broke("more than one boat lost in one race" + at);
        for (const QString& text : ui_.unexpected)
            broke("message: " + text.toStdString());
        ui_.unexpected.clear();
    }

    // The race's record, through its file and sailed again, ends exactly where the race ended.
    void check_replay(const t_race_record& record)
    {
        ++counts_.replays;
        // The file's bytes are made and read back in memory; nothing is written to disk here.
        const t_replay_read read = read_replay_bytes(replay_bytes(record));
        if (!read.record || !(*read.record == record)) {
            broke("a replay file does not read back as written: " + read.fault.toStdString());
            return;
        }
        // Sails the record that was read back, not the one handed in, so the replay depends on
        // what the file format keeps.
        t_replay replay(*read.record, game().courses);
        replay.run_to(replay.ticks());
        // The start is judged first, since a race that began otherwise cannot be expected to end
        // the same.
        if (!replay.start_matches())
            broke("a replay did not start as its race started");
        else if (!replay.reached_recorded_end())
            broke("a replay did not reach the state its race ended in, after " + std::to_string(replay.ticks()) + " ticks");
    }

    // A new race began (from New Game or inside the between-races dialog's answer).
    void notice_new_race()
    {
        if (form_.session().race_serial() == serial_)
            return;
        // Kept for a stop too, so that the same change of serial is not looked at again on the
        // next call.
        serial_ = form_.session().race_serial();
        if (!form_.session().racing())
            return; // a stop, not a start
        ++counts_.races;
        auto& seen = game().race.game_mode == arcade_game ? counts_.arcade_levels : counts_.racing_courses;
        seen[index_of(game().race.difficulty)][static_cast<std::size_t>(game().race.current_level)] = true;
        ui_.stopped_this_race = false;
        ui_.dialogs_this_race = 0;
        // The mark for check's rule on boats lost; it has to be taken anew for each race, as the
        // count carries over through a game.
        race_boats_ = game().race.boats_left;
        pilot_.reset();
        racing_ticks_ = 0;
    }

    // In the waits after a race has ended the player now and then presses Pause or Stop Racing;
    // the wait's end, once due, and what follows it.
    void in_a_wait()
    {
        // One step in 60 stops and one in 60 pauses. At a quarter second a step, each comes about
        // once in 15 seconds of waiting.
        const auto roll = chance_() % 60;
        if (roll == 0) {
            stop_racing();
        } else if (roll == 1) {
            ++counts_.pauses;
            form_.menus.PauseItm->trigger();
        }
        // Asked afresh here because the press just above may have switched the timer off.
        if (form_.session().WaitTimer->enabled() && clock_.tick_count() >= form_.session().wait_due_ms()) {
            const std::uint64_t before = form_.session().race_serial();
            form_.session().WaitTimer->fire();
            QCoreApplication::processEvents();
            after_event(before);
        }
    }

    void stop_racing()
    {
        ++counts_.stopped;
        // Set before the menu item is triggered, so that a dialog brought up by the press itself
        // is already known to come after Stop Racing.
        ui_.stopped_this_race = true;
        form_.menus.StopItm->trigger();
    }

    // Takes the lowest level not yet raced at this difficulty, so that long runs cover them all;
    // once none is left it draws one at random.
    std::int32_t first_unraced_level(bool arcade, t_difficulty difficulty)
    {
        const auto& seen = (arcade ? counts_.arcade_levels : counts_.racing_courses)[index_of(difficulty)];
        for (std::int32_t level = first_level; level <= last_level; ++level)
            if (!seen[static_cast<std::size_t>(level)])
                return level;
        // With first_level 1 and last_level 70 the draw gives 0 to 69, and so a level from 1 to
        // 70.
        return first_level + static_cast<std::int32_t>(chance_() % last_level);
    }

    void play_game()
    {
        ++counts_.games;
        const t_difficulty difficulty = difficulty_of(static_cast<std::uint8_t>(counts_.games % 3));
        // Every fourth game is a Racing Simulation. As 3 and 4 share no factor, twelve games pair
        // both modes with all difficulties: games 4, 8 and 12 are Racing at difficulties 1, 2 and
        // 0.
        const bool arcade = counts_.games % 4 != 0;
        (arcade ? form_.menus.ArcadeItm : form_.menus.RacingItm)->trigger();
        (difficulty == easy ? form_.menus.EasyItm : difficulty == medium ? form_.menus.MediumItm : form_.menus.HardItm)->trigger();
        ui_.next_level = first_unraced_level(arcade, difficulty);
        ui_.game_ends = 0;
        // Must be cleared before New Game, or the fresh game's lower score would be taken for a
        // fall.
        last_score_ = 0;
        form_.menus.NewGameItm->trigger();
        notice_new_race();
        const std::int32_t first = ui_.next_level;
        long long stall = 0;
        // The mid-race menu keeps the loop going through the waits between races, when racing()
        // may already be false.
        while (form_.session().racing() || form_.menu() == form_.menus.MidRaceMainMenu) {
            step();
            // A guard against a game that hangs: two million steps are 500,000 seconds on the
            // game's clock.
            if (++stall > 2'000'000) {
                broke("the game never came back to the docks");
                stop_racing();
                break;
            }
        }
        if (ui_.game_ends != 1)
            broke("the game ended " + std::to_string(ui_.game_ends) + " times");
        if (form_.session().MainTimer->enabled())
            broke("the game's timer still runs at the docks");
        if (options_.verbose)
            std::printf("game %lld: %s, %s, from level %d to %d, score %d, %lld races so far\n",
                        counts_.games, arcade ? "Arcade" : "Racing", difficulty_name(difficulty), first, game().race.current_level,
                        game().race.score, counts_.races);
    }

    // One quarter second of play.
    void step()
    {
        // Taken before the tick, because the tick may end this race and even begin the next before
        // it returns.
        const std::uint64_t serial = form_.session().race_serial();
        if (form_.session().MainTimer->enabled()) {
            // The helm goes in before the tick, so that the tick sails with the pilot's latest
            // choice.
            form_.session().apply_helm(pilot_.steer());
            form_.session().MainTimerTimer();
            QCoreApplication::processEvents();
            ++counts_.ticks;
            after_event(serial);
        } else if (form_.session().racing() && chance_() % 20 == 0) {
            // Racing with the main timer off means paused; at one chance in 20 a step, a pause
            // lasts about five seconds of the game's clock.
            form_.menus.PauseItm->trigger(); // resume
            ++counts_.pauses;
        }
        if (form_.session().racing()) {
            // Stop Racing and Pause now and then; rarely, so most races are sailed out.
            const auto roll = chance_() % 20000;
            // 2 in 20000 is a stop about every 2500 seconds of racing; rolls 2 to 5 pause, about
            // every 1250 seconds.
            if (roll < 2)
                stop_racing();
            else if (roll < 6 && form_.session().MainTimer->enabled()) {
                form_.menus.PauseItm->trigger();
                ++counts_.pauses;
            }
        }
        if (form_.session().WaitTimer->enabled())
            in_a_wait();
        // Moves on during pauses and waits as well, for otherwise a wait would never fall due.
        clock_.advance(250);
        // 40000 steps of a quarter second make the 10000 seconds; steps spent paused count too.
        if (form_.session().racing() && ++racing_ticks_ > 40000) {
            broke("a race ran past 10000 seconds");
            stop_racing();
        }
    }

    // The order matters: check and tally_end still need the old race's flags, dialog count and
    // boats, which notice_new_race overwrites. A changed serial means an end even while racing()
    // is true, since a between-races dialog can start the next race within the same event.
    void after_event(std::uint64_t serial_before)
    {
        check("game tick");
        if (form_.session().race_serial() != serial_before || !form_.session().racing())
            tally_end(serial_before);
        notice_new_race();
    }

    // How the race that was running came to an end, counted once.
    void tally_end(std::uint64_t serial)
    {
        // While a wait runs after_event can come here again with the same serial, and the race
        // must not be counted twice.
        if (serial == tallied_)
            return;
        tallied_ = serial;
        // stop_racing has already counted this one.
        if (ui_.stopped_this_race)
            return;
        if (game().play.race_result == t_race_result::completed && game().race.gates_passed > game().race.leg_count)
            ++counts_.finished;
        else
            ++counts_.lost;
        counts_.dialogs += ui_.dialogs_this_race;
    }

    t_options options_;
    std::mt19937 chance_;
    t_settable_clock clock_{1'000'000};
    t_random random_;
    t_silent_player player_;
    t_soak_ui ui_;
    // Members are built in the order declared: the form needs the clock, random_, player_ and ui_
    // above it, and pilot_ below needs the form's race.
    TMainForm form_;
    t_autopilot pilot_{form_.game().race};
    t_counts counts_;
    // tallied_ starts at the highest value, so that a first race with serial 0 is not taken as
    // already counted.
    std::uint64_t serial_ = 0, tallied_ = ~0ULL;
    std::int32_t last_score_ = 0;
    std::int32_t race_boats_ = 0;
    long long racing_ticks_ = 0;
};

}

int main(int argc, char* argv[])
{
    // Qt picks its platform when QApplication is built, so this has to be set before then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    t_options options;
    // A different seed for each run unless --seed is given; run() prints it, so that the same
    // choices can be asked for again.
    options.seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            options.seconds = std::stod(argv[++i]);
        else if (arg == "--races" && i + 1 < argc) {
            options.races = std::stoll(argv[++i]);
            // Puts the time limit out of reach, leaving the number of races to end the run; a
            // --seconds given later sets it again.
            options.seconds = 1e12;
        } else if (arg == "--seed" && i + 1 < argc)
            options.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        else if (arg == "--verbose")
            options.verbose = true;
        else {
            // An option that lacks its value also ends up here.
            std::fprintf(stderr, "usage: brenmarl_soak [--seconds N | --races N] [--seed S] [--verbose]\n");
            return 2;
        }
    }
    // The offscreen platform's notes on window sizes are not the game's business.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "Qt: ", qPrintable(text));
    });
    QApplication app(argc, argv);
    // A program folder of its own, with the courses beside the program.
    QTemporaryDir dir;
    // The slash belongs to the path, as file names are simply appended to it.
    const QString program_dir = dir.path() + QLatin1Char('/');
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/courses.dat"), program_dir + "courses.dat")) {
        std::fprintf(stderr, "brenmarl_soak: no courses.dat beside the program\n");
        return 2;
    }
    // Line by line, so that breaks show as they happen even when the output goes to a pipe or a
    // file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int result = 0;
    {
        // The inner block destroys the form while the application and the temporary folder still
        // exist.
        t_soak soak(options, program_dir);
        result = soak.run();
    }
    return result;
}
