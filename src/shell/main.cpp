/* main.cpp: the game's entry: the application, its services and the main window. */
#include "shell/courses.h"
#include "platform/clock.h"
#include "platform/game_folders.h"
#include "platform/ini_file.h"
#include "platform/lazy_sound_player.h"
#include "model/random.h"
#include "platform/x_screen.h"
#include "platform/zoom.h"
#include "shell/main_form.h"
#include "shell/qt_ui.h"
#include "shell/settings.h"
#include "shell/zoom_menu.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

// The course of "--demo N", 0 without it, -1 when N is not a course number.
int demo_course(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QLatin1String("--demo"));
    if (at < 0)
        return 0;
    bool number = false;
    const int course = arguments.value(at + 1).toInt(&number);
    return number && course >= first_level && course <= last_level ? course : -1;
}

// "--rivals K" (0 to 5) and "--skill novice|club|expert": the fleet of this run's races.
// False when either is given a value it cannot take.
bool fleet_options(const QStringList& arguments, std::optional<std::int32_t>& count, std::optional<t_skill>& skill)
{
    if (const qsizetype at = arguments.indexOf(QLatin1String("--rivals")); at >= 0) {
        bool number = false;
        count = arguments.value(at + 1).toInt(&number);
        if (!number || *count < 0 || *count > most_rivals)
            return false;
    }
    if (const qsizetype at = arguments.indexOf(QLatin1String("--skill")); at >= 0) {
        skill = skill_named(arguments.value(at + 1));
        if (!skill)
            return false;
    }
    return true;
}

struct t_start {
    t_game_folders folders;
    QSize screen;
};

// The folders and the screen's size, known before the application object exists: the zoom
// must be set before it is created. On X the server is asked directly; elsewhere a first
// application object looks and is gone again.
t_start look_around(int argc, char* argv[])
{
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (const std::optional<QSize> screen = x_primary_screen_size(); screen && !program.isEmpty())
        return {find_game_folders(QFileInfo(program).absolutePath() + QLatin1Char('/')), *screen};
    std::vector<char*> args(argv, argv + argc + 1); // the game's own application sees every argument too
    QGuiApplication app(argc, args.data());
    return {find_game_folders(QGuiApplication::applicationDirPath() + QLatin1Char('/')),
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize()};
}

} // namespace

int main(int argc, char* argv[])
{
    // Whole-number scaling of the desktop's factor keeps the pixel drawings crisp on high-density screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    const t_start start = look_around(argc, argv);
    const t_ini_file settings(start.folders.player_dir + settings_file_name);
    set_application_zoom(zoom_in_effect(settings.read_integer("Params", "Zoom", automatic_zoom), start.screen, screen_needed()));

    QApplication app(argc, argv);
    // The name, not a display name: Qt would add a display name to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Brenmarl"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const int demo = demo_course(QApplication::arguments());
    std::optional<std::int32_t> rivals;
    std::optional<t_skill> skill;
    if (demo < 0 || !fleet_options(QApplication::arguments(), rivals, skill)) {
        std::fputs("Usage: brenmarl [--demo N] [--rivals K] [--skill novice|club|expert]\n"
                   "  N: the course of a demo race, 1 to 70; K: rival boats in the Racing Simulation, 0 to 5\n",
                   stderr);
        return 2;
    }
    t_system_clock clock;
    // Seeded from the clock, as every race reseeds it, so that the first race after a start
    // does not lay out the same flotsam and mines every time.
    t_random random(clock.time_of_day_ms());
    t_lazy_sound_player player(clock);
    t_qt_ui ui(start.folders.data_dir);
    t_services services{clock, random, player, ui, [] { QCoreApplication::processEvents(); }};

    try {
        TMainForm form(services, start.folders.player_dir, start.folders.data_dir);
        ui.set_parent(&form);
        form.choose_fleet(rivals, skill);
        // Placed on the whole screen first, for desktops whose window manager does not maximise;
        // made smaller again, it comes back whole (TMainForm::changeEvent).
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.showMaximized();
        form.activateWindow();
        // Once the window is up, after the About dialog's OK, and once the desktop has had time
        // to fit it under its title bar: a race pins the water's size as it starts.
        constexpr int demo_delay_ms = 500;
        if (demo > 0)
            QTimer::singleShot(demo_delay_ms, &form, [&form, demo] { form.start_demo(demo); });
        return app.exec();
    } catch (const t_game_ends& end) {
        return end.exit_code; // the player has been told why
    }
}
