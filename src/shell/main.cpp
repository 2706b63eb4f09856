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

int main(int argc, char* argv[])
{
    // Whole-number scaling keeps the pixel drawings crisp on high-density screens.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    // The name, not a display name: Qt would add a display name to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Brenmarl"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));

    const QString program_dir = QApplication::applicationDirPath() + QLatin1Char('/');
    t_system_clock clock;
    // Seeded from the clock, as every race reseeds it, so that the first race after a start
    // does not lay out the same flotsam and mines every time.
    t_random random(clock.time_of_day_ms());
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
        return app.exec();
    } catch (const t_game_ends& end) {
        return end.exit_code; // the player has been told why
    }
}
