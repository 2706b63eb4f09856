/* main.cpp: the game's entry: the application, its services and the main window. */
#include "course/course.h"
#include "platform/clock.h"
#include "platform/qt_sound_player.h"
#include "platform/random.h"
#include "shell/main_form.h"
#include "shell/qt_ui.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>

#include <cstdio>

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

} // namespace

int main(int argc, char* argv[])
{
    // Whole-number scaling keeps the pixel drawings crisp on high-density screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // The name, not a display name: Qt would add a display name to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Brenmarl"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const int demo = demo_course(QApplication::arguments());
    if (demo < 0) {
        std::fputs("Usage: brenmarl [--demo N]  (N: the course of a demo race, 1 to 70)\n", stderr);
        return 2;
    }
    const QString program_dir = QApplication::applicationDirPath() + QLatin1Char('/');
    t_system_clock clock;
    t_random random;
    t_qt_sound_player player(clock);
    t_qt_ui ui(program_dir);
    t_services services{clock, random, player, ui, [] { QCoreApplication::processEvents(); }};

    try {
        TMainForm form(services, program_dir);
        ui.set_parent(&form);
        // Placed on the whole screen first, for desktops whose window manager does not maximise.
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.showMaximized();
        form.activateWindow();
        if (demo > 0) // once the window is up, after the About dialog's OK
            QTimer::singleShot(0, &form, [&form, demo] { form.start_demo(demo); });
        return app.exec();
    } catch (const t_game_ends& end) {
        return end.exit_code; // the player has been told why
    }
}
