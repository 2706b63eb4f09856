/* course_editor.cpp: the editor's window, its commands and its checks. */
#include "shell/windows/course_editor.h"

#include "platform/plain_file.h"
#include "platform/save_file.h"
#include "platform/screen_fit.h"
#include "platform/widget_style.h"
#include "records/player_courses.h"
#include "shell/windows/editor_water.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Lets the player build a course as a draft of buoys and gates, try it under the autopilot and
// keep it in the course file. Edits go through history_, which can refuse one with a fault;
// refresh() then sets the controls, the water and the caption from the draft. The draft is the one
// source of what is shown, and refreshing_ stops the controls' own signals from coming back as
// edits. Deleting, saving and importing change a copy of courses_, write it, then call
// load_courses(), which drops the current course and its history, so save and import put both
// back.
const QString editor_caption = QStringLiteral("Marlo.exe - Course Editor");
// The position in this table is the number stored in a gate's direction: gate_text() looks names
// up by it and the Line box stores its index as it is, so reordering the names would change the
// meaning of gates already made.
const char* direction_names[] = {"Up", "Right", "Down", "Left"};

// Row i of the gate list in words. The draft must hold gate i, so the list of gates is not empty
// here. Buoys count from 0 in the draft and from 1 on screen: the second of three gates, on buoy 0
// with direction 1 and starboard false, reads "Mark 1: buoy 1, line right, leave to port".
QString gate_text(const t_course_draft& draft, std::size_t i)
{
    const t_draft_gate& g = draft.gates[i];
    const std::size_t last = draft.gates.size() - 1;
    // Start is tested before Finish, so a lone gate, which is both first and last, is called
    // Start.
    const QString name = i == 0 ? QStringLiteral("Start") : i == last ? QStringLiteral("Finish") : QStringLiteral("Mark %1").arg(i);
    return QStringLiteral("%1: buoy %2, line %3, leave to %4")
        .arg(name)
        .arg(g.buoy + 1)
        .arg(QString::fromLatin1(direction_names[g.direction & 3]).toLower())
        .arg(g.starboard ? QStringLiteral("starboard") : QStringLiteral("port"));
}

// Sets error only when the file cannot be opened. The caller tests error and not the bytes, since
// an empty file gives empty bytes too.
QByteArray read_all(const QString& path, QString& error)
{
    QFile file(path);
    if (const QString why = open_plain_file(file); !why.isEmpty()) {
        error = QStringLiteral("Nothing imported from %1: %2.").arg(path, why);
        return {};
    }
    // A file larger than any course file is refused unread.
    QByteArray bytes = file.read(max_courses_file_bytes + 1);
    return bytes;
}

} // namespace

t_course_editor::t_course_editor(QString courses_path, QSize water, QWidget* parent)
    : QWidget(parent, Qt::Window), courses_path_(std::move(courses_path)), water_(water)
{
    setWindowTitle(editor_caption);
    // Closing the editor does not count towards ending the program when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The controls must exist first: load_courses() fills the course box and may write to the
    // verdict text, and refresh() touches nearly every control.
    build();
    load_courses();
    refresh();
}

void t_course_editor::build()
{
    course_box_ = new QComboBox(this);
    title_edit_ = new QLineEdit(this);
    title_edit_->setMaxLength(static_cast<int>(max_title_length));
    water_view_ = new t_editor_water(large_water, this);
    gate_list_ = new QListWidget(this);
    // A long gate wraps rather than hiding its side behind a scroll bar.
    gate_list_->setWordWrap(true);
    gate_list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gate_buoy_ = new QSpinBox(this);
    gate_direction_ = new QComboBox(this);
    for (const char* name : direction_names)
        gate_direction_->addItem(QString::fromLatin1(name));
    gate_side_ = new QComboBox(this);
    gate_side_->addItems({QStringLiteral("Buoy on the left (port)"), QStringLiteral("Buoy on the right (starboard)")});
    undo_button_ = new QPushButton(QStringLiteral("&Undo"), this);
    redo_button_ = new QPushButton(QStringLiteral("&Redo"), this);
    verdict_text_ = new QPlainTextEdit(this);
    verdict_text_->setReadOnly(true);
    verdict_text_->setMinimumHeight(80);

    // Makes a button and connects it with the editor as context, so the handler is dropped when
    // the editor is destroyed.
    auto button = [this](const QString& text, auto handler) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Course:"), this));
    top->addWidget(course_box_, 1);
    top->addWidget(button(QStringLiteral("&New"), [this] { new_course(); }));
    top->addWidget(button(QStringLiteral("&Delete"), [this] { delete_course(); }));
    top->addWidget(new QLabel(QStringLiteral("Title:"), this));
    top->addWidget(title_edit_, 2);

    auto* gates = new QVBoxLayout;
    gates->addWidget(new QLabel(QStringLiteral("Gates: start, marks in order, finish"), this));
    gates->addWidget(gate_list_, 1);
    auto* gate_buttons = new QHBoxLayout;
    gate_buttons->addWidget(button(QStringLiteral("&Add Gate"), [this] {
        // The buoy chosen on the water is used, or the newest one when none is chosen; with no
        // buoys at all this gives -1 and the player is told to place one.
        const int buoy = chosen_buoy_ >= 0 ? chosen_buoy_ : static_cast<int>(history_.draft().buoys.size()) - 1;
        if (buoy < 0) {
            say(QStringLiteral("Place a buoy on the water first: click where it goes."));
            return;
        }
        // Read before the change, because refresh() empties and refills the list.
        const int row = gate_list_->currentRow();
        change([&](t_course_draft& d) {
            // The new gate goes right after the selected one. With no selection, or with the
            // finish selected, it goes at the end and becomes the new finish. Of three gates, row
            // 0 inserts at 1, while row 2 appends at 3. The iterator is taken from d, the very
            // draft being edited, as insert() requires.
            const auto at = row >= 0 && row + 1 < static_cast<int>(d.gates.size()) ? d.gates.begin() + row + 1 : d.gates.end();
            d.gates.insert(at, {buoy, 1, false});
        });
        // Selects the gate just added. The list is now one longer: after adding to three gates,
        // row 0 leads to row 1 and row 2 to the last row, 3.
        gate_list_->setCurrentRow(row >= 0 && row + 1 < gate_list_->count() - 1 ? row + 1 : gate_list_->count() - 1);
    }));
    gate_buttons->addWidget(button(QStringLiteral("Re&move"), [this] {
        const int row = gate_list_->currentRow();
        // The list has one row for each gate in the same order, so the row is also the index into
        // gates. Afterwards refresh() keeps the same row number, which now holds the gate that
        // followed.
        if (row >= 0)
            change([&](t_course_draft& d) { d.gates.erase(d.gates.begin() + row); });
    }));
    gates->addLayout(gate_buttons);
    auto* order_buttons = new QHBoxLayout;
    // Swaps the selected gate with its neighbour; at either end of the list nothing happens. Start
    // and finish are only positions, so moving a gate to row 0 makes it the start.
    auto move_gate = [this](int by) {
        const int row = gate_list_->currentRow();
        const int to = row + by;
        if (row < 0 || to < 0 || to >= gate_list_->count())
            return;
        change([&](t_course_draft& d) { std::swap(d.gates[static_cast<std::size_t>(row)], d.gates[static_cast<std::size_t>(to)]); });
        // The selection follows the gate, so pressing the button again carries the same gate
        // further.
        gate_list_->setCurrentRow(to);
    };
    order_buttons->addWidget(button(QStringLiteral("Earlier"), [move_gate] { move_gate(-1); }));
    order_buttons->addWidget(button(QStringLiteral("Later"), [move_gate] { move_gate(1); }));
    gates->addLayout(order_buttons);
    auto* gate_form = new QFormLayout;
    gate_form->addRow(QStringLiteral("Buoy:"), gate_buoy_);
    gate_form->addRow(QStringLiteral("Line:"), gate_direction_);
    gate_form->addRow(QStringLiteral("Keep:"), gate_side_);
    gates->addLayout(gate_form);
    gates->addWidget(button(QStringLiteral("Remove &Buoy"), [this] {
        const int buoy = chosen_buoy_;
        if (buoy < 0)
            return;
        // Gates refer to buoys by index, so a buoy still in use must stay, or its gates would
        // point at another buoy or past the end.
        for (const t_draft_gate& g : history_.draft().gates)
            if (g.buoy == buoy) {
                say(QStringLiteral("Buoy %1 serves a gate: remove its gates first.").arg(buoy + 1));
                return;
            }
        // Cleared before the change, whose refresh() would otherwise highlight the buoy that
        // slides into the freed index.
        chosen_buoy_ = -1;
        change([&](t_course_draft& d) {
            // The buoys after the erased one move down by one, and the gates must follow in the
            // same edit so that a single undo restores both. The comparison counts as 1 or 0: with
            // buoy 1 removed, a gate on buoy 3 moves to 2 and a gate on buoy 0 stays.
            d.buoys.erase(d.buoys.begin() + buoy);
            for (t_draft_gate& g : d.gates)
                g.buoy -= g.buoy > buoy;
        });
    }));
    auto* history_buttons = new QHBoxLayout;
    history_buttons->addWidget(undo_button_);
    history_buttons->addWidget(redo_button_);
    gates->addLayout(history_buttons);
    auto* file_buttons = new QHBoxLayout;
    file_buttons->addWidget(button(QStringLiteral("&Try It"), [this] { try_it(); }));
    file_buttons->addWidget(button(QStringLiteral("&Save"), [this] { save(); }));
    auto* share_buttons = new QHBoxLayout;
    share_buttons->addWidget(button(QStringLiteral("E&xport..."), [this] { export_course(); }));
    share_buttons->addWidget(button(QStringLiteral("&Import..."), [this] { import_courses(); }));

    // The column of gate controls scrolls rather than make the window taller than a small
    // or zoomed screen; the course's own commands stay in sight under it.
    auto* column = new QWidget;
    // Installing the layout moves its controls from the editor into column, and setWidget() below
    // hands column, made without a parent, to the scroll area.
    column->setLayout(gates);
    auto* column_view = new QScrollArea(this);
    column_view->setWidget(column);
    column_view->setWidgetResizable(true);
    column_view->setFrameShape(QFrame::NoFrame);
    column_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the horizontal bar off, anything too wide would be cut off out of reach. The width
    // therefore allows for the controls and the vertical bar together, and is measured after the
    // layout is filled.
    column_view->setMinimumWidth(column->minimumSizeHint().width() + column_view->verticalScrollBar()->sizeHint().width());
    auto* side = new QVBoxLayout;
    side->addWidget(column_view, 1);
    side->addLayout(file_buttons);
    side->addLayout(share_buttons);
    auto* middle = new QHBoxLayout;
    middle->addWidget(water_view_, 3);
    middle->addLayout(side, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 3); // the water first; the verdict scrolls
    layout->addWidget(verdict_text_, 1);

    // Undo and redo step through history_ directly instead of calling change(), as going back must
    // not be recorded as a new edit.
    connect(undo_button_, &QPushButton::clicked, this, [this] {
        history_.undo();
        refresh();
    });
    connect(redo_button_, &QPushButton::clicked, this, [this] {
        history_.redo();
        refresh();
    });
    // The shortcuts click the buttons, and a disabled button ignores click(), so the keys obey the
    // same can_undo() and can_redo() state that refresh() sets.
    connect(new QShortcut(QKeySequence::Undo, this), &QShortcut::activated, undo_button_, &QPushButton::click);
    connect(new QShortcut(QKeySequence::Redo, this), &QShortcut::activated, redo_button_, &QPushButton::click);
    // activated comes only from the player's own choice, not from setCurrentIndex(), so
    // load_courses() and the restoring code can set the box without starting choose_course()
    // again.
    connect(course_box_, &QComboBox::activated, this, [this](int index) { choose_course(index); });
    // A title typed is one change, made when the typing ends.
    connect(title_edit_, &QLineEdit::editingFinished, this, [this] {
        const std::string title = title_edit_->text().toStdString();
        // editingFinished also comes when the field merely loses focus; without this test, passing
        // through it would add an empty step to the undo history.
        if (history_.draft().title != title)
            change([&](t_course_draft& d) { d.title = title; });
    });
    connect(gate_list_, &QListWidget::currentRowChanged, this, [this] { show_gate(); });
    // Applies an edit to the selected gate. refreshing_ matters most for the spin box, whose
    // valueChanged is also sent when show_gate() sets its range or value; without the test,
    // showing a gate would edit it. It is captured by value below because it is a local of
    // build(), which has returned by the time the signals come.
    auto gate_edit = [this](const std::function<void(t_draft_gate&)>& edit) {
        const int row = gate_list_->currentRow();
        if (refreshing_ || row < 0 || row >= static_cast<int>(history_.draft().gates.size()))
            return;
        change([&](t_course_draft& d) { edit(d.gates[static_cast<std::size_t>(row)]); });
    };
    connect(gate_buoy_, &QSpinBox::valueChanged, this, [gate_edit](int value) { gate_edit([&](t_draft_gate& g) { g.buoy = value - 1; }); });
    connect(gate_direction_, &QComboBox::activated, this,
            [gate_edit](int index) { gate_edit([&](t_draft_gate& g) { g.direction = index; }); });
    connect(gate_side_, &QComboBox::activated, this,
            [gate_edit](int index) { gate_edit([&](t_draft_gate& g) { g.starboard = index == 1; }); });

    // Goes to history_ directly so that a refusal gets its own wording and the new buoy, the last
    // in the list, is chosen before the one refresh. Add Gate then uses that buoy without a
    // further click.
    water_view_->on_place = [this](t_buoy_place place) {
        const std::string fault = history_.change([&](t_course_draft& d) { d.buoys.push_back(place); });
        if (!fault.empty()) {
            say(QStringLiteral("No buoy placed: %1.").arg(QString::fromStdString(fault)));
            return;
        }
        chosen_buoy_ = static_cast<int>(history_.draft().buoys.size()) - 1;
        refresh();
    };
    water_view_->on_choose = [this](int buoy) {
        chosen_buoy_ = buoy;
        refresh();
    };
    // started lives in shared memory so that it lasts from one call to the next and is common to
    // copies of this handler. It turns true once a step of this drag is accepted.
    water_view_->on_drag = [this, started = std::make_shared<bool>(false)](int buoy, t_buoy_place place, bool first) {
        if (first)
            *started = false;
        // Writes the absolute place and not an offset, so a refused step leaves no error for the
        // next to build on.
        auto move = [&](t_course_draft& d) { d.buoys[static_cast<std::size_t>(buoy)] = place; };
        // The drag's steps are one change, undone at once.
        const std::string fault = *started ? history_.amend(move) : history_.change(move);
        if (fault.empty())
            *started = true;
        refresh();
    };
}

void t_course_editor::say(const QString& text)
{
    verdict_text_->setPlainText(text);
}

// Reads the file again and starts an empty new course: current_ becomes -1 and history_ is
// replaced. A caller that wants to go on with its course must keep both beforehand and put them
// back. It does not call refresh(); callers do that when their state is whole again.
void t_course_editor::load_courses()
{
    courses_.clear();
    const t_player_courses read = read_player_courses_file(courses_path_);
    // Taken even when there is a fault, since the plans then hold what was read before the damage.
    courses_ = read.plans;
    if (!read.fault.isEmpty())
        say(QStringLiteral("Your course file %1 is damaged (%2): the %3 courses before the damage are kept.")
                .arg(courses_path_, read.fault)
                .arg(courses_.size()));
    course_box_->clear();
    for (const t_course_plan& plan : courses_)
        course_box_->addItem(plan.title.empty() ? QStringLiteral("(untitled)") : QString::fromStdString(plan.title));
    // This entry stays last: rows before it match the indexes of courses_, and count() - 1 means a
    // new course throughout the editor.
    course_box_->addItem(QStringLiteral("(new course)"));
    current_ = -1;
    course_box_->setCurrentIndex(course_box_->count() - 1);
    history_ = t_draft_history();
}

// True means the caller may replace or close the draft: nothing is unsaved, the player discards
// it, or the save succeeded. A refused or failed save() gives false, so the draft stays open with
// the reason on show.
bool t_course_editor::may_leave()
{
    if (!history_.unsaved())
        return true;
    const auto answer = QMessageBox::question(this, editor_caption, QStringLiteral("Save the changes to this course?"),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    return answer == QMessageBox::Discard || save();
}

// Puts the course at index into the editor, or an empty draft for the last entry. An index stays
// right even if may_leave() saves: a known course is replaced in place, and a new one is appended
// after those that could be chosen.
void t_course_editor::choose_course(int index)
{
    // Choosing what is already open does nothing, so it neither asks about saving nor throws away
    // the undo history. A new course has current_ at -1 and must be recognised by the last entry
    // instead.
    if (index == current_ || (index == course_box_->count() - 1 && current_ < 0))
        return;
    if (!may_leave()) {
        // The box has already moved to the player's choice, so it is set back to the course that
        // stays open.
        course_box_->setCurrentIndex(current_ < 0 ? course_box_->count() - 1 : current_);
        return;
    }
    if (index >= 0 && static_cast<std::size_t>(index) < courses_.size()) {
        current_ = index;
        history_ = t_draft_history(draft_of(courses_[static_cast<std::size_t>(index)]));
    } else {
        current_ = -1;
        history_ = t_draft_history();
    }
    // The chosen buoy and the verdict belong to the draft just left; buoy 2 there says nothing
    // about buoy 2 here.
    chosen_buoy_ = -1;
    verdict_.reset();
    say({});
    refresh();
}

void t_course_editor::new_course()
{
    choose_course(course_box_->count() - 1);
}

void t_course_editor::delete_course()
{
    // A new course has no entry in the file, so there is nothing to delete.
    if (current_ < 0)
        return;
    if (QMessageBox::question(this, editor_caption, QStringLiteral("Delete this course for good?")) != QMessageBox::Yes)
        return;
    // The course is taken out of a copy, so a failed write leaves courses_ and the open draft as
    // they were. After a good write the list is read back and an empty new course is shown.
    std::vector<t_course_plan> kept = courses_;
    kept.erase(kept.begin() + current_);
    if (!save_player_courses(courses_path_, kept)) {
        say(QStringLiteral("The course file %1 could not be written.").arg(courses_path_));
        return;
    }
    load_courses();
    refresh();
}

// The common way for the controls to edit the draft: one call is one undo step. The edit receives
// the draft to alter and must not keep a reference to it.
void t_course_editor::change(const std::function<void(t_course_draft&)>& edit)
{
    const std::string fault = history_.change(edit);
    if (!fault.empty())
        say(QStringLiteral("Not done: the course file cannot hold %1.").arg(QString::fromStdString(fault)));
    // Needed after a refusal too: a control may already show the refused value, and this sets it
    // back to the draft's.
    refresh();
}

// Brings the window into line with history_. It leaves the verdict text alone, so a message from
// say() just before it stays readable.
void t_course_editor::refresh()
{
    // Raised before the first control is touched, because emptying and refilling the list sends
    // signals that reach show_gate().
    refreshing_ = true;
    const t_course_draft& draft = history_.draft();
    // An undo can take away the buoy that was chosen; its index would then lie past the end.
    if (chosen_buoy_ >= static_cast<int>(draft.buoys.size()))
        chosen_buoy_ = -1;
    // Set only when different, since setText() moves the cursor to the end and clears the field's
    // own undo.
    if (title_edit_->text().toStdString() != draft.title)
        title_edit_->setText(QString::fromStdString(draft.title));
    const int row = gate_list_->currentRow();
    gate_list_->clear();
    for (std::size_t i = 0; i < draft.gates.size(); ++i)
        gate_list_->addItem(gate_text(draft, i));
    // Keeps the selected row number, or falls back to the last row when the list got shorter: row
    // 2 of three gates becomes row 1 once two are left. With no selection, -1 stays -1.
    gate_list_->setCurrentRow(std::min(row, gate_list_->count() - 1));
    undo_button_->setEnabled(history_.can_undo());
    redo_button_->setEnabled(history_.can_redo());
    t_trial_marks marks;
    // The trial's marks fit only the draft that was tried. Because drafts are compared by content,
    // an edit hides the marks and undoing it brings them back without another trial.
    if (verdict_ && tried_ == draft && !verdict_->trials.empty()) {
        // The race that failed, or the first.
        const t_trial& shown = verdict_->trials[static_cast<std::size_t>(std::max(0, verdict_->failed_trial))];
        marks.track = shown.track;
        marks.water = shown.water;
        // The end of the track is marked only for a race that did not finish.
        if (!shown.sailed.finished())
            marks.end = shown.sailed.end;
        marks.fault_water = verdict_->fault_water;
        for (const t_course_fault& f : verdict_->faults)
            marks.faults.push_back(f.at);
    }
    water_view_->show_course(draft, chosen_buoy_, std::move(marks));
    setWindowTitle(editor_caption + (history_.unsaved() ? QStringLiteral(" *") : QString()));
    refreshing_ = false;
    // Called once more after the guard is down, so the gate controls match the final selection
    // even if the row did not change and sent no signal.
    show_gate();
}

void t_course_editor::show_gate()
{
    const t_course_draft& draft = history_.draft();
    const int row = gate_list_->currentRow();
    const bool has = row >= 0 && row < static_cast<int>(draft.gates.size());
    // This runs both by itself and inside refresh(). Putting the earlier value back, instead of
    // false, keeps the guard up for the rest of an outer refresh().
    const bool was_refreshing = refreshing_;
    refreshing_ = true;
    gate_buoy_->setEnabled(has);
    gate_direction_->setEnabled(has);
    gate_side_->setEnabled(has);
    // The upper end is at least 1, so the range stays valid with no buoys. The range comes before
    // the value, which would otherwise be clamped to the old one.
    gate_buoy_->setRange(1, std::max<int>(1, static_cast<int>(draft.buoys.size())));
    if (has) {
        const t_draft_gate& g = draft.gates[static_cast<std::size_t>(row)];
        gate_buoy_->setValue(g.buoy + 1);
        gate_direction_->setCurrentIndex(g.direction);
        gate_side_->setCurrentIndex(g.starboard ? 1 : 0);
    }
    refreshing_ = was_refreshing;
}

// Sails the draft as it stands, saved or not. An incomplete course is refused first, and the last
// verdict is then left as it was.
void t_course_editor::try_it()
{
    const t_course_draft draft = history_.draft();
    if (const std::string fault = whole_course_fault(draft); !fault.empty()) {
        say(QStringLiteral("Not a whole course yet: %1.").arg(QString::fromStdString(fault)));
        return;
    }
    const std::vector<QSize> waters = trial_waters(water_);
    QElapsedTimer timer;
    timer.start();
    verdict_ = try_course(image_of(plan_of(draft)), 1, waters, true);
    // Stored together with the verdict: refresh() and save() compare against it to decide whether
    // the verdict still speaks for the draft.
    tried_ = draft;
    QString text = verdict_->finished() ? QStringLiteral("The autopilot finishes this course:\n")
                                        : QStringLiteral("Not ready for racing:\n")
                                              + QString::fromStdString(verdict_->why) + QStringLiteral("\n\nAll trials:\n");
    for (const t_trial& trial : verdict_->trials)
        text += QString::fromStdString(trial_words(trial)) + QLatin1Char('\n');
    text += QStringLiteral("(sailed in %1 s)").arg(timer.elapsed() / 1000.0, 0, 'f', 2);
    // Kept apart from the text box, which later messages overwrite, so that save() can show it
    // again.
    verdict_words_ = text;
    say(text);
    refresh();
}

// Writes the draft into the course file and goes on editing it. Returns false, with the reason
// shown and courses_ unchanged, when the course is incomplete, the whole list is refused or the
// write fails; may_leave() relies on that answer.
bool t_course_editor::save()
{
    const t_course_draft& draft = history_.draft();
    // draft refers into history_, which load_courses() replaces below, so the comparison with
    // tried_ at the end needs a copy of its own.
    const t_course_draft draft_copy = draft;
    if (const std::string fault = whole_course_fault(draft); !fault.empty()) {
        say(QStringLiteral("Not saved: %1.").arg(QString::fromStdString(fault)));
        return false;
    }
    std::vector<t_course_plan> next = courses_;
    const t_course_plan plan = plan_of(draft);
    if (current_ >= 0)
        next[static_cast<std::size_t>(current_)] = plan;
    else
        next.push_back(plan);
    // The list is checked as a whole, since a course that is sound by itself may still not fit
    // beside the others.
    if (const QString fault = courses_fault(next); !fault.isEmpty()) {
        say(QStringLiteral("Not saved: %1.").arg(fault));
        return false;
    }
    if (!save_player_courses(courses_path_, next)) {
        say(QStringLiteral("Not saved: the course file %1 could not be written.").arg(courses_path_));
        return false;
    }
    // Worked out before load_courses() resets current_. A new course was appended, so it is the
    // last: saved beside two others, it gets index 2.
    const int index = current_ >= 0 ? current_ : static_cast<int>(next.size()) - 1;
    // Carries the undo steps over the reload, so the player can still undo past a save. The mark
    // is set on the restored history, which is the one that stays.
    const t_draft_history kept = history_;
    load_courses();
    current_ = index;
    course_box_->setCurrentIndex(index);
    history_ = kept;
    history_.mark_saved();
    // The verdict stays in view when it is the saved course's.
    say(QStringLiteral("Saved in %1.").arg(courses_path_) + (verdict_ && tried_ == draft_copy ? QStringLiteral("\n\n") + verdict_words_ : QString()));
    refresh();
    return true;
}

// Writes the draft, with changes not yet saved, as a list of one course. The draft is not marked
// as saved, since the player's own course file is not touched.
void t_course_editor::export_course()
{
    const t_course_draft& draft = history_.draft();
    if (const std::string fault = whole_course_fault(draft); !fault.empty()) {
        say(QStringLiteral("Not exported: %1.").arg(QString::fromStdString(fault)));
        return;
    }
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export Course"), QString(),
                                                      QStringLiteral("Courses (*.course)"));
    if (path.isEmpty())
        return;
    if (!save_file(path, player_courses_bytes({plan_of(draft)})))
        say(QStringLiteral("Not exported: %1 could not be written.").arg(path));
    else
        say(QStringLiteral("Exported to %1.").arg(path));
}

void t_course_editor::import_courses()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Import Courses"), QString(),
                                                      QStringLiteral("Courses (*.course *.dat);;All files (*)"));
    if (!path.isEmpty())
        import_courses_from(path);
}

// Adds a file's courses to the player's while the open draft, its undo steps and its unsaved state
// stay as they are.
void t_course_editor::import_courses_from(const QString& path)
{
    QString error;
    const QByteArray bytes = read_all(path, error);
    if (!error.isEmpty()) {
        say(error);
        return;
    }
    std::vector<t_course_plan> next = courses_;
    // The leading :: is needed: the member function of the same name would otherwise hide the free
    // one. It works on the copy, so a fault leaves courses_ untouched.
    const t_import result = ::import_courses(next, bytes);
    if (!result.fault.isEmpty()) {
        say(QStringLiteral("Nothing imported from %1: %2 Your courses are as they were.").arg(path, result.fault));
        return;
    }
    // When the file held nothing new there is nothing to write, and the course file is left alone.
    if (result.added > 0 && !save_player_courses(courses_path_, next)) {
        say(QStringLiteral("Nothing imported: the course file %1 could not be written.").arg(courses_path_));
        return;
    }
    const t_draft_history kept = history_;
    // The index is put back after the reload, which relies on the courses already held keeping
    // their places ahead of the imported ones.
    const int current = current_;
    load_courses();
    current_ = current;
    course_box_->setCurrentIndex(current < 0 ? course_box_->count() - 1 : current);
    history_ = kept;
    say(QStringLiteral("Imported %1 course(s); %2 already held.").arg(result.added).arg(result.already));
    refresh();
}

// Also serves when the window is already open: it returns to its usual size, is fitted to the
// screen and comes to the front.
void t_course_editor::open()
{
    resize(QSize(1000, 640));
    fit_on_screen(*this);
    show();
    raise();
    activateWindow();
}

// Ignoring the event keeps the window open, as when the player cancels or the save asked for did
// not succeed.
void t_course_editor::closeEvent(QCloseEvent* event)
{
    if (may_leave())
        event->accept();
    else
        event->ignore();
}

void t_course_editor::keyPressEvent(QKeyEvent* event)
{
    // Keys that closed_by_escape() does not take go on to the usual handling.
    if (!closed_by_escape(*this, *event))
        QWidget::keyPressEvent(event);
}
