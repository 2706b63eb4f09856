/* help_and_about_test.cpp: the help window and the About dialog. */
#include "platform/help_window.h"
#include "shell/dialogs/about_form.h"
#include "shell/app/qt_ui.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// These tests open the help window, the About dialog and a game window as real Qt widgets and
// check what a player would meet. Help text comes from the game's own data folder, while the
// failing case uses an empty temporary folder. The closing test runs the application's event loop,
// so what it wants done during that loop is queued on timers before exec() is entered.
TEST(Help, the_shipped_help_opens_at_its_main_topic_and_explains_the_sailing)
{
    t_help_window help;
    ASSERT_TRUE(help.open(QStringLiteral(BRENMARL_BIN_DIR) + "Marlo.hlp", QStringLiteral("main")));
    const QString text = help.text();
    for (const char* topic : {"spinnaker", "tack", "cannon", "Arcade", "Racing Simulation", "boom", "jib"})
        EXPECT_TRUE(text.contains(QLatin1String(topic), Qt::CaseInsensitive)) << topic;
}

TEST(Help, a_missing_help_file_is_reported_not_shown)
{
    QTemporaryDir dir;
    t_help_window help;
    EXPECT_FALSE(help.open(dir.filePath(QStringLiteral("Marlo.hlp")), QStringLiteral("main")));
}

TEST(Help, closing_the_game_window_ends_the_program_while_the_help_is_open)
{
    t_qt_ui ui(QStringLiteral(BRENMARL_BIN_DIR));
    QWidget game_window;
    ui.set_parent(&game_window);
    game_window.show();
    ui.show_help(QStringLiteral(BRENMARL_BIN_DIR) + "Marlo.hlp", QStringLiteral("main"));
    QWidgetList open;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            open << window;
    // Counts visible top-level windows across the whole application, so a window left showing by
    // an earlier test would break this count too.
    ASSERT_EQ(open.size(), 2); // the game and its help, nothing else
    ASSERT_TRUE(open.contains(&game_window));

    // A zero timer fires once exec() is running; closing the window before that would leave the
    // loop to start with nothing left to end it.
    QTimer::singleShot(0, &game_window, [&] { game_window.close(); });
    // Should the program live on, the test ends it rather than hang.
    bool lived_on = false;
    QTimer::singleShot(5000, &game_window, [&] {
        lived_on = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(lived_on);
}

TEST(About, shows_title_version_and_picture_and_closes_with_ok)
{
    TAboutForm about(QStringLiteral(BRENMARL_BIN_DIR), nullptr);
    EXPECT_EQ(about.windowTitle(), "Marlo.exe - About");
    EXPECT_EQ(about.size(), QSize(419, 396));
    QStringList texts;
    QSize picture;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts << label->text();
        if (!label->pixmap().isNull())
            picture = label->pixmap().size();
    }
    EXPECT_TRUE(texts.contains("Brenmarl  V1.0"));
    EXPECT_TRUE(texts.contains("V1.0"));
    // The picture is 3 pixels wider and 2 taller than the 419 by 396 form.
    EXPECT_EQ(picture, QSize(422, 398));

    auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKBitBtn"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(8, 364, 75, 25));
    about.show();
    // click() runs the button's handlers before it returns, so the result can be read at once.
    ok->click();
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}
}
