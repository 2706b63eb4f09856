/* widget_style.h: fonts by pixel size and palette colours, the way the game's forms set them. */
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QKeyEvent;
class QWidget;

QFont pixel_font(const QString& family, int pixels, bool bold = false, bool italic = false);
// The font of the game's small dialogs.
inline QFont dialog_font()
{
    return pixel_font(QStringLiteral("MS Sans Serif"), 11);
}
// One role of a widget's palette, in every state unless a group is named.
void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour,
                QPalette::ColorGroup group = QPalette::All);
// The widget's background filled with the colour.
void set_background(QWidget* widget, const QColor& colour);
// Text in labels and in boxes alike.
void set_text_colour(QWidget* widget, const QColor& colour);
// A label's or a box's text, set only when it differs: the same text again still costs a
// repaint. A missing widget (no window) is passed over.
template <class W> void show_text(W* widget, const QString& text)
{
    if (widget && widget->text() != text)
        widget->setText(text);
}

// Escape closes a window that stands beside the game's own, as on any desktop: true when the
// key was Escape and the window closed.
bool closed_by_escape(QWidget& window, const QKeyEvent& event);
