/* readout_box.cpp: the line edit's own panel, and its text placed as the line edit places it. */
#include "platform/readout_box.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace {
// The line edit's margins round its text, in pixels.
constexpr int horizontal_margin = 2;
// Used for top and bottom alignment only; centred text ignores it.
constexpr int vertical_margin = 1;
}

t_readout_box::t_readout_box(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void t_readout_box::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    update();
}

void t_readout_box::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

void t_readout_box::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    // A line width of 0 tells the style that the box has no frame.
    panel.lineWidth = 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(r);

    const QFontMetrics metrics = fontMetrics();
    const int text_height = std::max(metrics.boundingRect(text_).height(), metrics.height());
    // The added 1 rounds an odd gap up: 20 pixels of room and a text 15 high give an offset of 3.
    int top = r.y() + (r.height() - text_height + 1) / 2;
    if (alignment_ & Qt::AlignTop)
        top = r.y() + vertical_margin;
    else if (alignment_ & Qt::AlignBottom)
        top = r.y() + r.height() - text_height - vertical_margin;
    const QRect line(r.x() + horizontal_margin, top, r.width() - 2 * horizontal_margin, text_height);

    // A negative bearing means that glyphs reach past their own cell; -2 becomes 2 pixels of room
    // to keep.
    const int left_bearing = std::max(0, -metrics.minLeftBearing());
    const int right_bearing = std::max(0, -metrics.minRightBearing());
    const int used = static_cast<int>(std::lround(QFontMetricsF(font()).horizontalAdvance(text_))) + 1 + left_bearing + right_bearing;
    // How far the text moves left; a negative value moves it right. Text too wide for the line
    // keeps 0, so its start shows and the clip cuts its end.
    int scroll = 0;
    if (used <= line.width()) {
        if (alignment_ & Qt::AlignRight)
            scroll = used - line.width() + 1;
        else if (alignment_ & Qt::AlignHCenter)
            scroll = (used - line.width()) / 2;
        // Moves the text right, so that an overhanging first glyph is not cut.
        scroll -= left_bearing;
    }
    painter.setPen(palette().text().color());
    // drawText takes the baseline, hence the ascent added to the top.
    painter.drawText(QPoint(line.x() - scroll, line.y() + metrics.ascent()), text_);
}
