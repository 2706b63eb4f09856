/* trace_state.h: all that the recorded traces read of the running game, in one place. The
   traces hold what these functions return, so whatever moves inside the game, only this
   file has to follow it for the traces to keep proving the game's behaviour. */
#pragma once

#include "model/autopilot.h"
#include "model/item.h"
#include "model/levels.h"
#include "platform/paint_box.h"
#include "platform/window_timer.h"
#include "shell/main_window/main_form.h"
#include "view/ghost.h"
#include "view/instr_panel.h"

#include <QAction>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStringList>
#include <cstdio>
#include <initializer_list>
#include <memory>

namespace golden {

// Doubles in full, so that the traces catch a change in the last bit.
inline QString exact(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return QString::fromLatin1(text);
}

// Values with blanks, quotes or line breaks, and empty ones, are quoted.
inline QString quoted(const QString& value)
{
    static const QString plain_breakers = QStringLiteral(" \"\\\n\r\t");
    bool plain = !value.isEmpty();
    for (const QChar c : value)
        plain = plain && !plain_breakers.contains(c);
    if (plain)
        return value;
    QString text = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            text += QLatin1Char('\\');
        if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            text += QStringLiteral("\\r");
        else
            text += c;
    }
    return text + QLatin1Char('"');
}

namespace detail {
class t_fields {
public:
    void add(const QString& key, const QString& value)
    {
        if (!line_.isEmpty())
            line_ += QLatin1Char(' ');
        line_ += key + QLatin1Char('=') + quoted(value);
    }
    void add(const QString& key, long long value) { add(key, QString::number(value)); }
    QString line() const { return line_; }

private:
    QString line_;
};

// Whole numbers joined by commas.
inline QString numbers(std::initializer_list<long long> values)
{
    QStringList texts;
    for (const long long value : values)
        texts << QString::number(value);
    return texts.join(QLatin1Char(','));
}

inline QString item_text(const t_item& item)
{
    return numbers({item.x, item.y}) + (item.gone ? QStringLiteral(",gone") : QString());
}

inline QString image_digest(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArray::number(rgb.width()) + 'x' + QByteArray::number(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) // row by row: the padding at a row's end is no pixel
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return QString::fromLatin1(hash.result().toHex());
}
} // namespace detail

// The game after a step: "key=value" fields in a fixed order. Every gate of the course, every
// mine and every piece of flotsam in play has a field of its own, so that a trace can show
// only what changed.
inline QString trace_state(TMainForm& form)
{
    t_game& game = form.game();
    const t_race& g = game.race;
    const t_controls& c = game.controls;
    const t_boat& b = g.boat;
    detail::t_fields f;
    f.add(QStringLiteral("run"), form.session().racing());
    f.add(QStringLiteral("ser"), static_cast<long long>(form.session().race_serial()));
    f.add(QStringLiteral("menu"), form.menu() == form.menus.MainMenu ? QStringLiteral("main")
                                  : form.menu() == form.menus.MidRaceMainMenu ? QStringLiteral("race")
                                                                         : QStringLiteral("?"));
    f.add(QStringLiteral("tmr"), detail::numbers({form.session().MainTimer->enabled()}));
    f.add(QStringLiteral("demo"), form.session().demo_running());
    f.add(QStringLiteral("mode"), byte_of(g.game_mode));
    f.add(QStringLiteral("diff"), byte_of(g.difficulty));
    f.add(QStringLiteral("lvl"), g.current_level);
    f.add(QStringLiteral("rea"), game.play.level_reached);
    f.add(QStringLiteral("x"), exact(b.x));
    f.add(QStringLiteral("y"), exact(b.y));
    f.add(QStringLiteral("hd"), b.heading);
    f.add(QStringLiteral("spd"), exact(b.speed));
    f.add(QStringLiteral("boom"), b.boom);
    f.add(QStringLiteral("jib"), b.jib);
    f.add(QStringLiteral("cc"), b.commanded_course);
    f.add(QStringLiteral("spin"), b.spinnaker);
    f.add(QStringLiteral("side"), detail::numbers({b.side, b.jib_side}));
    f.add(QStringLiteral("bt"), b.tick_count);
    f.add(QStringLiteral("avg"), exact(b.get_av_speed()));
    f.add(QStringLiteral("gates"), g.gates_passed);
    f.add(QStringLiteral("legs"), g.leg_count);
    f.add(QStringLiteral("lg"), g.last_gate_seen);
    f.add(QStringLiteral("cs"), g.clock_seconds);
    f.add(QStringLiteral("ta"), g.time_allowed);
    f.add(QStringLiteral("score"), g.score);
    f.add(QStringLiteral("boats"), g.boats_left);
    f.add(QStringLiteral("nbs"), g.next_boat_score);
    f.add(QStringLiteral("can"), g.cannon_fired);
    f.add(QStringLiteral("res"), static_cast<int>(game.play.race_result));
    f.add(QStringLiteral("btn"), game.play.pressed_button);
    f.add(QStringLiteral("ws"), exact(g.wind_speed));
    f.add(QStringLiteral("wd"), g.wind_dir);
    // The messages as the panel shows them.
    const QStringList shown = c.MessageMemo->toPlainText().split(QLatin1Char('\n'));
    for (int line = 1; line <= t_instr_panel::message_lines; ++line)
        f.add(QStringLiteral("m%1").arg(line), shown.value(line - 1));
    f.add(QStringLiteral("boxes"), QStringList{c.BoomEdit->text(), c.JibEdit->text(), c.TillerEdit->text(),
                                               QString::number(c.SpinnakerCheckBox->isChecked()),
                                               QString::number(c.BoomEdit->isEnabled())}
                                       .join(QLatin1Char('|')));
    f.add(QStringLiteral("speedo"), c.SpeedEdit->text());
    f.add(QStringLiteral("info"), QStringList{c.info.LevelLabel->text(), c.info.LevelValLabel->text(), c.info.ModeValLabel->text(),
                                              c.info.DifficultyValLabel->text(), c.info.ScoreValLabel->text(),
                                              QString::number(c.info.ScoreValLabel->isHidden()), c.info.TimeLabel->text(),
                                              c.info.TimeValLabel->text(), c.info.WindSpeedValLabel->text(),
                                              c.info.WindDirValLabel->text()}
                                      .join(QLatin1Char('|')));
    f.add(QStringLiteral("title"), form.windowTitle());
    f.add(QStringLiteral("save"), detail::numbers({form.menus.SaveItm->isEnabled(), form.menus.SaveAsItm->isEnabled()}));
    f.add(QStringLiteral("slot"), detail::numbers({game.play.current_game_slot, game.records.saved_game_count}));
    if (g.out_cause) {
        const t_out_cause& o = *g.out_cause;
        f.add(QStringLiteral("out"), detail::numbers({static_cast<int>(o.kind), o.at.x(), o.at.y(), o.ring, o.mine_kind,
                                                      o.reach, o.heading, o.wind_dir, o.wind_angle, o.seconds,
                                                      o.time_allowed})
                                         + QLatin1Char(',') + o.edge);
    } else {
        f.add(QStringLiteral("out"), QStringLiteral("-"));
    }
    const std::optional<QPointF> ghost = game.ghost->shown();
    f.add(QStringLiteral("ghost"), ghost ? exact(ghost->x()) + QLatin1Char(',') + exact(ghost->y()) : QStringLiteral("-"));
    const QSize water = c.WaterPaintBox->size();
    f.add(QStringLiteral("water"), QStringLiteral("%1x%2").arg(water.width()).arg(water.height()));
    for (std::int32_t i = 0; i <= g.leg_count && i < static_cast<std::int32_t>(g.gates.size()); ++i) {
        const t_gate& gate = g.gates[static_cast<std::size_t>(i)];
        f.add(QStringLiteral("g%1").arg(i), detail::numbers({gate.x, gate.y, gate.bend_x, gate.bend_y, gate.near_x,
                                                             gate.near_y, gate.far_x, gate.far_y, gate.angle,
                                                             gate.starboard}));
    }
    for (int kind = 0; kind < mine_kinds; ++kind)
        for (int i = 0; i < g.mine_count[static_cast<std::size_t>(kind)] && i < mines_per_kind; ++i)
            f.add(QStringLiteral("M%1.%2").arg(kind).arg(i),
                  detail::item_text(g.mines[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)]));
    for (int kind = 0; kind < flotsam_kinds; ++kind)
        for (int i = 0; i < g.flotsam_count[static_cast<std::size_t>(kind)] && i < flotsam_per_kind; ++i)
            f.add(QStringLiteral("F%1.%2").arg(kind).arg(i),
                  detail::item_text(g.flotsam[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)]));
    return f.line();
}

// Digests of what the water and the panels show: the paint boxes' images, and the two panels
// grabbed whole, widgets and all. The grabs repeat from run to run as the images do: no box
// holds the keyboard focus, so no text cursor blinks in them on the real clock.
inline QString trace_pictures(TMainForm& form)
{
    const t_controls& c = form.game().controls;
    detail::t_fields f;
    f.add(QStringLiteral("water"), detail::image_digest(c.WaterPaintBox->image()));
    f.add(QStringLiteral("instr"), detail::image_digest(c.InstrPanelPaintBox->image()));
    f.add(QStringLiteral("boats"), detail::image_digest(c.BoatsPaintBox->image()));
    f.add(QStringLiteral("sock"), detail::image_digest(c.SockPaintBox->image()));
    f.add(QStringLiteral("info"), detail::image_digest(form.InfoPanel->grab().toImage()));
    f.add(QStringLiteral("instrpanel"), detail::image_digest(form.InstrPanel->grab().toImage()));
    return f.line();
}

// The boxes the helm is worked through, as the player would work them.
struct t_helm_boxes {
    QLineEdit* boom;
    QLineEdit* jib;
    QLineEdit* tiller;
    QCheckBox* spinnaker;
};

inline t_helm_boxes helm_boxes(TMainForm& form)
{
    const t_controls& c = form.game().controls;
    return {c.BoomEdit, c.JibEdit, c.TillerEdit, c.SpinnakerCheckBox};
}

// Only for recording: the autopilot at the helm, a fresh one for each race.
class t_recording_pilot {
public:
    explicit t_recording_pilot(TMainForm& form) : form_(form) {}
    void steer()
    {
        if (!pilot_ || serial_ != form_.session().race_serial()) {
            serial_ = form_.session().race_serial();
            pilot_ = std::make_unique<t_autopilot>(form_.game().race);
            pilot_->reset();
        }
        form_.session().apply_helm(pilot_->steer());
    }

private:
    TMainForm& form_;
    std::unique_ptr<t_autopilot> pilot_;
    std::uint64_t serial_ = 0;
};

} // namespace golden
