/* windows_fit_test.cpp: the game's own windows open wholly on the screen, frame and title included. */
#include "shell/windows/boat_speeds_window.h"
#include "shell/windows/course_editor.h"
#include "platform/shape.h"
#include "shell/app/qt_ui.h"
#include "shell/main_window/zoom_menu.h"
#include "support/form_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// The window with a usual frame round it lies inside the screen's available area.
::testing::AssertionResult on_screen(const QWidget& window)
{
    const QRect area = window.screen()->availableGeometry();
    const QRect framed = window.geometry().marginsAdded(QMargins(4, 32, 4, 4));
    if (area.contains(framed))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << window.windowTitle().toStdString() << " at " << framed.x() << ","
                                         << framed.y() << " " << framed.width() << "x" << framed.height()
                                         << " outside " << area.width() << "x" << area.height();
}

class WindowsFit : public form_fixture {};

TEST_F(WindowsFit, help_and_boat_speeds_open_inside_the_screen_however_large_they_would_be)
{
    start_game();
    const QSize too_large = form->screen()->availableGeometry().size() + QSize(300, 300);
    // Opened, made larger than the screen and put half off it, closed, and opened again.
    form->BoatSpeedsItmClick();
    ASSERT_NE(form->boat_speeds, nullptr);
    form->boat_speeds->setGeometry(QRect(QPoint(-200, -100), too_large));
    form->boat_speeds->hide();
    form->BoatSpeedsItmClick();
    EXPECT_TRUE(on_screen(*form->boat_speeds));

    t_qt_ui real_ui(QStringLiteral(BRENMARL_BIN_DIR));
    const QString file = QStringLiteral(BRENMARL_BIN_DIR) + "Marlo.hlp";
    real_ui.show_help(file, QStringLiteral("main"));
    QWidget* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Brenmarl Help") && w->isVisible())
            help = w;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(on_screen(*help));
    help->setGeometry(QRect(QPoint(-200, -100), too_large));
    help->hide();
    real_ui.show_help(file, QStringLiteral("keyboard"));
    EXPECT_TRUE(on_screen(*help));

    // Escape closes either.
    for (QWidget* window : {help, static_cast<QWidget*>(form->boat_speeds)}) {
        window->activateWindow(); // the key is the main window's shortcut while that is active
        QCoreApplication::processEvents();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &escape);
        EXPECT_FALSE(window->isVisible()) << window->windowTitle().toStdString();
    }
}

TEST_F(WindowsFit, the_course_editor_opens_inside_a_low_screen_its_gate_controls_scrolling_there)
{
    start_game();
    form->CourseEditorItmClick();
    ASSERT_NE(form->course_editor, nullptr);
    EXPECT_TRUE(on_screen(*form->course_editor));
    // At a zoom of 2 the window has half the screen in its own pixels, frame and title included.
    const int half_screen = form->screen()->availableGeometry().height() / 2;
    EXPECT_LE(form->course_editor->minimumSizeHint().height() + 36, half_screen);
    // Made as small as it goes, Try It and Save are still wholly in sight, not scrolled away.
    t_course_editor& editor = *form->course_editor;
    editor.resize(editor.minimumSizeHint());
    QCoreApplication::processEvents();
    for (const QString& caption : {QStringLiteral("&Try It"), QStringLiteral("&Save")}) {
        const QPushButton* button = nullptr;
        for (const QPushButton* b : editor.findChildren<QPushButton*>())
            if (b->text() == caption)
                button = b;
        ASSERT_NE(button, nullptr) << caption.toStdString();
        const QRect seen = button->visibleRegion().boundingRect();
        EXPECT_EQ(seen.size(), button->size()) << caption.toStdString() << " is cut";
    }
}

TEST_F(WindowsFit, the_main_window_keeps_the_size_at_which_its_layout_is_whole)
{
    start_game();
    form->resize(300, 200);
    QCoreApplication::processEvents();
    const t_controls& c = controls();
    // The information rows stay clear of the wind panel, the messages clear of the controls.
    EXPECT_LE(c.info.TimeLabel->geometry().bottom(), form->WindPanel->geometry().top());
    EXPECT_GE(c.MessagePanel->width(), c.MessageLabel->width());
    EXPECT_GE(c.MessagePanel->geometry().left(), c.ControlsShape->geometry().right());
    // What the zoom is chosen by holds the whole window inside its frame, menu bar and all.
    EXPECT_LE(form->minimumSizeHint().height(), screen_needed().height());
    EXPECT_LE(form->minimumSizeHint().width(), screen_needed().width());
}

} // namespace
