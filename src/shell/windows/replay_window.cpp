/* replay_window.cpp: stepping a replay at the pace chosen, jumping on its timeline, and its end. */
#include "shell/windows/replay_window.h"

#include "model/game_tick.h"
#include "model/levels.h"
#include "model/race.h"
#include "model/race_debrief.h"
#include "model/replay.h"
#include "platform/screen_fit.h"
#include "platform/widget_style.h"
#include "shell/windows/debrief_window.h"
#include "view/info_panel.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

// Plays a recorded race by stepping a t_replay on a timer, and hands each new state out through
// on_step, or through on_jump after a leap. Time runs forwards only: jump_to goes back by building
// a new replay from the record and stepping it up to the tick wanted. Pace, pause and timeline all
// act on the one timer and the one replay_, and step_once and jump_to both finish by showing the
// time and, at the end, the verdict on whether the replay matched its record. The debrief works
// from separate runs of the same record, so it leaves the playback where it is.
const QString replay_caption = QStringLiteral("Marlo.exe - Replay");
constexpr std::array<int, 3> paces = {1, 4, 16};

} // namespace

QString replay_course_words(const t_race_start& start)
{
    // A course with a record of its own goes by its title; the level number is then not used.
    if (!start.course.own_record.empty())
        return QString::fromStdString(start.course.own_title);
    return (start.game_mode == racing_simulation ? QStringLiteral("Course %1") : QStringLiteral("Level %1")).arg(start.level);
}

QString replay_race_words(const t_race_start& start)
{
    return QStringLiteral("%1, %2, %3").arg(replay_course_words(start), QLatin1String(mode_name(start.game_mode)),
                                            QLatin1String(difficulty_name(start.difficulty)));
}

QString replay_result_words(const t_race_summary& summary)
{
    // There is no default: unfinished breaks out to the last return, which also answers for a
    // value outside the list.
    switch (summary.end) {
    case t_race_end_kind::finished:
        return QStringLiteral("Finished");
    case t_race_end_kind::out_of_race:
        return QStringLiteral("Out of the race");
    case t_race_end_kind::stopped:
        return QStringLiteral("Stopped");
    case t_race_end_kind::unfinished:
        break;
    }
    return QStringLiteral("Unfinished");
}

// With 180 seconds allowed and 50 left on the Arcade clock, this tells 130.
QString replay_time_words(const t_race_start& start, const t_race_summary& summary)
{
    // The Arcade clock runs down from the allowance: the time taken is what it used.
    return clock_text(start.game_mode == racing_simulation ? summary.clock_seconds
                                                           : summary.time_allowed - summary.clock_seconds);
}

// The replay is built from record_, not from the parameter, which has been moved from by then.
// Qt::Window makes this a window of its own even though it has a parent.
t_replay_window::t_replay_window(t_race_record record, const t_course_image& shipped, QWidget* parent)
    : QWidget(parent, Qt::Window), record_(std::move(record)), shipped_(shipped),
      replay_(std::make_unique<t_replay>(record_, shipped_)),
      timer_(new QTimer(this)), pause_button_(new QPushButton(QStringLiteral("&Pause"), this)),
      timeline_(new QSlider(Qt::Horizontal, this)), time_label_(new QLabel(this)), status_(new QLabel(this))
{
    setWindowTitle(replay_caption);
    auto* title = new QLabel(replay_race_words(record_.start) + QStringLiteral(" - ")
                                 + replay_result_words(record_.summary) + QStringLiteral(" ")
                                 + replay_time_words(record_.start, record_.summary),
                             this);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* controls = new QHBoxLayout;
    controls->addWidget(pause_button_);
    for (const int pace : paces) {
        // Alt+1, Alt+4 and Alt+6 choose them.
        auto* button = new QPushButton(pace == 16 ? QStringLiteral("1&6x") : QStringLiteral("&%1x").arg(pace), this);
        // A click toggles a checkable button by itself; set_pace then sets all three again, so
        // clicking the pace already chosen leaves it checked.
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus); // Space stays the pause, wherever the focus was
        connect(button, &QPushButton::clicked, this, [this, pace] { set_pace(pace); });
        controls->addWidget(button);
        pace_buttons_.push_back(button);
    }
    controls->addWidget(timeline_, 1);
    controls->addWidget(time_label_);

    auto* debrief = new QPushButton(QStringLiteral("&Debrief..."), this);
    auto* keep_button = new QPushButton(QStringLiteral("&Keep..."), this);
    auto* close_button = new QPushButton(QStringLiteral("&Close"), this);
    auto* actions = new QHBoxLayout;
    actions->addWidget(status_, 1);
    for (QPushButton* button : {debrief, keep_button, close_button}) {
        button->setAutoDefault(false);
        actions->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(controls);
    layout->addLayout(actions);

    pause_button_->setAutoDefault(false);
    pause_button_->setFocusPolicy(Qt::NoFocus);
    status_->setWordWrap(true);
    // A second of the timeline is four ticks of the race, as the game ticks.
    timeline_->setRange(0, static_cast<int>((replay_->ticks() + ticks_a_second - 1) / ticks_a_second));
    timeline_->setPageStep(10);
    // The test keeps a value within the second being shown from throwing the replay back to that
    // second's first tick. Second 12 asks for tick 48. The last second may ask for a tick past the
    // end, where the loop in jump_to stops by itself.
    connect(timeline_, &QSlider::valueChanged, this, [this](int second) {
        if (second != replay_->tick() / ticks_a_second)
            jump_to(std::int64_t{second} * ticks_a_second);
    });
    connect(pause_button_, &QPushButton::clicked, this, [this] { set_paused(!paused_); });
    connect(debrief, &QPushButton::clicked, this, [this] { open_debrief(); });
    connect(keep_button, &QPushButton::clicked, this, [this] {
        // The status changes only when keep is set and returns true.
        if (keep && keep(record_))
            status_->setText(QStringLiteral("Kept."));
    });
    connect(close_button, &QPushButton::clicked, this, &QWidget::close);
    connect(timer_, &QTimer::timeout, this, [this] { step_once(); });
    show_start_check();
    // Last, because it needs the pace buttons, the timer and the replay in place.
    set_pace(1);
}

// A matching start empties the line, which is how jump_to clears the words left by show_end.
void t_replay_window::show_start_check()
{
    status_->setText(replay_->start_matches() ? QString()
                                              : QStringLiteral("This replay does not start as its race started: what it shows is not the race that was sailed."));
}

// Defined here, where t_replay is a complete type, as the unique_ptr needs it to delete one.
t_replay_window::~t_replay_window() = default;

void t_replay_window::open()
{
    adjustSize();
    resize(std::max(width(), 560), height());
    // In the top right corner of the main window, clear of the panels and of most marks; the
    // player may move it anywhere.
    if (QWidget* main = parentWidget()) {
        const QRect inside = main->geometry();
        move(inside.right() - frameGeometry().width() - 8, inside.top() + 32);
    }
    fit_on_screen(*this);
    show();
    // Even with the replay still at its start this is needed: it hands the opening state to
    // on_jump and sets the time before the timer runs.
    jump_to(0);
    set_paused(false);
}

void t_replay_window::set_pace(int pace)
{
    pace_ = pace;
    for (std::size_t i = 0; i < paces.size(); ++i)
        pace_buttons_[i]->setChecked(paces[i] == pace);
    // The timer takes the new pace at once, without waiting for the next step.
    keep_pace();
}

void t_replay_window::keep_pace()
{
    // The countdown goes by at eight times the pace at least, as in a demo: there is nothing to
    // watch but the wait.
    constexpr int countdown_pace = 8;
    // Before the gun, paces 1 and 4 both run at 8, while 16 stays 16. Both step_once and jump_to
    // call this after stepping, so the chosen pace takes over as soon as the cannon has fired.
    const int interval = game_tick_ms / (replay_->race().cannon_fired ? pace_ : std::max(pace_, countdown_pace));
    if (timer_->interval() != interval) // a new interval starts the timer over
        timer_->setInterval(interval);
}

void t_replay_window::set_paused(bool paused)
{
    if (!paused && replay_->at_end())
        jump_to(0); // Play at the end watches the race again from its start
    // Asked again after the jump: a replay with no ticks is still at its end, and it stays paused
    // instead of running the timer for nothing.
    paused_ = paused || replay_->at_end();
    pause_button_->setText(paused_ ? QStringLiteral("&Play") : QStringLiteral("&Pause"));
    if (paused_)
        timer_->stop();
    else
        timer_->start();
}

// Takes one tick and passes on its events. keep_pace comes after the step because that step may
// have fired the cannon. When step returns false no tick was taken, and show_end stops the timer.
bool t_replay_window::step_once()
{
    t_race_events events;
    const bool stepped = replay_->step(events);
    keep_pace();
    if (on_step)
        on_step(replay_->race(), replay_->fleet(), events, pace_ == 1);
    show_time();
    if (!stepped)
        show_end();
    return stepped;
}

// Brings the replay to a tick without calling on_step on the way; on_jump gets the result once.
// From tick 200 back to 48 it builds a new replay and steps it 48 times; forwards it goes on from
// where it stands.
void t_replay_window::jump_to(std::int64_t tick)
{
    if (replay_->at_end())
        show_start_check(); // what was said of the end no longer stands
    if (tick < replay_->tick())
        replay_ = std::make_unique<t_replay>(record_, shipped_);
    // The marker's places on the way, so that the track shows as it would have been drawn.
    std::vector<QPoint> track;
    // Each marker event gives its a to the track, and the last one's b closes it: events from A to
    // B and from B to C leave A, B, C. A forward jump collects only the stretch it steps through.
    std::optional<QPoint> marker;
    t_race_events events;
    while (replay_->tick() < tick && replay_->step(events))
        for (const t_race_event& e : events)
            if (e.kind == t_race_event_kind::marker) {
                track.push_back(e.a);
                marker = e.b;
            }
    if (marker)
        track.push_back(*marker);
    keep_pace();
    if (on_jump)
        on_jump(replay_->race(), replay_->fleet(), track);
    show_time();
    if (replay_->at_end())
        show_end();
    else if (!paused_)
        timer_->start();
}

// With four ticks a second, a race of ten ticks has a timeline of three seconds: tick 9 still
// shows second 2, and the end shows 3.
void t_replay_window::show_time()
{
    // At the end the last part-second counts whole, as the timeline's length does.
    const std::int64_t second = replay_->at_end() ? timeline_->maximum() : replay_->tick() / ticks_a_second;
    const QSignalBlocker quiet(timeline_); // the timeline follows the replay: no jump
    timeline_->setValue(static_cast<int>(second));
    time_label_->setText(clock_text(static_cast<std::int32_t>(second)) + QStringLiteral(" / ") + clock_text(timeline_->maximum()));
}

void t_replay_window::show_end()
{
    set_paused(true);
    // Both must hold: a replay that began differently is not the race sailed, even if it arrives
    // at the recorded end.
    status_->setText(replay_->start_matches() && replay_->reached_recorded_end()
                         ? QStringLiteral("The end of the race, exactly as it was sailed.")
                         : QStringLiteral("This replay does NOT reach the race's recorded end: what it shows is not the race that was sailed."));
}

void t_replay_window::open_debrief()
{
    // The whole race sailed again headless, and the autopilot in its wind.
    std::vector<t_race_sample> samples = recorded_samples(record_, shipped_);
    if (samples.empty()) {
        status_->setText(QStringLiteral("The race ended before the gun: there is nothing to debrief."));
        return;
    }
    // A fresh replay, not stepped, gives the race as laid out, which the debrief window asks for;
    // replay_ may be anywhere in the race.
    const t_replay laid_out(record_, shipped_);
    // The autopilot goes first because the debrief sets the first track against the legs in its
    // table; a best run, if there is one, adds its sentences.
    std::vector<t_compared_track> others = {
        {QStringLiteral("the autopilot"), autopilot_samples_in_the_wind_of(record_, shipped_)}};
    if (best_run)
        if (std::optional<t_compared_track> best = best_run(laid_out.race(), record_))
            others.push_back(std::move(*best));
    auto* window = new t_debrief_window(laid_out.race(), std::move(samples), std::move(others), this);
    // No pointer to the window is kept here, so it frees itself on closing; otherwise closed
    // debriefs would pile up until this window is destroyed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

void t_replay_window::closeEvent(QCloseEvent* event)
{
    // Closing only hides the window, and the timer would go on stepping; stopped first, it sends
    // no on_step after on_closed.
    timer_->stop();
    if (on_closed)
        on_closed();
    event->accept();
}

void t_replay_window::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        set_paused(!paused_);
        return;
    }
    if (!closed_by_escape(*this, *event))
        QWidget::keyPressEvent(event);
}
