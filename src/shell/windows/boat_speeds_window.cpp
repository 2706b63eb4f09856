/* boat_speeds_window.cpp: a choice of winds above the polar diagram. */
#include "shell/windows/boat_speeds_window.h"

#include "platform/screen_fit.h"
#include "platform/widget_style.h"
#include "shell/windows/polar_plot.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the player pick a wind and shows that wind's polar curves in the plot below. Both show_for
// and a click on a radio button lead to choose_wind, which fetches the curves through curves_for
// and passes the plot a pointer to them. The curves stay in cache_, so returning to a wind needs
// no new calculation.
t_boat_speeds_window::t_boat_speeds_window(QWidget* parent)
    : QWidget(parent, Qt::Window), plot_(new t_polar_plot(this)), winds_(new QButtonGroup(this)),
      race_wind_button_(new QRadioButton(this))
{
    setWindowTitle(QStringLiteral("Marlo.exe - Boat Speeds"));
    // The diagram stands beside the game; closing the game ends the program, diagram and all.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Wind:"), this));
    choice->addWidget(race_wind_button_);
    winds_->addButton(race_wind_button_, 0);
    for (std::size_t i = 0; i < compared_winds.size(); ++i) {
        auto* button = new QRadioButton(QStringLiteral("%1 knots").arg(compared_winds[i]), this);
        // Ids are one above the index because 0 is the race's wind: 10 knots gets 1, 30 knots gets
        // 3.
        winds_->addButton(button, static_cast<int>(i) + 1);
        choice->addWidget(button);
    }
    choice->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(plot_, 1);
    // idClicked comes from the user's clicks only, so the setChecked in choose_wind does not call
    // it again.
    connect(winds_, &QButtonGroup::idClicked, this, &t_boat_speeds_window::choose_wind);
    resize(plot_->sizeHint() + QSize(20, 50));
}

const t_polar_curves& t_boat_speeds_window::curves_for(double wind)
{
    auto found = cache_.find(wind);
    // A std::map keeps its elements in place when others are added, so the pointer the plot was
    // given still holds after a new wind is cached.
    if (found == cache_.end())
        found = cache_.emplace(wind, polar_curves(wind)).first;
    return found->second;
}

void t_boat_speeds_window::choose_wind(int choice)
{
    if (choice < 0 || choice > static_cast<int>(compared_winds.size()))
        return;
    winds_->button(choice)->setChecked(true);
    // Choice 2, for example, takes compared_winds[1], 20 knots.
    plot_->set_curves(&curves_for(choice == 0 ? race_wind_ : compared_winds[static_cast<std::size_t>(choice - 1)]));
}

void t_boat_speeds_window::show_for(double race_wind)
{
    // Must be stored before choose_wind(0), which reads it. The label rounds to one decimal, but
    // the curves use the full value.
    race_wind_ = race_wind;
    race_wind_button_->setText(QStringLiteral("race, %1 knots").arg(QString::number(race_wind, 'f', 1)));
    choose_wind(0);
    fit_on_screen(*this);
    show();
    raise();
    activateWindow();
}

void t_boat_speeds_window::keyPressEvent(QKeyEvent* event)
{
    if (!closed_by_escape(*this, *event))
        QWidget::keyPressEvent(event);
}
