/* info_panel.cpp: the labels, the wind sock and the boat icons of the information panel. */
#include "view/info_panel.h"

#include "model/geometry.h"
#include "model/race.h"
#include "platform/colours.h"
#include "platform/paint_box.h"
#include "platform/widget_style.h"
#include "view/controls.h"

#include <QLabel>
#include <cmath>
#include <cstdlib>

namespace {
// Shows the race's state in the panel: text in labels, the wind sock and the boat icons on
// canvases. Each setter reads the race afresh and holds nothing back, so it is called when its
// value changes. The sock is the exception: invalidate_sock() marks it stale, and redraw_sock()
// then places its three shapes, wipes the old ones from their stored points and draws the new.
struct t_sock_point {
    double x, y; // across the sock, and along it away from the pole
};
// A polyline does not close itself, so the first point, at the pole, is repeated at the end.
constexpr std::array<t_sock_point, 4> sock_cone = {{{0, 0}, {1, 3}, {-1, 3}, {0, 0}}};
constexpr std::array<t_sock_point, 5> sock_body = {{{2, 3}, {1, 14}, {-1, 14}, {-2, 3}, {2, 3}}};
// One stroke: along the shaft to the tip, out to one barb, back to the tip and out to the other.
constexpr std::array<t_sock_point, 5> sock_arrow = {{{0, 5}, {0, 12}, {1, 9}, {0, 12}, {-1, 9}}};
// Pixels to a unit: fully stretched, the sock's end at 14 lies 126 pixels from the pole.
constexpr double sock_unit = 9;
constexpr int pole_inset = 20;
constexpr int pole_radius = 5;

// Only the length stretches with the wind; the sock then swings round the pole.
template <std::size_t n>
std::array<QPoint, n> place_sock(const std::array<t_sock_point, n>& shape, double stretch, double turn, QPoint pole)
{
    std::array<QPoint, n> points{};
    for (std::size_t i = 0; i < n; ++i) {
        double x = shape[i].x * sock_unit;
        // Stretched before the turn, while y still runs along the sock; afterwards it would
        // distort the shape.
        double y = shape[i].y * sock_unit * stretch;
        rotate_point(x, y, 0, 0, turn);
        // Whole pixels, so that redraw_sock() can compare the points exactly with those drawn
        // last.
        points[i] = {round_half_even(x + pole.x()), round_half_even(y + pole.y())};
    }
    return points;
}
}

QString clock_text(std::int32_t seconds)
{
    // Widened first, as the lowest 32-bit value has no positive counterpart. The sign is written
    // apart because whole minutes would lose it: -30 gives "-0:30".
    const std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(seconds));
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void t_info_panel::init()
{
    set_level();
    set_mode();
    set_difficulty();
    set_wind();
    set_score();
    set_time();
}

void t_info_panel::set_level()
{
    show_text(controls_.info.LevelValLabel,
              shown_course_.isEmpty() ? pad_int(race_.current_level, 6) : shown_course_.rightJustified(6));
}

void t_info_panel::set_mode()
{
    show_text(controls_.info.ModeValLabel,
         race_.game_mode == arcade_game ? QStringLiteral("Arcade Game") : QStringLiteral("Racing Sim."));
    // Only the arcade game draws boat icons, so a change of mode makes the box's picture stale.
    if (controls_.BoatsPaintBox)
        controls_.BoatsPaintBox->invalidate();
}

void t_info_panel::set_difficulty()
{
    const t_controls& c = controls_;
    // This one label answers for all three: the gusts and shifts labels must exist whenever it
    // does.
    if (!c.info.DifficultyValLabel)
        return;
    // Both are hidden first, so each case only shows its own and nothing stays from a harder
    // setting.
    c.info.GustsLabel->hide();
    c.info.ShiftsLabel->hide();
    switch (race_.difficulty) {
    case easy:
        c.info.DifficultyValLabel->setText(pad_str(QStringLiteral("Easy"), 6));
        break;
    case medium:
        c.info.DifficultyValLabel->setText(pad_str(QStringLiteral("Medium"), 6));
        c.info.ShiftsLabel->show();
        break;
    default:
        c.info.DifficultyValLabel->setText(pad_str(QStringLiteral("Hard"), 6));
        c.info.GustsLabel->show();
        c.info.ShiftsLabel->show();
        break;
    }
}

void t_info_panel::set_wind()
{
    show_text(controls_.info.WindSpeedValLabel, pad_float(5, 1, race_.wind_speed));
    show_text(controls_.info.WindDirValLabel, pad_int(race_.wind_dir, 5));
}

void t_info_panel::set_score()
{
    show_text(controls_.info.ScoreValLabel, pad_int(race_.score, 7));
}

void t_info_panel::set_time()
{
    show_text(controls_.info.TimeValLabel, clock_text(race_.clock_seconds));
}

void t_info_panel::redraw_sock()
{
    if (sock_valid_)
        return;
    // Set even when there is no box to draw on, so the labels are not written again until the next
    // invalidate_sock().
    sock_valid_ = true;
    set_wind();
    t_paint_box* box = controls_.SockPaintBox;
    if (!box)
        return;
    // Runs from 0 in a calm to 1 at 30 + gust_max. Half that speed already gives the sine of 45
    // degrees, 0.71, so the sock fills quickly in light wind.
    const double stretch = std::sin(race_.wind_speed / (30 + gust_max) * 90 * deg_to_rad);
    const QPoint pole(box->width() - pole_inset, pole_inset);
    const double turn = race_.wind_dir * deg_to_rad;
    const auto new_cone = place_sock(sock_cone, stretch, turn, pole);
    const auto new_body = place_sock(sock_body, stretch, turn, pole);
    const auto new_arrow = place_sock(sock_arrow, stretch, turn, pole);

    // Equal points alone are not enough to skip the drawing: the box may have been wiped since the
    // sock was last put on it.
    if (box->still_standing(sock_wipes_, new_cone == cone && new_body == body && new_arrow == arrow))
        return;
    t_canvas& canvas = box->canvas();
    const auto pole_top = [&] {
        canvas.ellipse(pole.x() - pole_radius, pole.y() - pole_radius, pole.x() + pole_radius, pole.y() + pole_radius);
    };
    // The old sock is painted over in teal with the same shapes and pen width, so the same pixels
    // are covered. This has to come before the new one, which may overlap it.
    canvas.pen = {colour::teal, 1};
    canvas.brush = colour::teal;
    pole_top();
    canvas.polyline(cone);
    canvas.polygon(body);
    canvas.polyline(arrow);

    canvas.pen.colour = colour::black;
    canvas.brush = colour::blue;
    pole_top();
    canvas.polyline(new_cone);
    canvas.brush = colour::yellow;
    canvas.polygon(new_body);
    // The arrow lies within the body and must follow it, or the yellow fill would cover it.
    canvas.pen.colour = colour::blue;
    canvas.polyline(new_arrow);

    // Kept for the next wipe; without them the sock just drawn would stay on the box.
    cone = new_cone;
    body = new_body;
    arrow = new_arrow;
}

// Only adds icons and wipes none, so a smaller boats_left shows only on a cleared box.
void t_info_panel::set_boats()
{
    if (race_.game_mode != arcade_game || !controls_.BoatsPaintBox)
        return;
    t_canvas& canvas = controls_.BoatsPaintBox->canvas();
    canvas.pen.width = 1;
    for (int i = 0; i < race_.boats_left; ++i) {
        // Icons stand 29 pixels apart, the third at x 60, and each reaches to x + 27, which leaves
        // a gap before the next.
        const int x = i * 29 + 2;
        const int y = 2;
        canvas.pen.colour = colour::white;
        canvas.brush = colour::white;
        const QPoint mainsail[] = {{x + 2, y + 25}, {x + 15, y + 5}, {x + 15, y + 25}};
        canvas.polygon(mainsail);
        const QPoint jib[] = {{x + 17, y + 8}, {x + 25, y + 25}, {x + 17, y + 25}};
        canvas.polygon(jib);
        canvas.pen.colour = colour::yellow;
        canvas.move_to(x + 2, y + 27);
        canvas.line_to(x + 27, y + 27);
        canvas.pen.colour = colour::maroon;
        canvas.brush = colour::maroon;
        const QPoint hull[] = {{x + 3, y + 28}, {x + 23, y + 28}, {x + 19, y + 30}, {x + 8, y + 30}};
        canvas.polygon(hull);
    }
}
