/* debrief_window.cpp: the debrief's pictures, table and sentences in one window. */
#include "shell/windows/debrief_window.h"

#include "model/course_sailing.h"
#include "model/leg_advice_words.h"
#include "platform/canvas.h"
#include "records/ghosts.h"
#include "platform/screen_fit.h"
#include "platform/widget_style.h"
#include "view/debrief_plot.h"
#include "view/debrief_track.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows a sailed race as a track picture, a speed plot, a table of legs and sentences comparing it
// with other boats. The constructor works out the debrief and the advice, then the comparisons,
// and only then builds the table, which reads all three. The first compared track is drawn and
// gets columns of its own; the others appear in the sentences alone. The two free functions near
// the end make such tracks from a stored run and from the autopilot. The window can be saved as a
// PNG picture of itself.
const QString debrief_caption = QStringLiteral("Marlo.exe - Race Debrief");
// The width is a least value, which width_wanted() raises for a wide table; the height is used as
// it is.
const QSize debrief_size{1100, 780};
// The advice's column is never squeezed narrower than this: the window widens instead.
constexpr int advice_width = 420;

// The course drawn once at the water's own size, shown whole in whatever space it is given.
class t_track_view : public QWidget {
public:
    t_track_view(QImage picture, QWidget* parent) : QWidget(parent), picture_(std::move(picture))
    {
        // The limits are boxes that the picture is fitted into, so its shape is kept: a picture of
        // 800 by 600 gives a minimum of 240 by 180 and a hint of 560 by 420.
        setMinimumSize(picture_.size().scaled(240, 240, Qt::KeepAspectRatio));
    }
    QSize sizeHint() const override { return picture_.size().scaled(560, 560, Qt::KeepAspectRatio); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        // Centres the picture and leaves the spare room empty. A picture of 800 by 600 in a space
        // of 500 by 500 is drawn 500 by 375, starting 62 pixels down.
        const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                           fitted.height());
        // Smoothed: the picture is shrunk, and a thin line would break up without it.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.drawImage(target, picture_);
    }

private:
    QImage picture_;
};

class t_plot_view : public QWidget {
public:
    // Keeps a reference and no copy, so the debrief must outlive the view's painting. The window
    // passes its own debrief_, not a temporary.
    t_plot_view(const t_debrief& debrief, QWidget* parent) : QWidget(parent), debrief_(debrief)
    {
        setMinimumSize(320, 200);
    }
    QSize sizeHint() const override { return {480, 300}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        draw_speed_plot(painter, rect(), debrief_);
    }

private:
    const t_debrief& debrief_;
};

QImage track_picture(const t_race& course, const std::vector<t_race_sample>& samples,
                     const std::vector<t_race_sample>& other)
{
    // An empty water would give a null image, which cannot be painted on; at least one pixel each
    // way avoids that.
    QImage image(course.water.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        // The inner block ends the canvas's life before the image it draws on is returned.
        t_canvas canvas(image, [](QRect) {});
        draw_debrief_track(canvas, course, samples, other);
        canvas.finish();
    }
    return image;
}

QString figure(double value, int decimals = 0)
{
    // Fixed notation, so large values are not written with an exponent. With no decimals asked
    // for, 12.6 becomes "13".
    return QString::number(value, 'f', decimals);
}

} // namespace

// From samples_ on, the initialisers read the members, because the samples parameter has been
// moved from. Members are initialised in the order they are declared, so course_ and samples_ must
// be declared before debrief_, and debrief_ before advice_. The first of others is copied, not
// moved, since the loop below still goes through the whole list.
t_debrief_window::t_debrief_window(const t_race& course, std::vector<t_race_sample> samples,
                                   std::vector<t_compared_track> others, QWidget* parent)
    : QWidget(parent, Qt::Window), course_(course), samples_(std::move(samples)),
      other_(others.empty() ? std::nullopt : std::optional<t_compared_track>(others.front())),
      debrief_(debrief_race(course_, samples_)), advice_(advise_legs(course_, samples_, debrief_)),
      table_(new QTableWidget(this)), zone_note_(new QLabel(this)), sentences_(new QLabel(this)),
      save_button_(new QPushButton(QStringLiteral("Save as picture..."), this)), status_(new QLabel(this))
{
    // ask_and_save() gets its file name through this function, so setting another one changes
    // where the name comes from without touching the saving.
    ask_path = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save as picture"), QStringLiteral("debrief.png"),
                                            QStringLiteral("PNG pictures (*.png)"));
    };
    setWindowTitle(debrief_caption);
    // It stands beside the game; closing the game ends the program, debrief and all.
    setAttribute(Qt::WA_QuitOnClose, false);
    QStringList lines;
    for (const t_compared_track& other : others) {
        // Each boat is debriefed on the same course as the player, so the legs compared are the
        // same legs.
        std::vector<t_leg_comparison> compared = compare_legs(debrief_, debrief_race(course_, other.samples), other.name);
        if (!lines.isEmpty())
            lines << QString(); // a line between the boats
        for (const t_leg_comparison& c : compared)
            if (!lines.contains(c.sentence)) // a leg not finished is told once, not per track
                lines << c.sentence;
        // Moved out only after its sentences are copied to lines. Once comparisons_ is filled,
        // later boats leave it alone, so the table's two extra columns do not change with them.
        if (comparisons_.empty())
            comparisons_ = std::move(compared);
    }

    auto* pictures = new QHBoxLayout;
    auto* track_column = new QVBoxLayout;
    track_column->addWidget(
        new t_track_view(track_picture(course_, samples_to_finish(course_, samples_),
                                       samples_to_finish(course_, other_ ? other_->samples : std::vector<t_race_sample>{})),
                         this),
        1);
    if (other_)
        track_column->addWidget(new QLabel(QStringLiteral("Thin dark line: %1.").arg(other_->name), this));
    pictures->addLayout(track_column, 1);
    pictures->addWidget(new t_plot_view(debrief_, this), 1);

    fill_table();
    zone_note_->setWordWrap(true);
    zone_note_->setText(mark_zone_explanation(zone_pixels()));
    sentences_->setWordWrap(true);
    sentences_->setText(lines.join(QLatin1Char('\n')));
    // With no sentences the label is hidden, so it takes no room in the layout.
    sentences_->setVisible(!lines.isEmpty());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(save_button_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(close);
    connect(save_button_, &QPushButton::clicked, this, &t_debrief_window::ask_and_save);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures, 3);
    layout->addWidget(table_, 2);
    layout->addWidget(zone_note_);
    layout->addWidget(sentences_);
    layout->addLayout(buttons);
    // Comes last because width_wanted() reads the column widths set by fill_table() and the
    // margins of the finished layout.
    resize(width_wanted(), debrief_size.height());
}

// The zone's size is stored as a share of the water's height. A share of 0.1 on water 480 high
// would give 48 pixels.
int t_debrief_window::zone_pixels() const
{
    return static_cast<int>(std::lround(mark_zone_size * course_.water.height()));
}

// The width at which the table needs no sideways scrolling, which is switched off. Column widths
// of 700 with the advice's 420, a frame of 2, a scroll bar of 17 and margins of 18 ask for 1157; a
// sum below 1100 gives 1100.
int t_debrief_window::width_wanted() const
{
    int figures = 0;
    // Stops before the last column. That one is stretched to fill the table, so counting its
    // present width instead of advice_width would keep a widened window from ever asking for less.
    for (int column = 0; column + 1 < table_->columnCount(); ++column)
        figures += table_->columnWidth(column);
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    return std::max(debrief_size.width(), figures + advice_width + 2 * table_->frameWidth()
                                              + table_->verticalScrollBar()->sizeHint().width() + margins.left()
                                              + margins.right());
}

// Sets a maximum and no minimum, so in a low window the table may still be shorter than its rows
// and scroll.
void t_debrief_window::fit_table_height()
{
    // No taller than its rows: the room is better spent on the pictures.
    int rows_height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
    for (int row = 0; row < table_->rowCount(); ++row)
        rows_height += table_->rowHeight(row);
    table_->setMaximumHeight(rows_height);
}

// Headings and cells are built as two lists that must keep the same order, with the comparison
// columns present in both or in neither. It needs debrief_, advice_, other_ and comparisons_ to be
// ready.
void t_debrief_window::fill_table()
{
    // Two lines a heading where it helps: the advice's column gets the width.
    QStringList headers = {QStringLiteral("Leg"),           QStringLiteral("Time\n(s)"),      QStringLiteral("Sailed\n(px)"),
                           QStringLiteral("Straight\n(px)"), QStringLiteral("Further"),        QStringLiteral("Mean speed\n(kn)"),
                           QStringLiteral("Tacks"),         QStringLiteral("Gybes"),          QStringLiteral("Mark zone\n(s)")};
    // Taken while the mark zone is the last heading, so it is 8 with or without the comparison.
    // The advice column, taken after the optional pair, is 9 without it and 11 with it.
    const int zone_column = static_cast<int>(headers.size()) - 1;
    if (other_)
        headers << QStringLiteral("Time vs\n%1 (s)").arg(other_->name)
                << QStringLiteral("Distance vs\n%1 (px)").arg(other_->name);
    headers << QStringLiteral("What cost most");
    const int advice_column = static_cast<int>(headers.size()) - 1;
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->horizontalHeaderItem(zone_column)->setToolTip(mark_zone_explanation(zone_pixels()));
    table_->horizontalHeaderItem(advice_column)->setToolTip(
        QStringLiteral("The one thing that cost most time on the leg, worked out from the boat's own speeds."));
    table_->setRowCount(static_cast<int>(debrief_.legs.size()));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(true);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Adds the plus that plain figures lack, so behind and ahead can be told apart: 3.5 gives
    // "+3.50", -2 gives "-2.00" and zero has no sign.
    const auto signed_figure = [](double value, int decimals) {
        return (value > 0 ? QStringLiteral("+") : QString()) + figure(value, decimals);
    };
    for (std::size_t i = 0; i < debrief_.legs.size(); ++i) {
        const t_leg_debrief& leg = debrief_.legs[i];
        QStringList cells = {QString::number(leg.leg) + (leg.finished ? QString() : QStringLiteral(" (unfinished)")),
                             figure(leg.seconds, 2),
                             figure(leg.sailed),
                             figure(leg.straight),
                             QStringLiteral("%1 %").arg(figure(leg.further_percent())),
                             figure(leg.mean_speed, 2),
                             QString::number(leg.tacks),
                             QString::number(leg.gybes),
                             figure(leg.zone_seconds, 2)};
        if (other_) {
            // Null when the comparison has no entry for this leg or the leg was not compared; both
            // cells then show a dash instead of a misleading zero.
            const t_leg_comparison* c = i < comparisons_.size() && comparisons_[i].compared ? &comparisons_[i] : nullptr;
            cells << (c ? signed_figure(c->seconds_behind, 2) : QStringLiteral("-"))
                  << (c ? signed_figure(c->further, 0) : QStringLiteral("-"));
        }
        // The leg's number is in its own column already.
        cells << (i < advice_.size() ? advice_sentence(advice_[i]).section(QStringLiteral(": "), 1) : QString());
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(column == 0 || column == advice_column ? Qt::AlignLeft | Qt::AlignVCenter
                                                                          : Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item.
            table_->setItem(static_cast<int>(i), column, item);
        }
    }
    // The order matters: fitting to contents would make the advice as wide as its text, so its
    // width is set afterwards, and stretching then lets it take whatever room is left.
    table_->resizeColumnsToContents();
    table_->setColumnWidth(advice_column, advice_width);
    table_->horizontalHeader()->setStretchLastSection(true);
    // The advice wraps to the column's width, and each row is as tall as its advice.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Widening or narrowing the window wraps the advice anew and changes the rows' heights, so the
    // table's greatest height is worked out again each time.
    connect(table_->verticalHeader(), &QHeaderView::sectionResized, this, [this] { fit_table_height(); });
    fit_table_height();
}

// Turns a stored run into a track that can be compared on this course, or gives nothing when run
// is null or has no points. An empty water is refused as well, because its width and height are
// divisors below.
std::optional<t_compared_track> best_run_track(const t_ghost_track* run, const t_race& course)
{
    if (!run || run->empty() || run->water.isEmpty())
        return std::nullopt;
    // Sailed on another size of water, it is drawn to this one's, as the ghost is.
    std::vector<QPoint> points;
    // Multiplies before dividing, as whole-number division first would lose the fraction: x of 100
    // on water 640 wide becomes 200 on water 1280 wide, not 100 times a rounded ratio.
    for (const QPoint& p : run->points)
        points.emplace_back(p.x() * course.water.width() / run->water.width(), p.y() * course.water.height() / run->water.height());
    return t_compared_track{QStringLiteral("your best run"), samples_of_track(course, points)};
}

// Sails the autopilot under the race's own level, difficulty, water and mode, so that the
// difference in times comes from the sailing and not from the conditions.
t_compared_track autopilot_track(const t_race& race, const t_course_image& courses)
{
    t_sailing sailing;
    // Only the address is stored, so courses must stay alive while the samples are made.
    sailing.image = &courses;
    sailing.level = race.current_level;
    sailing.difficulty = race.difficulty;
    sailing.water = race.water;
    sailing.arcade = race.game_mode == arcade_game;
    return {QStringLiteral("the autopilot"), autopilot_samples(sailing)};
}

void t_debrief_window::open()
{
    // The wanted size is set anew at each opening, then fit_on_screen() has the last word, as the
    // wanted width may exceed a small screen.
    resize(width_wanted(), debrief_size.height());
    fit_on_screen(*this);
    show();
    raise();
    activateWindow();
}

// Renders the window with its child widgets at their present size, so table rows scrolled out of
// sight are not in the picture. The format is named outright and does not depend on the path's
// ending. False means the file could not be written.
bool t_debrief_window::save_picture(const QString& path)
{
    return grab().toImage().save(path, "PNG");
}

void t_debrief_window::ask_and_save()
{
    // An unset ask_path counts as a cancelled dialog: both give an empty path, and the status line
    // is left as it was.
    QString path = ask_path ? ask_path() : QString();
    if (path.isEmpty())
        return;
    // Compared without regard to case: "race" becomes "race.png", "RACE.PNG" stays, and "race.jpg"
    // becomes "race.jpg.png", so the name agrees with the PNG data written.
    if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    status_->setText(save_picture(path) ? QStringLiteral("Saved to %1.").arg(path)
                                        : QStringLiteral("Not saved: %1 could not be written.").arg(path));
}

void t_debrief_window::keyPressEvent(QKeyEvent* event)
{
    if (!closed_by_escape(*this, *event))
        QWidget::keyPressEvent(event);
}
