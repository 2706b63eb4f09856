/* shape.h: a plain outlined shape on a panel: circle or rounded frame. */
#pragma once

#include <QColor>
#include <QWidget>

class t_shape : public QWidget {
    Q_OBJECT
public:
    enum class t_kind { circle, round_rect };

    t_shape(t_kind kind, const QColor& fill, const QColor& pen, int pen_width, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    t_kind kind_;
    QColor fill_;
    QColor pen_;
    int pen_width_;
};
