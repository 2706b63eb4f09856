/* readout_box_test.cpp: the readout box shows its text pixel for pixel as the frameless
   read-only line edit it stands in for. */
#include "platform/readout_box.h"
#include "platform/widget_style.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A line edit and a readout box get the same place, size, font, alignment and text, and their
// rendered images must be equal. The real line edit is the reference, so the test needs no stored
// pictures and follows whatever fonts and style the machine has.
TEST(ReadoutBox, looks_exactly_as_a_frameless_read_only_line_edit_of_the_same_text)
{
    struct {
        QSize size;
        Qt::Alignment alignment;
        bool bold;
    } boxes[] = {
        {{52, 17}, Qt::AlignCenter, true}, // the speed box
        {{80, 22}, Qt::AlignLeft | Qt::AlignVCenter, false},
        {{60, 20}, Qt::AlignRight | Qt::AlignVCenter, true},
    };
    // The empty text compares the background alone.
    const QString texts[] = {"00.00", "08.17", "13.52", "99.99", "1", "", "-0:48"};
    for (const auto& b : boxes) {
        QWidget window;
        QLineEdit edit(&window);
        t_readout_box box(&window);
        // The common base class lets one loop set up both widgets, so their geometry and font
        // cannot drift apart.
        for (QWidget* w : {static_cast<QWidget*>(&edit), static_cast<QWidget*>(&box)}) {
            w->setGeometry(QRect(QPoint(0, 0), b.size));
            w->setFont(pixel_font(QStringLiteral("Courier New"), 12, b.bold));
        }
        edit.setReadOnly(true);
        edit.setFrame(false);
        edit.setFocusPolicy(Qt::NoFocus);
        edit.setAlignment(b.alignment);
        box.setAlignment(b.alignment);
        for (const QString& text : texts) {
            edit.setText(text);
            box.setText(text);
            // grab() renders a widget without its window being shown.
            EXPECT_EQ(edit.grab().toImage(), box.grab().toImage()) << text.toStdString() << " in " << b.size.width();
        }
        // The disabled look is compared with the last text, "-0:48", still in both.
        edit.setEnabled(false);
        box.setEnabled(false);
        EXPECT_EQ(edit.grab().toImage(), box.grab().toImage()) << "greyed";
    }
}

} // namespace
