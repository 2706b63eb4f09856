/* widget_style.cpp: fonts and palette colours. */
#include "platform/widget_style.h"

#include <QKeyEvent>
#include <QWidget>

// The colour setters go through set_colour, which changes one role in a copy of the widget's
// palette and hands the copy back, so roles set by earlier calls stay as they were.
QFont pixel_font(const QString& family, int pixels, bool bold, bool italic)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour, QPalette::ColorGroup group)
{
    QPalette palette = widget->palette();
    palette.setColor(group, role, colour);
    widget->setPalette(palette);
}

void set_background(QWidget* widget, const QColor& colour)
{
    set_colour(widget, QPalette::Window, colour);
    // A plain child widget shows its parent through itself until this is on, whatever its Window
    // colour.
    widget->setAutoFillBackground(true);
}

void set_text_colour(QWidget* widget, const QColor& colour)
{
    set_colour(widget, QPalette::WindowText, colour);
    set_colour(widget, QPalette::Text, colour);
}

bool closed_by_escape(QWidget& window, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    window.close();
    return true;
}
