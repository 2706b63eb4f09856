/* course_editor_test.cpp: a course built in the editor's window with the mouse and its
   buttons, tried, saved and read back from the player's course file. */
#include "platform/paint_box.h"
#include "records/player_courses.h"
#include "shell/windows/course_editor.h"
#include "shell/windows/editor_water.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds, saves and closes courses in a real editor window, working it through mouse and key
// events and its own buttons. Places are given in percent of the water, turned into widget
// coordinates by at(), and sent to the water widget; buttons are found by their labels. The
// results are read from the editor's history, its text box, and the course file in a temporary
// folder. SetUp makes a new editor on that file and finds its water widget, which the mouse
// helpers need.
class CourseEditor : public ::testing::Test {
protected:
    // Also called by hand in the damaged file's test, to open a second editor on a file that is
    // already there. It therefore sets both the editor and the water pointer again.
    void SetUp() override
    {
        editor = std::make_unique<t_course_editor>(dir.filePath(player_courses_file_name), QSize(1200, 700));
        editor->resize(1000, 640);
        editor->show();
        // Lets the waiting show and layout events run, so that the water has its size before a
        // place is worked out on it.
        QApplication::processEvents();
        water = editor->findChild<t_editor_water*>();
        ASSERT_NE(water, nullptr);
    }

    // The point of the water at a place in percent, in the water widget's own coordinates.
    QPointF at(t_buoy_place p) const
    {
        // Percent go up from the bottom while pixels go down from the top. On water of 1000 by
        // 500, {40, 15} lies at x 400 and y 500 - 75 = 425, and the box's own position is added to
        // that.
        const QSize w = water->water();
        return QPointF(water->box().pos()) + QPointF(p.x_pct * 0.01 * w.width(), w.height() - p.y_pct * 0.01 * w.height());
    }
    // The last argument is the buttons held after the event: the left one for a press or a drag,
    // none for a release. The event is delivered before the call returns.
    void mouse(QEvent::Type type, QPointF where, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, where, water->mapToGlobal(where), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(water, &event);
    }
    void click(t_buoy_place p)
    {
        mouse(QEvent::MouseButtonPress, at(p), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at(p), Qt::NoButton);
    }
    // The ampersand that marks a shortcut letter is taken out before comparing, so "&Undo" is
    // found as "Undo". When no button matches, FAIL leaves this helper, and the test itself runs
    // on with a failure recorded.
    void press(const QString& text)
    {
        for (QPushButton* b : editor->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == text) {
                b->click();
                return;
            }
        FAIL() << "no button " << text.toStdString();
    }
    QString said() const { return editor->findChild<QPlainTextEdit*>()->toPlainText(); }

    // Declared before the editor, so it is destroyed after it: the folder is still there while the
    // editor closes down.
    QTemporaryDir dir;
    std::unique_ptr<t_course_editor> editor;
    t_editor_water* water = nullptr;
};

TEST_F(CourseEditor, a_three_mark_course_built_with_clicks_is_tried_saved_and_read_back)
{
    // Five places make the three marks with a start and a finish. Each click puts down a buoy, and
    // Add Gate then makes a gate at it, so gate i stands at buoy i.
    const t_buoy_place places[] = {{40, 15}, {45, 35}, {55, 55}, {45, 75}, {50, 88}};
    for (const t_buoy_place& p : places) {
        click(p);
        press(QStringLiteral("Add Gate"));
    }
    // Bound by reference, which is why the drag below is measured against a copy made before it.
    const t_course_draft& draft = editor->history().draft();
    ASSERT_EQ(draft.buoys.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(draft.buoys[i], places[i]) << i;
        EXPECT_EQ(draft.gates[i].buoy, static_cast<int>(i)) << i;
    }

    // A drag is one change: undone at once, redone at once.
    const t_course_draft before_drag = draft;
    mouse(QEvent::MouseButtonPress, at(places[2]), Qt::LeftButton);
    // Two moves, so that a history with one entry for each move would show: Undo would then bring
    // back {57, 56} and not the draft from before the drag.
    mouse(QEvent::MouseMove, at({57, 56}), Qt::LeftButton);
    mouse(QEvent::MouseMove, at({58, 57}), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at({58, 57}), Qt::NoButton);
    EXPECT_EQ(editor->history().draft().buoys[2], (t_buoy_place{58, 57}));
    press(QStringLiteral("Undo"));
    EXPECT_EQ(editor->history().draft(), before_drag);
    press(QStringLiteral("Redo"));
    EXPECT_EQ(editor->history().draft().buoys[2], (t_buoy_place{58, 57}));

    // The trial runs at once, and its verdict is in the text box. 1200x700 is the size handed to
    // the editor in SetUp.
    press(QStringLiteral("Try It"));
    EXPECT_TRUE(said().startsWith(QStringLiteral("The autopilot finishes this course"))) << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("1200x700"))) << "the game's own water is sailed too";

    press(QStringLiteral("Save"));
    EXPECT_FALSE(editor->history().unsaved()) << said().toStdString();
    QFile file(dir.filePath(player_courses_file_name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read with the reader itself and not through the editor, so the check covers what
    // was really written.
    const t_player_courses read = read_player_courses(file.readAll());
    EXPECT_EQ(read.fault, "");
    ASSERT_EQ(read.plans.size(), 1u);
    EXPECT_EQ(read.plans[0], plan_of(editor->history().draft()));
}

TEST_F(CourseEditor, a_damaged_course_file_is_told_and_its_sound_courses_kept)
{
    // The editor made by SetUp goes first, as the next one has to start with the damaged file in
    // place.
    editor.reset();
    QFile file(dir.filePath(player_courses_file_name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One whole course comes first and a broken one after it, so the damage must not cost the
    // course before it.
    file.write(player_courses_bytes({{"kept", {{40, 20, 1, false}, {36, 72, 1, false}}, {0, 1}}}) + "Broken\n2\n1 2 3\n");
    // Closing flushes the bytes to the disk, which has to happen before the new editor reads them.
    file.close();
    SetUp();
    ASSERT_EQ(editor->courses().size(), 1u);
    EXPECT_EQ(editor->courses()[0].title, "kept");
    EXPECT_TRUE(said().contains(QStringLiteral("damaged"))) << said().toStdString();
}

// Answers the question the editor is about to ask with the button, and counts the questions.
void answer_next_question(QMessageBox::StandardButton button, int& asked)
{
    // The timer fires once an event loop runs, which is the question's own loop while it waits. So
    // this must be called before the close that asks, and the counter must live until the answer
    // is given.
    QTimer::singleShot(0, [button, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ++asked;
        box->button(button)->click();
    });
}

TEST_F(CourseEditor, closing_with_unsaved_work_asks_first_and_cancel_keeps_it_open)
{
    click({40, 15});
    press(QStringLiteral("Add Gate"));
    click({50, 80});
    press(QStringLiteral("Add Gate"));
    ASSERT_TRUE(editor->history().unsaved());
    int asked = 0;
    // Escape is the window's close as much as its title bar's button.
    auto close_by = [&](bool escape) {
        if (!escape) {
            editor->close();
            return;
        }
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&*editor, &key);
    };
    // The order matters: Cancel leaves the work unsaved, so the second row is asked again, while
    // after Save there would be no question left.
    struct {
        QMessageBox::StandardButton answer;
        bool escape;
        bool closed;
        bool saved;
    } cases[] = {
        {QMessageBox::Cancel, true, false, false},
        {QMessageBox::Save, false, true, true},
    };
    for (const auto& c : cases) {
        editor->show();
        answer_next_question(c.answer, asked);
        close_by(c.escape);
        EXPECT_EQ(editor->isVisible(), !c.closed) << c.answer;
        EXPECT_EQ(QFile::exists(dir.filePath(player_courses_file_name)), c.saved) << c.answer;
    }
    EXPECT_EQ(asked, 2);
    // Saved, nothing is asked.
    editor->show();
    // No answer is queued for this close, so the count has to stay at 2.
    close_by(true);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(asked, 2);
}

} // namespace
