/* name_box_test.cpp: the name box takes one line as long as the lists show, typed or pasted. */
#include "shell/dialogs/name_box.h"

#include "support/fakes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Feeds a t_name_box through its line edit, by key events sent one for each character or by a real
// paste from the clipboard, and checks the text it keeps. Both ways go through the edit's own
// input handling, where setting the text directly would pass it by. The key code is 0, as the text
// of the event is what gets inserted.
void type(QLineEdit* edit, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
}

void paste(QLineEdit* edit, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    edit->paste();
}

// A line break becomes one space, and "\r\n" counts as one break. In the last row 28 characters
// leave room for 2, so of "b\nc" only "b " goes in at the cursor and the old tail stays whole.
TEST(NameBox, takes_thirty_characters_typed_or_pasted_and_shows_pasted_lines_as_the_one_line_kept)
{
    struct {
        const char* name;
        QString start;
        int cursor;
        std::function<void(QLineEdit*)> act;
        QString shown;
    } cases[] = {
        {"typed past the limit", {}, 0, [](QLineEdit* e) { type(e, QString(40, u'x')); }, QString(30, u'x')},
        {"pasted past the limit", {}, 0, [](QLineEdit* e) { paste(e, QString(40, u'y')); }, QString(30, u'y')},
        {"pasted lines", {}, 0, [](QLineEdit* e) { paste(e, QStringLiteral("Ann\r\nBob\nCy\r")); },
         QStringLiteral("Ann Bob Cy ")},
        {"lines pasted inside a name", QStringLiteral("AnnLee"), 3, [](QLineEdit* e) { paste(e, QStringLiteral("X\nY")); },
         QStringLiteral("AnnX YLee")},
        {"a long paste inside a name", QString(28, u'a'), 2, [](QLineEdit* e) { paste(e, QStringLiteral("b\nc")); },
         QStringLiteral("aab ") + QString(26, u'a')},
    };
    for (const auto& c : cases) {
        t_name_box box(nullptr, QStringLiteral("Caption"), QStringLiteral("Prompt"), c.start);
        box.edit()->setCursorPosition(c.cursor);
        c.act(box.edit());
        EXPECT_EQ(box.textValue(), c.shown) << c.name;
        // What is drawn must equal what is kept.
        EXPECT_EQ(box.edit()->displayText(), c.shown) << c.name;
    }
}

} // namespace
