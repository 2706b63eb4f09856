/* replay_test.cpp: every race sailed in the window is recorded and kept, and sails again to
   exactly where it ended: paused, stopped, lost to a mine, raced against rivals. */
#include "model/geometry.h"
#include "model/replay.h"
#include "model/sail_model.h"
#include "records/replay_file.h"
#include "shell/app/replay_check.h"
#include "shell/windows/debrief_window.h"
#include "shell/windows/replay_window.h"
#include "shell/dialogs/replays_form.h"
#include "shell/files/replays_kept.h"
#include "platform/save_file.h"
#include "support/form_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>
#include <QLineEdit>
#include <cmath>

namespace {

class Replays : public form_fixture {
protected:
    std::vector<t_race_record> records;
    std::function<void()> after_tick; // runs as soon as a tick is over

    void start()
    {
        start_game();
        form->session().on_race_recorded = [this](const t_race_record& record) { records.push_back(record); };
    }

    void new_game(bool arcade, void (TMainForm::*difficulty)(), std::int32_t level)
    {
        (form.get()->*difficulty)();
        if (arcade)
            form->ArcadeItmClick();
        else
            form->RacingItmClick();
        ui.level_choice = level;
        form->NewGameClick();
    }

    // The game's timers as the real ones fire them, the helm set before each tick, until the
    // game is back at the docks; each_tick runs before every quarter second, ticking or not.
    void play(const std::function<void(int)>& each_tick, const std::function<void()>& helm, int most_ticks = 40000)
    {
        for (int tick = 1; tick <= most_ticks && form->menu() == form->menus.MidRaceMainMenu; ++tick) {
            each_tick(tick);
            if (form->session().MainTimer->enabled()) {
                helm();
                form->session().MainTimerTimer();
                if (after_tick)
                    after_tick();
            }
            fire_due_wait();
            clock.advance(250);
        }
    }

    // The record sailed again on the game's courses, and read back from its file the same.
    void expect_replays_exactly(const t_race_record& record)
    {
        EXPECT_TRUE(replays_exactly(record, game().courses));
        const t_replay_read read = read_replay_bytes(replay_bytes(record));
        ASSERT_TRUE(read.record) << read.fault.toStdString();
        EXPECT_EQ(*read.record, record);
    }

    static int count(const t_race_record& record, t_race_mark_kind kind)
    {
        return static_cast<int>(std::count_if(record.marks.begin(), record.marks.end(),
                                              [kind](const t_race_mark& m) { return m.kind == kind; }));
    }
};

TEST_F(Replays, a_race_paused_steered_by_hand_resized_and_stopped_sails_again_to_where_it_was_stopped)
{
    start();
    new_game(true, &TMainForm::HardItmClick, 15);
    t_autopilot pilot(game().race);
    pilot.reset();
    play(
        [&](int tick) {
            if (tick == 40 || tick == 52)
                form->menus.PauseItm->trigger();
            if (tick == 70)
                form->resize(1100, 760);
            if (tick == 300)
                form->menus.StopItm->trigger();
        },
        [&, ticks = 0]() mutable {
            form->session().apply_helm(pilot.steer());
            if (++ticks % 50 == 10) // now and then a number typed; a button pressed at every tick
                controls().TillerEdit->setText(QStringLiteral("77"));
            form->ButtonMouseDown(3);
            form->ButtonMouseUp();
        });
    ASSERT_EQ(records.size(), 1U);
    const t_race_record& record = records[0];
    EXPECT_EQ(record.summary.end, t_race_end_kind::stopped);
    EXPECT_EQ(count(record, t_race_mark_kind::pause), 1);
    EXPECT_EQ(count(record, t_race_mark_kind::resume), 1);
    EXPECT_EQ(count(record, t_race_mark_kind::stop), 1);
    EXPECT_EQ(count(record, t_race_mark_kind::water), 1);
    EXPECT_EQ(count(record, t_race_mark_kind::cannon), 1);
    EXPECT_GT(record.tick_times.size(), 250U);
    expect_replays_exactly(record);

    // The debrief's autopilot sails this very race: the wind the player had, tick for tick, and
    // on past the player's stop to the finish.
    const std::vector<t_race_sample> mine = recorded_samples(record, game().courses);
    const std::vector<t_race_sample> pilot_samples = autopilot_samples_in_the_wind_of(record, game().courses);
    ASSERT_GT(mine.size(), 100U);
    ASSERT_GT(pilot_samples.size(), mine.size());
    ASSERT_TRUE(std::any_of(mine.begin(), mine.end(), [&](const t_race_sample& s) { return s.wind_dir != mine[0].wind_dir; }))
        << "a wind that shifts, or the same wind proves nothing";
    for (std::size_t i = 0; i < mine.size(); ++i)
        ASSERT_EQ(pilot_samples[i].wind_dir, mine[i].wind_dir) << "tick " << i;
    EXPECT_NE(pilot_samples[mine.size() - 1].x, mine.back().x) << "another helm";
    EXPECT_GT(pilot_samples.back().gates_passed, t_replay(record, game().courses).race().leg_count);

    // Kept beside the records, the file as the record.
    const QStringList kept = kept_replays(program_dir());
    ASSERT_EQ(kept.size(), 1);
    QFile file(kept[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const t_replay_read read = read_replay_bytes(file.readAll());
    ASSERT_TRUE(read.record);
    EXPECT_EQ(*read.record, record);
}

TEST_F(Replays, a_boat_lost_to_a_mine_sails_again_onto_the_same_mine_and_the_next_race_follows_exactly)
{
    start();
    ui.between_races_answers = {1}; // a second race after the loss
    // which is stopped as soon as the tick that ends it is over
    after_tick = [&] {
        if (records.size() == 1 && !game().race.racing && form->menu() == form->menus.MidRaceMainMenu)
            form->menus.StopItm->trigger();
    };
    new_game(true, &TMainForm::MediumItmClick, 68);
    t_autopilot pilot(game().race);
    // Straight for the nearest mine that is not upwind in the first race, the sails trimmed
    // for it; the second sailed as it comes.
    const auto at_nearest_mine = [&] {
        const t_race& race = game().race;
        double best = 1e18;
        std::int32_t course = race.boat.commanded_course;
        for (std::size_t kind = 0; kind < race.mines.size(); ++kind)
            for (std::int32_t i = 0; i < race.mine_count[kind]; ++i) {
                const t_item& mine = race.mines[kind][static_cast<std::size_t>(i)];
                const double dx = mine.x - race.boat.x, dy = mine.y - race.boat.y;
                const auto bearing = (static_cast<std::int32_t>(std::lround(std::atan2(dx, -dy) * 180 / M_PI)) + 360) % 360;
                if (!mine.gone && dx * dx + dy * dy < best && wind_angle_between(bearing, race.wind_dir) > 60) {
                    best = dx * dx + dy * dy;
                    course = bearing;
                }
            }
        const std::int32_t angle = wind_angle_between(course, race.wind_dir);
        return t_helm{best_boom(angle), best_jib(angle), course, false};
    };
    play([](int) {},
         [&] {
             if (records.empty())
                 form->session().apply_helm(at_nearest_mine());
             else
                 form->session().apply_helm(pilot.steer());
         });
    ASSERT_EQ(records.size(), 2U);
    const t_race_record& lost = records[0];
    EXPECT_EQ(lost.summary.end, t_race_end_kind::out_of_race);
    t_replay replay(lost, game().courses);
    replay.run_to(replay.ticks());
    ASSERT_TRUE(replay.race().out_cause);
    EXPECT_EQ(replay.race().out_cause->kind, t_out_kind::mine);
    expect_replays_exactly(lost);
    // The next race's hazards came from where the generator stood after the first.
    EXPECT_EQ(records[1].start.boats_left, lost.start.boats_left - 1);
    EXPECT_NE(records[1].summary.end, t_race_end_kind::stopped) << "over before the stop";
    expect_replays_exactly(records[1]);
}

TEST_F(Replays, a_race_against_rivals_with_extra_clock_seconds_between_ticks_sails_again_to_its_finish)
{
    start();
    // After an Arcade race, whose clock the rivals of the next race start with.
    new_game(true, &TMainForm::MediumItmClick, 4);
    play([](int) {}, [] {}, 40);
    form->StopItmClick();
    records.clear();
    form->session().choose_fleet(3, t_skill::club);
    new_game(false, &TMainForm::MediumItmClick, 4);
    t_autopilot pilot(game().race);
    pilot.reset();
    play([](int) {}, [&] { form->session().apply_helm(pilot.steer()); });
    ASSERT_EQ(records.size(), 1U);
    const t_race_record& record = records[0];
    EXPECT_EQ(record.summary.end, t_race_end_kind::finished);
    EXPECT_EQ(record.start.rivals, 3);
    expect_replays_exactly(record);

    // Stepped to a tick, a replay stands where one stepped tick by tick stands; from there it
    // goes on to the recorded end.
    t_replay replay(record, game().courses);
    EXPECT_EQ(replay.fleet().rivals.size(), 3U);
    const std::int64_t half = replay.ticks() / 2;
    replay.run_to(half);
    EXPECT_EQ(replay.tick(), half);
    EXPECT_EQ(replay.tick_time(), record.tick_times[static_cast<std::size_t>(half - 1)]);
    t_replay by_ticks(record, game().courses);
    t_race_events events;
    while (by_ticks.tick() < half)
        by_ticks.step(events);
    EXPECT_EQ(by_ticks.race().boat.x, replay.race().boat.x);
    EXPECT_EQ(by_ticks.fleet().rivals[2]->race().boat.y, replay.fleet().rivals[2]->race().boat.y);
    replay.run_to(replay.ticks());
    EXPECT_TRUE(replay.at_end());
    EXPECT_TRUE(replay.reached_recorded_end());
}

TEST_F(Replays, only_the_last_twenty_races_are_kept)
{
    t_race_record record;
    for (int i = 0; i < replays_kept + 2; ++i) {
        record.recorded_at = 1'700'000'000'000 + i * 60'000;
        ASSERT_TRUE(keep_replay(program_dir(), record));
    }
    // A race begun in the same millisecond as the last keeps a file of its own.
    ASSERT_TRUE(keep_replay(program_dir(), record));
    const QStringList kept = kept_replays(program_dir());
    ASSERT_EQ(kept.size(), replays_kept);
    EXPECT_TRUE(kept[0].endsWith(QStringLiteral("/replays/20231114-223420-001.replay"))) << kept[0].toStdString();
    EXPECT_TRUE(kept[1].endsWith(QStringLiteral("/replays/20231114-223420-000.replay"))) << kept[1].toStdString();
    EXPECT_TRUE(kept.last().endsWith(QStringLiteral("/replays/20231114-221620-000.replay"))) << kept.last().toStdString();
}

TEST_F(Replays, a_demo_is_recorded_only_into_the_file_asked_for_and_checks_out_from_there)
{
    start();
    form->session().start_demo(2);
    play([](int) {}, [] {}, 200);
    form->StopItmClick();
    EXPECT_TRUE(records.empty()) << "a demo not asked for";
    EXPECT_TRUE(kept_replays(program_dir()).isEmpty());
    // Held only for the replays' list, where the player may keep it or watch it.
    ASSERT_TRUE(form->session().last_demo());
    EXPECT_TRUE(replays_exactly(*form->session().last_demo(), game().courses));
    t_replays_form list(program_dir(), form->session().last_demo(), form.get());
    EXPECT_TRUE(list.paths().isEmpty());
    ASSERT_EQ(list.table()->rowCount(), 1);
    EXPECT_EQ(list.table()->item(0, 0)->text(), QStringLiteral("Last demo (not kept)"));
    EXPECT_EQ(list.table()->item(0, 1)->text(), QStringLiteral("Course 2"));

    const QString path = program_dir() + "demo.replay";
    form->session().keep_demo_replay(path);
    form->session().start_demo(2);
    int ticks = 0;
    play([&](int) {
        if (++ticks == 600)
            form->StopItmClick();
    }, [] {});
    ASSERT_EQ(records.size(), 1U);
    EXPECT_TRUE(records[0].start.demo);
    EXPECT_TRUE(kept_replays(program_dir()).isEmpty()) << "a demo's replay is not among the player's";
    const t_replay_check check = check_replay(path, QStringLiteral(BRENMARL_BIN_DIR));
    EXPECT_EQ(check.exit_code, 0) << check.line.toStdString();
    EXPECT_TRUE(check.line.startsWith(QStringLiteral("\"2. Watch that boom!\" Racing Simulation, Easy: stopped after ")))
        << check.line.toStdString();
    EXPECT_TRUE(check.line.endsWith(QStringLiteral("; reached the recorded end exactly"))) << check.line.toStdString();
}

TEST_F(Replays, the_command_line_check_tells_a_replay_that_ends_elsewhere_from_one_it_cannot_sail)
{
    start();
    new_game(false, &TMainForm::EasyItmClick, 1);
    t_autopilot pilot(game().race);
    pilot.reset();
    play([](int) {}, [&] { form->session().apply_helm(pilot.steer()); });
    ASSERT_EQ(records.size(), 1U);
    const t_race_record good = records[0];
    t_race_record elsewhere = good;
    elsewhere.final_digest ^= 1;
    t_race_record other_courses = good;
    other_courses.start.course.shipped_sum += 1;
    t_race_record other_start = good;
    other_start.start.conditions_seed += 1;
    QByteArray damaged = replay_bytes(good);
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    struct {
        const char* name;
        QByteArray bytes;
        int exit_code;
        const char* says;
    } cases[] = {
        {"as recorded", replay_bytes(good), 0, "\"1. First time out in the dinghy.\" Racing Simulation, Easy: finished in "},
        {"its end changed", replay_bytes(elsewhere), 1, "; did NOT reach the recorded end"},
        {"its start changed", replay_bytes(other_start), 1, "; did NOT start as recorded"},
        {"other courses", replay_bytes(other_courses), 2, "cannot be replayed: it was sailed on other courses: its course file's sum is "},
        {"damaged", damaged, 2, "cannot be replayed: it is damaged: its checksum does not match"},
    };
    for (const auto& c : cases) {
        write_file(QStringLiteral("check.replay"), c.bytes);
        const t_replay_check check = check_replay(program_dir() + "check.replay", QStringLiteral(BRENMARL_BIN_DIR));
        EXPECT_EQ(check.exit_code, c.exit_code) << c.name << ": " << check.line.toStdString();
        EXPECT_TRUE(check.line.contains(QLatin1String(c.says))) << c.name << ": " << check.line.toStdString();
    }
    const t_replay_check missing = check_replay(program_dir() + "none.replay", QStringLiteral(BRENMARL_BIN_DIR));
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_TRUE(missing.line.endsWith(QStringLiteral("none.replay cannot be replayed: it cannot be read"))) << missing.line.toStdString();
}

} // namespace

namespace {
QByteArray file_bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST_F(Replays, a_race_watched_is_shown_as_it_was_sailed_and_leaves_records_level_and_settings_as_they_were)
{
    start();
    ui.between_races_answers = {0};
    new_game(false, &TMainForm::MediumItmClick, 3);
    t_autopilot pilot(game().race);
    pilot.reset();
    play([](int) {}, [&] { form->session().apply_helm(pilot.steer()); });
    ASSERT_EQ(records.size(), 1U);
    ASSERT_EQ(records[0].summary.end, t_race_end_kind::finished);
    const QStringList kept = kept_replays(program_dir());
    ASSERT_EQ(kept.size(), 1);

    // Watched from the Arcade Game at another level and difficulty.
    form->EasyItmClick();
    form->ArcadeItmClick();
    game().race.current_level = 9;
    const QStringList files = {"Marlo.ini", "times.dat", "ghosts.dat", "scores.dat"};
    std::vector<QByteArray> before;
    for (const QString& name : files)
        before.push_back(file_bytes(program_dir() + name));

    form->watch_replay_file(kept[0]);
    t_replay_window* window = form->replay_window();
    ASSERT_TRUE(window);
    window->set_paused(true);
    EXPECT_FALSE(form->menus.MainMenu->isEnabled()) << "the game's own menus wait";
    EXPECT_EQ(game().race.game_mode, racing_simulation);
    EXPECT_EQ(game().race.difficulty, medium);
    EXPECT_EQ(controls().info.LevelValLabel->text().trimmed(), QStringLiteral("3"));

    // A jump there and back shows the race where it stood at that tick.
    const std::int64_t half = window->replay().ticks() / 2;
    window->jump_to(half);
    window->jump_to(half / 2);
    EXPECT_EQ(window->replay().tick(), half / 2);
    t_replay by_ticks(records[0], game().courses);
    by_ticks.run_to(half / 2);
    EXPECT_EQ(game().race.boat.x, by_ticks.race().boat.x);
    EXPECT_EQ(game().race.clock_seconds, by_ticks.race().clock_seconds);
    EXPECT_EQ(controls().TillerEdit->text().toInt(), by_ticks.race().boat.commanded_course);
    // The diagram's sails lie on the side the game would show them, not along the boat.
    t_boat sails = by_ticks.race().boat;
    sails.set_side(by_ticks.race().wind_dir);
    EXPECT_NE(game().race.boat.side, 0);
    EXPECT_EQ(game().race.boat.side, sails.side);
    EXPECT_EQ(game().race.boat.jib_side, sails.jib_side);

    // Played tick by tick to its end: the finish as it was, and nothing of it kept.
    while (window->step_once()) {
    }
    EXPECT_TRUE(window->replay().reached_recorded_end());
    EXPECT_GT(game().race.gates_passed, game().race.leg_count);
    EXPECT_EQ(window->status()->text(), QStringLiteral("The end of the race, exactly as it was sailed."));
    const QStringList time_shown = window->time_shown()->text().split(QStringLiteral(" / "));
    ASSERT_EQ(time_shown.size(), 2);
    EXPECT_EQ(time_shown[0], time_shown[1]) << "the end is the whole length";
    // Back from the end, what was said of it goes; sailed to the end again, it comes back.
    window->jump_to(half);
    EXPECT_TRUE(window->status()->text().isEmpty());
    while (window->step_once()) {
    }
    EXPECT_EQ(window->status()->text(), QStringLiteral("The end of the race, exactly as it was sailed."));
    EXPECT_EQ(ui.between_races_shown, 1) << "no dialog after a replay's finish";
    EXPECT_TRUE(window->paused());
    EXPECT_FALSE(form->menus.NewGameItm->isEnabled()) << "nor a new game from its shortcut";

    // Its debrief: against the autopilot, and against the best run unless the replay is that run.
    window->open_debrief();
    auto* debrief = window->findChild<t_debrief_window*>();
    ASSERT_TRUE(debrief);
    EXPECT_FALSE(debrief->comparisons().empty());
    EXPECT_FALSE(debrief->sentences()->text().contains(QStringLiteral("best run")));
    delete debrief;
    game().records.ghosts[index_of(medium)][2].time += 1; // a best run of another race, sailed the same way
    window->open_debrief();
    debrief = window->findChild<t_debrief_window*>();
    ASSERT_TRUE(debrief);
    EXPECT_TRUE(debrief->sentences()->text().contains(QStringLiteral("Leg 1: level with your best run")))
        << debrief->sentences()->text().toStdString();
    delete debrief;

    // Kept for good under a name of the player's, which cannot lead the file elsewhere.
    ui.names = {QStringLiteral("../Best/ run!"), QStringLiteral("../Best/ run!")};
    ASSERT_TRUE(window->keep(window->record()));
    ASSERT_TRUE(window->keep(window->record()));
    EXPECT_EQ(named_replays(program_dir()),
              QStringList({program_dir() + "replays/kept/Best run (2).replay", program_dir() + "replays/kept/Best run.replay"}));
    EXPECT_EQ(kept_replays(program_dir()).size(), 1) << "watching records nothing";
    t_replays_form list(program_dir(), std::nullopt, form.get());
    ASSERT_EQ(list.paths().size(), 3);
    const QStringList first_row = {"Best run (2)", "Course 3", "Racing Simulation", "Medium"};
    for (int column = 0; column < first_row.size(); ++column)
        EXPECT_EQ(list.table()->item(0, column)->text(), first_row[column]);
    EXPECT_EQ(list.table()->item(2, 0)->text(), QString()) << "the last races have no name";
    EXPECT_EQ(list.table()->item(2, 5)->text(), QStringLiteral("Finished"));

    // Play at the end watches it again from the start; Escape in the game's window ends it.
    window->set_paused(false);
    EXPECT_FALSE(window->paused());
    EXPECT_EQ(window->replay().tick(), 0);
    EXPECT_TRUE(window->status()->text().isEmpty());
    form->EscapeKeyPress();
    EXPECT_FALSE(form->replay_window());
    EXPECT_TRUE(form->menus.NewGameItm->isEnabled());
    EXPECT_TRUE(form->menus.MainMenu->isEnabled());
    EXPECT_EQ(game().race.game_mode, arcade_game);
    EXPECT_EQ(game().race.difficulty, easy);
    EXPECT_EQ(game().race.current_level, 9);
    EXPECT_EQ(controls().info.LevelLabel->text(), QStringLiteral("Level"));
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(file_bytes(program_dir() + files[i]), before[static_cast<std::size_t>(i)]) << files[i].toStdString();
}

TEST_F(Replays, a_replay_that_cannot_be_watched_is_refused_with_why_and_the_docks_stay)
{
    start();
    const QString damaged = program_dir() + "damaged.replay";
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BMRP not a replay at all");
    file.close();
    t_race_record other_courses;
    other_courses.start.course.shipped_sum = game().courses.sum() + 1;
    const QString foreign = program_dir() + "foreign.replay";
    ASSERT_TRUE(save_file(foreign, replay_bytes(other_courses)));

    for (const QString& path : {damaged, foreign, program_dir() + "missing.replay"}) {
        ui.messages.clear();
        form->watch_replay_file(path);
        EXPECT_FALSE(form->replay_window());
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("cannot be replayed: "))) << ui.messages[0].toStdString();
    }
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("cannot be read")));
    form->watch_replay_file(foreign);
    EXPECT_TRUE(ui.messages.last().contains(QStringLiteral("other courses"))) << ui.messages.last().toStdString();

    // The list shows the damaged file as damaged, and nothing is touched.
    t_replays_form list(program_dir(), std::nullopt, form.get());
    EXPECT_TRUE(list.paths().isEmpty()) << "only the replays folders are listed";
    QDir().mkpath(program_dir() + "replays");
    ASSERT_TRUE(QFile::copy(damaged, program_dir() + "replays/20260101-120000-000.replay"));
    ASSERT_TRUE(QFile::copy(foreign, program_dir() + "replays/20260101-130000-000.replay"));
    list.fill();
    ASSERT_EQ(list.paths().size(), 2);
    EXPECT_TRUE(list.table()->item(1, 1)->text().startsWith(QStringLiteral("Damaged: ")));
    EXPECT_EQ(list.table()->item(0, 5)->text(), QStringLiteral("Unfinished"));
}
