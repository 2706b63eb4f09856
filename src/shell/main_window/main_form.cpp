/* main_form.cpp: the main window's construction, layout, life cycle and menus. */
#include "shell/main_window/main_form.h"

#include "model/autopilot.h"
#include "platform/colours.h"
#include "platform/errors.h"
#include "platform/game_folders.h"
#include "platform/paint_box.h"
#include "platform/screen_fit.h"
#include "platform/shape.h"
#include "platform/widget_style.h"
#include "platform/window_timer.h"
#include "records/hi_scores.h"
#include "records/player_courses.h"
#include "records/saved_games.h"
#include "shell/windows/boat_speeds_window.h"
#include "shell/windows/course_editor.h"
#include "shell/game/courses.h"
#include "shell/game/guarded.h"
#include "shell/game/records_kept.h"
#include "shell/windows/replay_window.h"
#include "shell/files/saved_game_flow.h"
#include "shell/game/scoring.h"
#include "shell/game/settings.h"
#include "shell/main_window/daily_race_menu.h"
#include "shell/main_window/leaderboards.h"
#include "shell/main_window/rivals_menu.h"
#include "shell/main_window/zoom_menu.h"
#include "view/ghost.h"
#include "view/sailing_aids.h"
#include "view/info_panel.h"
#include "view/instr_panel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <limits>
#include <type_traits>

namespace {

constexpr int info_panel_width = 185;
constexpr int instr_panel_height = 116;
constexpr int boats_box_height = 41;
constexpr int wind_panel_height = 184;
constexpr int sock_box_height = 140;
// The smallest client area whose layout is whole: the information rows clear of the wind
// panel below them, and the messages beside the controls with room for their heading.
constexpr int info_rows_bottom = 136;
constexpr int controls_right = 397;
constexpr int smallest_message_area = 163;
const QSize whole_layout(controls_right + smallest_message_area, info_rows_bottom + wind_panel_height + instr_panel_height);
constexpr int menu_bar_height = 26;
constexpr int dial_rim = 5;

QLabel* make_label(QWidget* parent, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Value labels: bold monospaced, so that the blank-padded numbers line up.
QLabel* make_value_label(QWidget* parent, int x, int y, int width)
{
    auto* label = new QLabel(parent);
    label->setFont(pixel_font(QStringLiteral("Courier New"), 13, true));
    label->setGeometry(x, y, width, 16);
    return label;
}

} // namespace

TMainForm::TMainForm(t_services services, QString program_dir, QString data_dir)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_clock_(std::make_unique<t_game_clock>(services.clock)),
      game_(std::make_unique<t_game>(
          t_services{*game_clock_, services.random, services.player, services.ui, services.timers_by_hand})),
      session_(std::make_unique<t_session>(*game_, *game_clock_, *this)),
      leaderboards_(std::make_unique<t_leaderboards>(*game_))
{
    session_->to_leaderboards = [this](const t_race_record& record) { leaderboards_->race_recorded(record); };
    game_->program_dir = std::move(program_dir);
    game_->data_dir = std::move(data_dir);
    // Long enough for the press that follows a repeat's release, too short for a player to see.
    constexpr int tab_let_go_ms = 50;
    held_.tab_let_go = new t_window_timer(tab_let_go_ms, services.timers_by_hand,
                                          guard([this] { session_->set_fast_forward(false); }), this);
    held_.tab_let_go->set_single_shot(true);
    read_courses(*game_); // a missing or corrupt course file ends the game here
    // The title screen before the window is built: it is the first window, up the sooner.
    game_->services.ui.show_about();
    build_panels();
    build_menus();
    FormCreate();
}

TMainForm::~TMainForm()
{
    FormDestroy();
}

void TMainForm::FormCreate()
{
    read_games_file(*game_);
    game_->create_model();
    game_->instr_panel->enable_controls(false, easy);
    read_settings(*game_);
    read_hi_scores(*game_);
    read_best_times(*game_);
    read_own_times(*game_);
    if (!folder_writable(game_->program_dir)) {
        game_->files_kept = false;
        game_->services.ui.message_box(
            QStringLiteral("Your settings, hi-scores, best times and saved games belong in %1, which cannot be "
                           "written to. You can play, but nothing you earn can be kept.")
                .arg(QDir::toNativeSeparators(game_->program_dir)));
    }
    // While the player reads the About box nothing plays: the sounds load after it.
    game_->services.player.preload(game_->sounds.files());
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        guarded([this] { FormShow(); });
    }
}

void TMainForm::FormShow()
{
    lay_out();
    game_->play.race_result = t_race_result::none;
    session_->reset_race();
    setWindowTitle(QStringLiteral("Brenmarl - Sailing "));
    apply_settings();
    leaderboards_->restart(); // the races kept from before go now
    game_->play_sound(game_->sound("waves2"));
}

void TMainForm::apply_settings()
{
    if (game_->race.game_mode != arcade_game)
        RacingItmClick();
    else
        ArcadeItmClick();
    switch (game_->race.difficulty) {
    case easy: EasyItmClick(); break;
    case medium: MediumItmClick(); break;
    default: HardItmClick(); break;
    }
    menus.SoundEffectsItm->setChecked(game_->settings.sound_effects_on);
    menus.ShowGhostItm->setChecked(game_->settings.show_ghost);
    menus.SailingAidsItm->setChecked(game_->settings.sailing_aids);
    game_->aids->set_on(game_->settings.sailing_aids);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormCloseQuery();
    event->accept(); // a close is never refused
}

void TMainForm::FormCloseQuery()
{
    if (replay_window_)
        replay_window_->close(); // the docks as they were, before the settings are written
    // A race, or the end of one still being played out in a wait, is abandoned unscored.
    session_->close();
    game_->stop_sound();
}

void TMainForm::FormDestroy()
{
    session_->stop_timers();
    t_game& g = *game_;
    if (!g.files_kept) {
        // Told at start; what this session earned is named once more as it is lost.
        if (!g.records.scores_file.unsaved.empty() || !g.records.times_file.unsaved.empty())
            g.services.ui.message_box(QStringLiteral("The hi-scores and best times of this session are lost: %1 cannot be written to.")
                                          .arg(QDir::toNativeSeparators(g.program_dir)));
    } else {
        // Each reports its own failure: a settings file that cannot be written loses no record.
        write_settings(g);
        write_hi_scores(g);
        write_best_times(g);
    }
    g.free_model();
}

void TMainForm::guarded(const std::function<void()>& handler)
{
    ::guarded(game_->services.ui, handler);
}

// ---- Layout ----

QSize screen_needed()
{
    return whole_layout + QSize(0, menu_bar_height);
}

void TMainForm::build_panels()
{
    setFont(pixel_font(QStringLiteral("Arial"), 12));
    client_ = new QWidget(this);
    client_->setMinimumSize(whole_layout);
    set_background(client_, colour::aqua); // colours stay off the window, or its dialogs would take them
    setCentralWidget(client_);
    game_->controls.form_client = client_;

    auto& c = game_->controls;
    c.WaterPaintBox = new t_paint_box(colour::aqua, client_);
    c.WaterPaintBox->on_paint = guard([this] { WaterPaintBoxPaint(); });
    c.WaterPaintBox->setFocusPolicy(Qt::ClickFocus); // a click on the water takes the keys from a box
    build_info_panel();
    build_instr_panel();
    // Keys reach the boxes, and clicks end a demo, through the window's filter.
    for (QWidget* watched : std::initializer_list<QWidget*>{c.WaterPaintBox, InstrPanel, c.BoomEdit, c.JibEdit,
                                                           c.TillerEdit, c.SpinnakerCheckBox})
        watched->installEventFilter(this);
}

void TMainForm::build_info_panel()
{
    auto& c = game_->controls;
    InfoPanel = new QWidget(client_);
    set_background(InfoPanel, colour::teal);
    set_text_colour(InfoPanel, colour::white);

    c.BoatsPaintBox = new t_paint_box(colour::teal, InfoPanel);
    c.BoatsPaintBox->setGeometry(0, 0, info_panel_width, boats_box_height);
    c.BoatsPaintBox->on_paint = guard([this] { BoatsPaintBoxPaint(); });

    c.info.LevelLabel = make_label(InfoPanel, QStringLiteral("Level"), 8, 38);
    c.info.LevelValLabel = make_value_label(InfoPanel, 124, 38, 58);
    ModeLabel = make_label(InfoPanel, QStringLiteral("Mode"), 8, 56);
    c.info.ModeValLabel = make_value_label(InfoPanel, 80, 56, 104);
    DifficultyLabel = make_label(InfoPanel, QStringLiteral("Difficulty"), 8, 76);
    c.info.DifficultyValLabel = make_value_label(InfoPanel, 124, 76, 58);
    c.info.ScoreLabel = make_label(InfoPanel, QStringLiteral("Score"), 8, 94);
    // Right-aligned to end where seven digits from 114 end, reaching left far enough for every
    // score: one of ten digits would run out of the panel.
    const QFontMetrics digits = c.info.LevelValLabel->fontMetrics();
    const int score_end = 114 + digits.horizontalAdvance(QString(7, QLatin1Char('0')));
    const int widest_score = digits.horizontalAdvance(QString::number(std::numeric_limits<std::int32_t>::min()));
    c.info.ScoreValLabel = make_value_label(InfoPanel, score_end - widest_score, 94, widest_score);
    c.info.ScoreValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.info.TimeLabel = make_label(InfoPanel, QStringLiteral("Time Remaining"), 8, 116);
    // Right-aligned to end where the level's six characters end, clear of the panel's edge.
    const int value_column_end = 124 + c.info.LevelValLabel->fontMetrics().horizontalAdvance(QString(6, QLatin1Char('0')));
    c.info.TimeValLabel = make_value_label(InfoPanel, 112, 116, value_column_end - 112);
    c.info.TimeValLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    WindPanel = new QWidget(InfoPanel);
    set_background(WindPanel, colour::teal);
    WindSpeedLabel = make_label(WindPanel, QStringLiteral("Wind Speed (knts)"), 4, 2);
    c.info.WindSpeedValLabel = make_value_label(WindPanel, 132, 2, 52);
    WindDirLabel = make_label(WindPanel, QStringLiteral("Wind Dir. (degrees)"), 4, 20);
    c.info.WindDirValLabel = make_value_label(WindPanel, 132, 20, 52);
    c.info.ShiftsLabel = make_label(WindPanel, QStringLiteral("+ shifts"), 4, 34);
    c.info.GustsLabel = make_label(WindPanel, QStringLiteral("+ gusts"), 56, 34);
    c.SockPaintBox = new t_paint_box(colour::teal, WindPanel);
    c.SockPaintBox->canvas().remember_calls(); // the sock in its few hundred poses, tick after tick
    c.SockPaintBox->setGeometry(0, wind_panel_height - sock_box_height, info_panel_width, sock_box_height);
    c.SockPaintBox->on_paint = guard([this] { SockPaintBoxPaint(); });
    // The notes reach a little into the sock's box, whose top corner stays empty.
    c.info.ShiftsLabel->raise();
    c.info.GustsLabel->raise();
}

void TMainForm::build_instr_panel()
{
    auto& c = game_->controls;
    InstrPanel = new QWidget(client_);
    set_background(InstrPanel, colour::silver);
    // Disabled captions in grey, which still reads on silver.
    set_colour(InstrPanel, QPalette::WindowText, colour::grey, QPalette::Disabled);
    set_colour(InstrPanel, QPalette::ButtonText, colour::grey, QPalette::Disabled);

    // The dials are circles on the panel; the drawing erases in teal inside them.
    c.InstrPanelPaintBox = new t_paint_box(colour::silver, InstrPanel);
    // The sails, the hull and the needle are drawn and erased tick after tick in the same poses.
    c.InstrPanelPaintBox->canvas().remember_calls();
    c.InstrPanelPaintBox->setGeometry(0, 2, 225, 112);
    c.InstrPanelPaintBox->background = [](QImage& image) {
        QPainter painter(&image);
        painter.setPen(QPen(colour::grey, dial_rim));
        painter.setBrush(colour::teal);
        for (const QRect& shape : {QRect(0, 2, 113, 109), QRect(108, 2, 117, 109)}) {
            // A circle as high as its shape, centred across it, the rim inside the circle.
            const int diameter = std::min(shape.width(), shape.height());
            const QRectF circle(shape.x() + (shape.width() - diameter) / 2, shape.y(), diameter, diameter);
            const double half_rim = dial_rim / 2.0;
            painter.drawEllipse(circle.adjusted(half_rim, half_rim, -half_rim, -half_rim));
        }
    };
    c.InstrPanelPaintBox->on_paint = guard([this] { InstrPanelPaintBoxPaint(); });

    c.ControlsShape = new t_shape(t_shape::t_kind::round_rect, colour::silver, colour::grey, 2, InstrPanel);
    c.ControlsShape->setGeometry(224, 4, 173, 109);

    const QFont edit_font = pixel_font(QStringLiteral("Courier New"), 13, true);
    const QFont button_font = pixel_font(QStringLiteral("Arial"), 11, true);
    const char* captions[] = {"<<", "<", ">", ">>"};
    auto make_row = [&](const QString& name, int y, int first_code, QLabel*& label, QLineEdit*& edit) {
        label = new QLabel(name, InstrPanel);
        label->setGeometry(230, y + 2, 34, 16);
        for (int i = 0; i < 4; ++i) {
            auto* button = new QPushButton(QString::fromLatin1(captions[i]), InstrPanel);
            button->setFont(button_font);
            button->setGeometry(264 + i * 23, y, 22, 20);
            button->setFocusPolicy(Qt::NoFocus);
            button->installEventFilter(this);
            button->setProperty("code", first_code + i);
            c.control_buttons[static_cast<std::size_t>(first_code + i - 1)] = button;
        }
        edit = new QLineEdit(InstrPanel);
        edit->setGeometry(357, y, 36, 20);
        edit->setFont(edit_font);
        edit->setMaxLength(32767);
        set_text_colour(edit, colour::blue);
        set_colour(edit, QPalette::Base, colour::silver);
    };
    make_row(QStringLiteral("Boom"), 9, 1, c.BoomLabel, c.BoomEdit);
    make_row(QStringLiteral("Jib"), 33, 5, c.JibLabel, c.JibEdit);
    make_row(QStringLiteral("Tiller"), 85, 9, c.TillerLabel, c.TillerEdit);
    c.BoomEdit->setText(QStringLiteral("20"));
    c.JibEdit->setText(QStringLiteral("20"));
    c.TillerEdit->setText(QStringLiteral("0"));
    connect(c.BoomEdit, &QLineEdit::textChanged, this, guard([this] { BoomEditChange(); }));
    connect(c.JibEdit, &QLineEdit::textChanged, this, guard([this] { JibEditChange(); }));
    connect(c.TillerEdit, &QLineEdit::textChanged, this, guard([this] { TillerEditChange(); }));

    c.SpinnakerCheckBox = new QCheckBox(QStringLiteral("Spinnaker"), InstrPanel);
    c.SpinnakerCheckBox->setGeometry(264, 59, 110, 20);
    c.SpinnakerCheckBox->setFocusPolicy(Qt::NoFocus);
    connect(c.SpinnakerCheckBox, &QCheckBox::toggled, this, guard([this] { SpinnakerCheckBoxClick(); }));

    c.SpeedEdit = new QLineEdit(InstrPanel);
    c.SpeedEdit->setReadOnly(true);
    c.SpeedEdit->setFocusPolicy(Qt::NoFocus);
    c.SpeedEdit->setGeometry(142, 88, 52, 17);
    c.SpeedEdit->setFont(pixel_font(QStringLiteral("Courier New"), 12, true));
    c.SpeedEdit->setAlignment(Qt::AlignCenter);
    c.SpeedEdit->setFrame(false); // the 17-pixel box has no room for a frame

    c.MessagePanel = new QWidget(InstrPanel);
    c.MessagePanel->setGeometry(0, 0, 150, instr_panel_height);
    c.MessageShape = new t_shape(t_shape::t_kind::round_rect, colour::silver, colour::grey, 2, c.MessagePanel);
    c.MessageShape->setGeometry(0, 4, 146, 109);
    c.MessageLabel = new QLabel(QStringLiteral("<<< Messages >>>"), c.MessagePanel);
    c.MessageLabel->adjustSize();
    c.MessageLabel->move(0, 8);
    c.MessageMemo = new QPlainTextEdit(c.MessagePanel);
    c.MessageMemo->setReadOnly(true);
    c.MessageMemo->setFocusPolicy(Qt::NoFocus);
    c.MessageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.MessageMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c.MessageMemo->setFrameShape(QFrame::NoFrame);
    c.MessageMemo->setFont(pixel_font(QStringLiteral("Arial"), 12));
    set_text_colour(c.MessageMemo, colour::blue);
    set_colour(c.MessageMemo, QPalette::Base, colour::silver);
    c.MessageMemo->setGeometry(6, 26, 134, 82);
}

void TMainForm::lay_out()
{
    const int width = client_->width();
    const int height = client_->height();
    const int water_height = std::max(0, height - instr_panel_height);
    auto& c = game_->controls;
    InfoPanel->setGeometry(0, 0, info_panel_width, water_height);
    WindPanel->setGeometry(0, std::max(boats_box_height, water_height - wind_panel_height), info_panel_width,
                           wind_panel_height);
    c.WaterPaintBox->setGeometry(info_panel_width, 0, std::max(1, width - info_panel_width), std::max(1, water_height));
    InstrPanel->setGeometry(0, water_height, width, instr_panel_height);
    game_->race.water = c.WaterPaintBox->size();
    if (game_->instr_panel && shown_)
        game_->instr_panel->lay_out_message_area(); // a resized window keeps its message area in step
}

void TMainForm::hold_water(bool racing)
{
    // The gates stay where the race laid them out, so until it ends the water may grow but
    // not shrink; the next race is laid out on whatever size the water has then. At a zoom
    // of 150 % the size in the game's pixels is rounded up from the screen's, and holding all
    // of it would push the window a pixel past the screen: a pixel less is held.
    const QRect water = game_->controls.WaterPaintBox->geometry();
    client_->setMinimumSize(racing ? QSize(water.right(), water.height() + instr_panel_height - 1).expandedTo(whole_layout)
                                   : whole_layout);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool was_maximised = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized;
    if (was_maximised && windowState() == Qt::WindowNoState)
        QTimer::singleShot(0, this, [this] { fit_on_screen(*this); }); // once the desktop has restored it
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    lay_out();
}

// ---- Menus ----

void TMainForm::build_menus()
{
    menus.MainMenu = new QMenuBar;
    menus.FileMenu = menus.MainMenu->addMenu(QStringLiteral("&File"));
    menus.LoadItm = menus.FileMenu->addAction(QStringLiteral("&Load Game..."), this, guard([this] { LoadItmClick(); }));
    menus.SaveItm = menus.FileMenu->addAction(QStringLiteral("&Save Game..."), this, guard([this] { SaveItmClick(); }));
    menus.SaveAsItm = menus.FileMenu->addAction(QStringLiteral("Save Game &As..."), this, guard([this] { SaveAsItmClick(); }));
    menus.ExitItm = menus.FileMenu->addAction(QStringLiteral("E&xit"), this, guard([this] { ExitItmClick(); }));
    menus.SaveItm->setEnabled(false);
    menus.SaveAsItm->setEnabled(false);

    menus.NewGameItm = menus.MainMenu->addAction(QStringLiteral("New Game..."), this, guard([this] { NewGameClick(); }));
    menus.NewGameItm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));

    menus.ModeMenu = menus.MainMenu->addMenu(QStringLiteral("&Mode"));
    menus.ArcadeItm = menus.ModeMenu->addAction(QStringLiteral("Arcade Game"), this, guard([this] { ArcadeItmClick(); }));
    menus.RacingItm = menus.ModeMenu->addAction(QStringLiteral("Racing Simulation"), this, guard([this] { RacingItmClick(); }));
    add_daily_race_menu(*menus.ModeMenu, [this](QDate day) { guarded([this, day] { session_->race_daily(day); }); });
    menus.ModeMenu->addSeparator();
    // Not last: the menu's last entry is reached from the keyboard by Up, as it always was.
    menus.CourseEditorItm = menus.ModeMenu->addAction(QStringLiteral("Course &Editor..."), this,
                                          guard([this] { CourseEditorItmClick(); }));
    menus.ReplaysItm = menus.ModeMenu->addAction(QStringLiteral("Re&plays..."), this, guard([this] { ReplaysItmClick(); }));
    menus.OnlineItm = menus.ModeMenu->addAction(QStringLiteral("&Online..."), this, guard([this] { OnlineItmClick(); }));
    menus.LeaderboardsItm = menus.ModeMenu->addAction(QStringLiteral("&Leaderboards..."), this, guard([this] { LeaderboardsItmClick(); }));
    menus.ModeMenu->addSeparator();
    menus.ShowGhostItm = menus.ModeMenu->addAction(QStringLiteral("Show Ghost"), this, guard([this] { ShowGhostItmClick(); }));
    menus.SailingAidsItm = menus.ModeMenu->addAction(QStringLiteral("Sailing Aids"), this, guard([this] { SailingAidsItmClick(); }));
    add_rivals_menu(*menus.ModeMenu, *game_);

    QMenu* difficulty_menu = menus.MainMenu->addMenu(QStringLiteral("&Difficulty"));
    menus.EasyItm = difficulty_menu->addAction(QStringLiteral("Easy"), this, guard([this] { EasyItmClick(); }));
    menus.MediumItm = difficulty_menu->addAction(QStringLiteral("Medium"), this, guard([this] { MediumItmClick(); }));
    menus.HardItm = difficulty_menu->addAction(QStringLiteral("Hard"), this, guard([this] { HardItmClick(); }));

    menus.HiScoreItm = menus.MainMenu->addAction(QStringLiteral("Hi Scores..."), this, guard([this] { HiScoreItmClick(); }));

    QMenu* sound_menu = menus.MainMenu->addMenu(QStringLiteral("&Sound"));
    menus.SoundEffectsItm = sound_menu->addAction(QStringLiteral("Sound Effects"), this,
                                           guard([this] { SoundEffectsItmClick(); }));

    menus.ZoomMenu = add_zoom_menu(*menus.MainMenu, *game_);

    menus.HelpMenu = menus.MainMenu->addMenu(QStringLiteral("&Help"));
    menus.IndexItm = menus.HelpMenu->addAction(QStringLiteral("&Index..."), this, guard([this] { IndexItmClick(); }));
    menus.IndexItm->setShortcut(QKeySequence(Qt::Key_F1));
    menus.WatchDemoItm = menus.HelpMenu->addAction(QStringLiteral("&Watch a Demo Race"), this,
                                       guard([this] { WatchDemoItmClick(); }));
    menus.BoatSpeedsItm = menus.HelpMenu->addAction(QStringLiteral("&Boat Speeds..."), this,
                                        guard([this] { BoatSpeedsItmClick(); }));
    menus.AboutItm = menus.HelpMenu->addAction(QStringLiteral("&About..."), this, guard([this] { AboutItmClick(); }));

    // The handlers set the ticks themselves, also when called from code.
    for (QAction* item : {menus.ArcadeItm, menus.RacingItm, menus.EasyItm, menus.MediumItm, menus.HardItm, menus.SoundEffectsItm, menus.ShowGhostItm, menus.SailingAidsItm})
        item->setCheckable(true);

    menus.MidRaceMainMenu = new QMenuBar;
    menus.PauseItm = menus.MidRaceMainMenu->addAction(QStringLiteral("Pause"), this, guard([this] { PauseItmClick(); }));
    menus.StopItm = menus.MidRaceMainMenu->addAction(QStringLiteral("Stop Racing"), this, guard([this] { StopItmClick(); }));
    menus.PauseItm->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    // Escape asks first, being easy to hit by mistake; the menu's own command does not.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, guard([this] { EscapeKeyPress(); }));
    addAction(escape);

    // Both bars live for the window's lifetime; swapping shows one and keeps the other.
    menu_host_ = new QStackedWidget;
    menu_host_->addWidget(menus.MainMenu);
    menu_host_->addWidget(menus.MidRaceMainMenu);
    menu_host_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    menu_host_->setFixedHeight(menus.MainMenu->sizeHint().height());
    setMenuWidget(menu_host_);
    show_race_menu(false);
}

void TMainForm::show_race_menu(bool in_race)
{
    menu_host_->setCurrentWidget(in_race ? menus.MidRaceMainMenu : menus.MainMenu);
}

QMenuBar* TMainForm::menu() const
{
    return static_cast<QMenuBar*>(menu_host_->currentWidget());
}

void TMainForm::set_caption(const QString& caption)
{
    setWindowTitle(caption);
}

void TMainForm::keys_to_the_water()
{
    // Held as the window's focus, it has the keys again as the window comes back from a dialog.
    game_->controls.WaterPaintBox->setFocus(Qt::OtherFocusReason);
}

void TMainForm::enable_save_items(bool enabled)
{
    menus.SaveItm->setEnabled(enabled);
    menus.SaveAsItm->setEnabled(enabled);
}

void TMainForm::show_mode()
{
    const bool arcade = game_->race.game_mode == arcade_game;
    menus.SaveItm->setVisible(arcade);
    menus.SaveAsItm->setVisible(arcade);
    menus.ArcadeItm->setChecked(arcade);
    menus.RacingItm->setChecked(!arcade);
    auto& c = game_->controls;
    c.info.LevelLabel->setText(arcade ? QStringLiteral("Level") : QStringLiteral("Course"));
    c.info.LevelLabel->adjustSize();
    menus.NewGameItm->setText(arcade ? QStringLiteral("New Game...") : QStringLiteral("New Race..."));
    menus.HiScoreItm->setText(arcade ? QStringLiteral("Hi Scores...") : QStringLiteral("Best Times..."));
    c.info.ScoreLabel->setVisible(arcade);
    c.info.ScoreValLabel->setVisible(arcade);
    c.info.TimeLabel->setText(arcade ? QStringLiteral("Time Remaining") : QStringLiteral("Elapsed Time"));
    c.info.TimeLabel->adjustSize();
    game_->info_panel->set_mode();
    c.WaterPaintBox->invalidate();
}

void TMainForm::show_difficulty()
{
    const t_difficulty difficulty = game_->race.difficulty;
    menus.EasyItm->setChecked(difficulty == easy);
    menus.MediumItm->setChecked(difficulty == medium);
    menus.HardItm->setChecked(difficulty == hard);
    game_->info_panel->set_difficulty();
    // Shown as the difficulty has them, but disabled until the next race starts.
    game_->instr_panel->enable_controls(true, difficulty);
    game_->instr_panel->enable_controls(false, difficulty);
    game_->controls.InstrPanelPaintBox->invalidate();
}

void TMainForm::show_sound_effects()
{
    menus.SoundEffectsItm->setChecked(game_->settings.sound_effects_on);
}

void TMainForm::ShowGhostItmClick()
{
    game_->settings.show_ghost = !game_->settings.show_ghost;
    write_switch(*game_, "ShowGhost", game_->settings.show_ghost);
    menus.ShowGhostItm->setChecked(game_->settings.show_ghost);
    if (!game_->settings.show_ghost)
        game_->ghost->hide();
}

void TMainForm::SailingAidsItmClick()
{
    game_->settings.sailing_aids = !game_->settings.sailing_aids;
    write_switch(*game_, "SailingAids", game_->settings.sailing_aids);
    menus.SailingAidsItm->setChecked(game_->settings.sailing_aids);
    game_->aids->set_on(game_->settings.sailing_aids);
}

void TMainForm::HiScoreItmClick()
{
    game_->services.ui.show_hi_scores(*game_);
}

void TMainForm::AboutItmClick()
{
    game_->services.ui.show_about();
}

void TMainForm::LoadItmClick()
{
    if (!QDir::setCurrent(game_->program_dir.isEmpty() ? QStringLiteral(".") : game_->program_dir))
        throw t_platform_error(QStringLiteral("Unable to open folder %1").arg(game_->program_dir).toStdString());
    read_games_again(*game_);
    const int slot = game_->services.ui.show_load_game(*game_);
    if (slot >= 0)
        load_game(*game_, slot);
}

void TMainForm::SaveItmClick()
{
    save_game(*game_);
}

void TMainForm::SaveAsItmClick()
{
    save_game_as(*game_);
}

void TMainForm::EscapeKeyPress()
{
    if (replay_window_) {
        replay_window_->close(); // the replay's end, as its own window's Escape is
        return;
    }
    if (menu() != menus.MidRaceMainMenu)
        return; // at the docks there is no race to stop
    session_->ask_to_stop();
}

void TMainForm::CourseEditorItmClick()
{
    if (!course_editor)
        course_editor = new t_course_editor(game_->program_dir + player_courses_file_name, game_->water_size(), this);
    course_editor->open();
}

void TMainForm::BoatSpeedsItmClick()
{
    if (!boat_speeds)
        boat_speeds = new t_boat_speeds_window(this);
    // The wind of the race sailed last; before any race, that of the level chosen.
    const double base = game_->race.wind.base_speed;
    boat_speeds->show_for(base > 0 ? base : level_wind_speed(game_->race.current_level));
}

void TMainForm::IndexItmClick()
{
    game_->services.ui.show_help(game_->data_path(QStringLiteral("Marlo.hlp")), QStringLiteral("main"));
}

void TMainForm::WatchDemoItmClick()
{
    const std::optional<t_own_course>& own = game_->own_course;
    session_->start_demo(own ? own_course_number(own->number) : game_->race.current_level);
}
