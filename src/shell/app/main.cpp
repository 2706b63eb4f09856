/* main.cpp: the game's entry: the application, its services and the main window. */
#include "shell/app/command_line.h"
#include "shell/game/courses.h"
#include "shell/game/daily_race.h"
#include "platform/clock.h"
#include "platform/game_folders.h"
#include "platform/ini_file.h"
#include "platform/lazy_sound_player.h"
#include "model/levels.h"
#include "model/random.h"
#include "platform/screen_fit.h"
#include "platform/x_screen.h"
#include "platform/zoom.h"
#include "records/player_courses.h"
#include "shell/app/qt_ui.h"
#include "shell/app/replay_check.h"
#include "shell/game/settings.h"
#include "shell/main_window/main_form.h"
#include "shell/main_window/zoom_menu.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <span>

namespace {

struct t_start {
    t_game_folders folders;
    t_desktop_room desktop;
};

// The folders and the room on the screen, known before the application object exists: the
// zoom must be set before it is created. On X the server is asked directly; elsewhere a first
// application object looks and is gone again.
t_start look_around(char* program_name)
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (const std::optional<t_x_screen> x = x_primary_screen(); x && !program.isEmpty())
        return {find_game_folders(QFileInfo(program).absolutePath() + QLatin1Char('/')),
                {x->screen.size(), x->work_area.size().shrunkBy(usual_window_frame())}};
    int qt_argc = 1;
    char* qt_argv[] = {program_name, nullptr};
    QGuiApplication app(qt_argc, qt_argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return {find_game_folders(QGuiApplication::applicationDirPath() + QLatin1Char('/')),
            screen ? t_desktop_room{screen->size(), screen->availableGeometry().size().shrunkBy(usual_window_frame())}
                   : t_desktop_room{}};
}

// Sails a replay again with no window and no display, and tells in one line how it went.
int verify_replay(const QString& path)
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString program_dir = QFileInfo(program).absolutePath() + QLatin1Char('/');
    const QString installed = installed_data_dir(program_dir);
    const t_replay_check check = check_replay(path, installed.isEmpty() ? program_dir : installed);
    std::fprintf(check.exit_code == 2 ? stderr : stdout, "%s\n", qPrintable(check.line));
    return check.exit_code;
}

} // namespace

int main(int argc, char* argv[])
{
    // Read first, so that --help and --version need no display.
    const t_command_line command = read_command_line(std::span(argv, static_cast<std::size_t>(argc)).subspan(1));
    switch (command.action) {
    case t_command_line::t_action::help:
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    case t_command_line::t_action::version:
        std::fputs(version_text().c_str(), stdout);
        return 0;
    case t_command_line::t_action::error:
        std::fprintf(stderr, "%s\n%s", command.error.c_str(), usage_text().c_str());
        return 2;
    case t_command_line::t_action::verify_replay:
        return verify_replay(QString::fromLocal8Bit(command.replay_file.c_str()));
    case t_command_line::t_action::play:
        break;
    }
    // Whole-number scaling of the desktop's factor keeps the pixel drawings crisp on high-density screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const t_start start = look_around(argv[0]);
    // A demo of a course there is not is refused before any window: the player's own courses
    // are counted in their file, which the player's folder now tells.
    if (command.demo_course > last_level) {
        const t_player_courses own = read_player_courses_file(start.folders.player_dir + player_courses_file_name);
        if (const std::string fault = demo_course_fault(command.demo_course, static_cast<int>(own.plans.size()));
            !fault.empty()) {
            std::fprintf(stderr, "%s\n%s", fault.c_str(), usage_text().c_str());
            return 2;
        }
    }
    const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    if (const std::string fault = daily_day_fault(command.daily, today); !fault.empty()) {
        std::fprintf(stderr, "%s\n%s", fault.c_str(), usage_text().c_str());
        return 2;
    }
    const t_ini_file settings(start.folders.player_dir + settings_file_name);
    set_application_zoom(zoom_in_effect(settings.read_integer("Params", "Zoom", automatic_zoom), start.desktop, screen_needed()));

    // Qt sees the program's name alone: the options were the game's.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication app(qt_argc, qt_argv);
    // The name, not a display name: Qt would add a display name to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Brenmarl"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const int demo = command.demo_course;
    t_system_clock clock;
    // Seeded from the clock, as every race reseeds it, so that the first race after a start
    // does not lay out the same flotsam and mines every time.
    t_random random(clock.time_of_day_ms());
    t_lazy_sound_player player(clock);
    t_qt_ui ui(start.folders.data_dir);
    t_services services{clock, random, player, ui};

    try {
        TMainForm form(services, start.folders.player_dir, start.folders.data_dir);
        ui.set_parent(&form);
        ui.show_leaderboard = [&form](QWidget* over) { form.LeaderboardsItmClick(over); };
        form.session().choose_fleet(command.rivals, command.skill);
        form.game().settings.online.server_for_run = QString::fromStdString(command.server);
        if (!command.record_file.empty()) // absolute now: the game may change its working folder
            form.session().keep_demo_replay(QFileInfo(QString::fromLocal8Bit(command.record_file.c_str())).absoluteFilePath());
        // Placed on the whole screen first, for desktops whose window manager does not maximise;
        // made smaller again, it comes back whole (TMainForm::changeEvent).
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.showMaximized();
        form.activateWindow();
        // Once the window is up, after the About dialog's OK, and once the desktop has had time
        // to fit it under its title bar: a race pins the water's size as it starts.
        constexpr int demo_delay_ms = 500;
        if (demo > 0)
            QTimer::singleShot(demo_delay_ms, &form, [&form, demo] { form.session().start_demo(demo); });
        if (command.daily) {
            const std::chrono::year_month_day d = *command.daily;
            const QDate day = d == t_command_line::today
                                  ? today_utc()
                                  : QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                                          static_cast<int>(static_cast<unsigned>(d.day())));
            const bool by_the_demo = command.demo_of_daily;
            QTimer::singleShot(demo_delay_ms, &form, [&form, day, by_the_demo] {
                if (by_the_demo)
                    form.session().start_daily_demo(day);
                else
                    form.session().race_daily(day);
            });
        }
        if (!command.watch_file.empty()) {
            const QString watched = QFileInfo(QString::fromLocal8Bit(command.watch_file.c_str())).absoluteFilePath();
            QTimer::singleShot(demo_delay_ms, &form, [&form, watched] { form.watch_replay_file(watched); });
        }
        if (!command.ghost_file.empty()) {
            const QString raced = QFileInfo(QString::fromLocal8Bit(command.ghost_file.c_str())).absoluteFilePath();
            QTimer::singleShot(demo_delay_ms, &form, [&form, raced] { form.race_against_file(raced); });
        }
        return app.exec();
    } catch (const t_game_ends& end) {
        return end.exit_code; // the player has been told why
    }
}
