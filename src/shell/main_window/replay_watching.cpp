/* replay_watching.cpp: a replay played in the main window: the replay's race stands in for the
   game's own while it plays, drawn as the game draws a race, and the docks come back after. */
#include "shell/main_window/main_form.h"

#include "model/geometry.h"
#include "model/levels.h"
#include "model/replay.h"
#include "platform/paint_box.h"
#include "platform/plain_file.h"
#include "platform/widget_style.h"
#include "records/ghosts.h"
#include "records/replay_file.h"
#include "shell/game/race_events_played.h"
#include "shell/windows/replay_window.h"
#include "shell/dialogs/replays_form.h"
#include "shell/files/replays_kept.h"
#include "shell/main_window/leaderboards.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"
#include "view/rivals_view.h"
#include "view/sailing_aids.h"
#include "view/water.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>

void TMainForm::ReplaysItmClick()
{
    t_game& g = *game_;
    if (session_->racing() || g.play.demo || replay_window_)
        return;
    t_replays_form form(g.program_dir, session_->last_demo(), this);
    form.keep = [this](const t_race_record& record) { keep_replay_as(record); };
    if (form.exec() != QDialog::Accepted || !form.chosen())
        return;
    if (form.chosen_to_race())
        race_against(*form.chosen());
    else
        watch_replay(*form.chosen(), QStringLiteral("This replay"));
}

namespace {
// The replay in the file, or why there is none, in a few words.
t_replay_read read_replay_file(const QString& path)
{
    QFile file(path);
    if (const QString why = open_plain_file(file); !why.isEmpty())
        return {std::nullopt, why};
    if (file.size() > largest_replay_file)
        return {std::nullopt, QStringLiteral("it is far larger than any replay")};
    return read_replay_bytes(file.readAll());
}
} // namespace

void TMainForm::watch_replay_file(const QString& path)
{
    t_replay_read read = read_replay_file(path);
    if (!read.record) {
        game_->services.ui.message_box(QStringLiteral("%1 cannot be replayed: %2.").arg(QDir::toNativeSeparators(path), read.fault));
        return;
    }
    watch_replay(std::move(*read.record), QDir::toNativeSeparators(path));
}

void TMainForm::race_against_file(const QString& path)
{
    t_replay_read read = read_replay_file(path);
    if (!read.record) {
        game_->instr_panel->set_message(QStringLiteral("%1 cannot be raced: %2.").arg(QDir::toNativeSeparators(path), read.fault), 1);
        return;
    }
    race_against(*read.record);
}

void TMainForm::OnlineItmClick()
{
    leaderboards_->choose(this);
}

void TMainForm::LeaderboardsItmClick(QWidget* parent)
{
    leaderboards_->show_board(parent ? parent : this, [this](const t_race_record& record) { race_against(record); });
}

void TMainForm::race_against(const t_race_record& record)
{
    if (const QString why = session_->race_against(record); !why.isEmpty())
        game_->instr_panel->set_message(why, 1);
}

void TMainForm::watch_replay(t_race_record record, const QString& name)
{
    t_game& g = *game_;
    if (session_->racing() || g.play.demo || replay_window_)
        return; // only from the docks
    if (const std::string fault = replay_fault(record, g.courses); !fault.empty()) {
        g.services.ui.message_box(QStringLiteral("%1 cannot be replayed: %2.").arg(name, QString::fromStdString(fault)));
        return;
    }
    before_replay_ = g.race;
    // Nothing of the game's own while the replay has the water, its shortcut included.
    menus.MainMenu->setEnabled(false);
    menus.NewGameItm->setEnabled(false);
    g.info_panel->show_course_as(0);
    replay_window_ = new t_replay_window(std::move(record), g.courses, this);
    replay_window_->setAttribute(Qt::WA_DeleteOnClose);
    replay_window_->on_step = [this](const t_race& race, const t_fleet& fleet, const t_race_events& events, bool sounds) {
        show_replay_step(race, fleet, events, sounds);
    };
    replay_window_->on_jump = [this](const t_race& race, const t_fleet& fleet, const std::vector<QPoint>& track) {
        show_replay_at(race, fleet, track);
    };
    replay_window_->on_closed = [this] { end_watching(); };
    replay_window_->keep = [this](const t_race_record& kept) { return keep_replay_as(kept); };
    replay_window_->best_run = [this](const t_race& course, const t_race_record& watched) -> std::optional<t_compared_track> {
        // The best run of a shipped course in the Racing Simulation, unless the replay is that run.
        const t_race_start& start = watched.start;
        if (start.game_mode != racing_simulation || !start.course.own_record.empty() || start.level < first_level
            || start.level > last_level)
            return std::nullopt;
        const t_ghost_track& run = game_->records.ghosts[index_of(start.difficulty)][static_cast<std::size_t>(start.level - 1)];
        if (run.time == watched.summary.clock_seconds && watched.summary.end == t_race_end_kind::finished)
            return std::nullopt;
        return best_run_track(&run, course);
    };
    replay_window_->open();
}

void TMainForm::show_replay_step(const t_race& race, const t_fleet& fleet, const t_race_events& events, bool sounds)
{
    t_game& g = *game_;
    g.race = race;
    g.rivals_view->set_fleet(fleet);
    // As the game plays a step's events, but a replay keeps nothing: no level reached, no score
    // or time entered, no dialog at its end; and at 4x and 16x its sounds would only clatter.
    play_race_events(g, events, {.own_race = false, .sounds = sounds});
    g.instr_panel->age_messages();
    show_helm_and_panels();
}

void TMainForm::show_replay_at(const t_race& race, const t_fleet& fleet, const std::vector<QPoint>& track)
{
    t_game& g = *game_;
    g.race = race;
    g.rivals_view->set_fleet(fleet);
    show_mode();
    show_difficulty();
    g.instr_panel->enable_controls(false, race.difficulty);
    g.instr_panel->wipe_messages();
    g.controls.WaterPaintBox->repaint_now(); // buoys, hazards and any out-of-race mark, as they stand
    t_canvas& water = g.controls.WaterPaintBox->canvas();
    // The track as the marker left it on the way here, the marker where it stands.
    for (std::size_t i = 1; i < track.size(); ++i)
        draw_marker(water, track[i - 1], track[i]);
    g.info_panel->invalidate_sock();
    g.info_panel->set_level();
    g.info_panel->set_score();
    g.controls.BoatsPaintBox->invalidate();
    g.controls.InstrPanelPaintBox->invalidate();
    show_helm_and_panels();
}

void TMainForm::show_helm_and_panels()
{
    // The boxes, the dials and the panels as g.race stands.
    t_game& g = *game_;
    // The sails' side is the diagram's, never the race's: a replay sets it as the game does.
    g.race.boat.set_side(g.race.wind_dir);
    const t_boat& boat = g.race.boat;
    t_controls& c = g.controls;
    // The helm as the boxes showed it; their change handlers store what the boat has already.
    show_text(c.TillerEdit, pad_int(boat.commanded_course, 3));
    show_text(c.BoomEdit, pad_int(boat.boom, 2));
    show_text(c.JibEdit, pad_int(boat.jib, 2));
    c.SpinnakerCheckBox->setChecked(boat.spinnaker);
    g.instr_panel->speed_changed(boat.speed);
    g.instr_panel->invalidate_diagram();
    g.instr_panel->redraw_diagram();
    g.instr_panel->redraw_speedo();
    g.info_panel->set_time();
    g.info_panel->redraw_sock();
    g.aids->update();
    g.rivals_view->update();
}

void TMainForm::end_watching()
{
    t_game& g = *game_;
    replay_window_ = nullptr; // it deletes itself as it closes
    if (before_replay_)
        g.race = *before_replay_;
    before_replay_.reset();
    g.rivals_view->set_fleet(g.fleet);
    menus.MainMenu->setEnabled(true);
    menus.NewGameItm->setEnabled(true);
    g.info_panel->show_course_as(race_course_number(g));
    show_mode();
    show_difficulty();
    g.instr_panel->wipe_messages();
    g.instr_panel->set_message(QStringLiteral("Back at the docks."), 1);
    g.info_panel->invalidate_sock();
    g.info_panel->set_level();
    g.info_panel->set_score();
    g.controls.BoatsPaintBox->invalidate();
    g.controls.WaterPaintBox->invalidate();
    show_helm_and_panels();
}

bool TMainForm::keep_replay_as(const t_race_record& record)
{
    t_game& g = *game_;
    QString name = replay_race_words(record.start);
    if (!g.services.ui.input_query(QStringLiteral("Keep Replay"), QStringLiteral("Keep this replay as:"), name))
        return false;
    if (replay_file_stem(name).isEmpty()) {
        g.services.ui.message_box(QStringLiteral("A replay needs a name of letters or digits."));
        return false;
    }
    if (keep_named_replay(g.program_dir, name, record).isEmpty()) {
        g.services.ui.message_box(QStringLiteral("Unable to keep the replay in %1")
                                      .arg(QDir::toNativeSeparators(g.program_dir + named_replays_folder_name)));
        return false;
    }
    return true;
}
