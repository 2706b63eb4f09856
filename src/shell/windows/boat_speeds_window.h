/* boat_speeds_window.h: the boat's polar diagram in a window beside the game, for the race's
   wind and three others to compare. */
#pragma once

#include "model/polar.h"

#include <QWidget>
#include <array>
#include <map>

class QKeyEvent;
class QButtonGroup;
class QRadioButton;
class t_polar_plot;

class t_boat_speeds_window : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<double, 3> compared_winds = {10, 20, 30};

    explicit t_boat_speeds_window(QWidget* parent = nullptr);

    // Shows the window with the race's wind chosen.
    void show_for(double race_wind);
    // Chooses a wind: 0 the race's, 1 to 3 the winds compared.
    void choose_wind(int choice);

    t_polar_plot* plot() const { return plot_; }
    // The curves of a wind, worked out the first time it is asked for.
    const t_polar_curves& curves_for(double wind);

protected:
    // Escape closes it, as it closes the help.
    void keyPressEvent(QKeyEvent* event) override;

private:
    t_polar_plot* plot_;
    QButtonGroup* winds_;
    QRadioButton* race_wind_button_;
    double race_wind_ = 0;
    std::map<double, t_polar_curves> cache_;
};
