/* info_panel.cpp: the labels and boat icons of the information panel; the sock comes with the wind. */
#include "sim/info_panel.h"

#include "platform/colours.h"
#include "platform/paint_box.h"
#include "shell/game.h"
#include "sim/geometry.h"

#include <QLabel>
#include <cstdlib>

// Writes the game's state into the information panel as padded text and draws the icons of the
// boats left. init calls the label setters once, and each can be called again alone when its value
// changes. The wind labels are also rewritten by redraw_sock, which does nothing while sock_valid_
// is set. The clock text is built from whole seconds with the sign kept apart.
QString clock_text(std::int32_t seconds)
{
    // Widened before the sign is dropped, since the lowest 32-bit value has no positive twin. The
    // minus is added separately because 5 / 60 is 0: -5 shows as "-0:05" and -75 as "-1:15".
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
    game_.controls.LevelValLabel->setText(pad_int(game_.current_level, 6));
}

void t_info_panel::set_mode()
{
    game_.controls.ModeValLabel->setText(game_.game_mode == arcade_game ? QStringLiteral("Arcade Game")
                                                                        : QStringLiteral("Racing Sim."));
    // The boat icons belong to the Arcade Game alone, so a change of mode needs them repainted.
    game_.controls.BoatsPaintBox->invalidate();
}

void t_info_panel::set_difficulty()
{
    const t_controls& c = game_.controls;
    // Both are hidden first, so going from Hard to Easy leaves neither showing; the cases below
    // show only what they need.
    c.GustsLabel->hide();
    c.ShiftsLabel->hide();
    switch (game_.difficulty) {
    case easy:
        c.DifficultyValLabel->setText(pad_str(QStringLiteral("Easy"), 6));
        break;
    case medium:
        c.DifficultyValLabel->setText(pad_str(QStringLiteral("Medium"), 6));
        c.ShiftsLabel->show();
        break;
    default:
        c.DifficultyValLabel->setText(pad_str(QStringLiteral("Hard"), 6));
        c.GustsLabel->show();
        c.ShiftsLabel->show();
        break;
    }
}

void t_info_panel::set_wind()
{
    game_.controls.WindSpeedValLabel->setText(pad_float(5, 1, game_.wind_speed));
    game_.controls.WindDirValLabel->setText(pad_int(game_.wind_dir, 5));
}

void t_info_panel::set_score()
{
    game_.controls.ScoreValLabel->setText(pad_int(game_.score, 7));
}

void t_info_panel::set_time()
{
    game_.controls.TimeValLabel->setText(clock_text(game_.clock_seconds));
}

void t_info_panel::redraw_sock()
{
    if (sock_valid_)
        return;
    sock_valid_ = true;
    set_wind();
}

void t_info_panel::set_boats()
{
    if (game_.game_mode != arcade_game)
        return;
    t_canvas& canvas = game_.controls.BoatsPaintBox->canvas();
    canvas.pen.width = 1;
    for (int i = 0; i < game_.boats_left; ++i) {
        // Icons stand 29 pixels apart, at x = 2, 31, 60; the widest part of one ends at x + 27, so
        // neighbours do not overlap. With no boats left nothing is drawn.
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
