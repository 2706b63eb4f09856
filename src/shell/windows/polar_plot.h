/* polar_plot.h: one wind's boat speeds drawn as a polar diagram, with the trim on hover. */
#pragma once

#include "model/polar.h"

#include <QWidget>
#include <optional>

class t_polar_plot : public QWidget {
    Q_OBJECT
public:
    explicit t_polar_plot(QWidget* parent = nullptr);

    void set_curves(const t_polar_curves* curves);

    struct t_hover {
        int difficulty;
        t_polar_point point;
    };
    // The point of any curve nearest to a place on the widget, if one is near enough.
    std::optional<t_hover> point_near(QPoint at) const;
    // Where a point of a curve is drawn.
    QPointF place_of(std::int32_t angle, double speed) const;
    // What the hover panel says of a point.
    static QString hover_text(const t_hover& hover);

    QSize sizeHint() const override { return {640, 600}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double radius() const;
    QPointF origin() const;
    double full_scale() const; // knots at the outer ring

    const t_polar_curves* curves_ = nullptr;
    std::optional<t_hover> hover_;
};
