/* keyboard_test.cpp: the controls' keys against the game tick's repeat, and the edit boxes. */
#include "model/boat.h"
#include "platform/paint_box.h"
#include "view/instr_panel.h"
#include "support/form_fixture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Sends key events straight to the main window or one of its edit boxes, calls the game tick by
// hand, and reads what the boat, the boxes and the dialogs then hold. The Keyboard tests stop the
// session's timers once a race has started, so steps come on the test's own MainTimerTimer calls.
// reset_race puts the boat back to course 330, boom 45 and jib 30, which the expected numbers
// build on. The EscapeKey tests leave the timers running, because they look at whether the
// question holds the main timer and whether the answer starts it again.
class Keyboard : public form_fixture {
protected:
    void SetUp() override
    {
        start_game();
        form->HardItmClick(); // every control shown
        // Starting a race also enables the edit boxes, which are off at the docks; a disabled box
        // would take neither the focus nor the keys sent to it.
        form->NewGameClick();
        form->session().stop_timers(); // the ticks come by hand
    }
    t_boat& boat() { return game().race.boat; }

    // A key going down or up at a widget, perhaps as the system's own repeat of a held key.
    static void key(QObject* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    bool repeat = false, const QString& text = {}, std::uint64_t time = 0)
    {
        QKeyEvent event(type, key, modifiers, text, repeat);
        event.setTimestamp(time);
        // sendEvent delivers before it returns, and to the named object whatever has the focus, so
        // a test picks the receiver and can check the result on the next line.
        QCoreApplication::sendEvent(to, &event);
    }
};

// Key events and ticks in turn; the tiller after each tick.
struct t_key_timeline {
    const char* name;
    // "down", "up", "repeat" (the system's up and down), "x repeat" (the same, of one time and
    // not marked as a repeat, as X may send them), "tick"
    std::vector<std::string> steps;
    std::vector<int> tillers;
};

// A held key steps on the first tick, waits out the second and then steps on each tick; the tick
// after its release still steps once. Four held ticks from 330 so give 331, 331, 332, 333, then
// 334. Taps are counted, not merged: three before one tick move 330 to 333 at once.
TEST_F(Keyboard, a_key_steps_on_the_game_ticks_as_the_mouse_does_and_the_systems_repeat_adds_nothing)
{
    const t_key_timeline timelines[] = {
        {"a tap between ticks", {"down", "up", "tick", "tick", "tick"}, {331, 331, 331}},
        {"a key held over four ticks", {"down", "tick", "tick", "tick", "tick", "up", "tick", "tick"},
         {331, 331, 332, 333, 334, 334}},
        {"three taps between ticks, each a step", {"down", "up", "down", "up", "down", "up", "tick", "tick", "tick"},
         {333, 333, 333}},
        {"ten taps two to a tick", {"down", "up", "down", "up", "tick", "down", "up", "down", "up", "tick", "down", "up",
                                    "down", "up", "tick", "down", "up", "down", "up", "tick", "down", "up", "down",
                                    "up", "tick", "tick"},
         {332, 334, 336, 338, 340, 340}},
        {"a tap, then a key held", {"down", "up", "down", "tick", "tick", "tick", "up", "tick"}, {332, 332, 333, 334}},
        {"the system repeating a held key",
         {"down", "repeat", "repeat", "tick", "repeat", "tick", "repeat", "repeat", "tick", "tick", "repeat", "up",
          "tick", "tick"},
         {331, 331, 332, 333, 334, 334}},
        {"X repeating a held key unmarked",
         {"down", "x repeat", "x repeat", "tick", "x repeat", "tick", "x repeat", "x repeat", "tick", "tick",
          "x repeat", "up", "tick", "tick"},
         {331, 331, 332, 333, 334, 334}},
    };
    // Starts above zero because the plain steps send time 0. Their up and down have equal times as
    // well, yet must count as separate taps, so it takes a shared time other than zero to make a
    // repeat.
    std::uint64_t time = 1000;
    for (const auto& t : timelines) {
        // Back to course 330 for each timeline. Each one also ends with its key up, so no held key
        // carries over into the next.
        form->session().reset_race();
        std::vector<int> tillers;
        for (const std::string& step : t.steps) {
            if (step == "down")
                key(form.get(), QEvent::KeyPress, Qt::Key_Right);
            else if (step == "up")
                key(form.get(), QEvent::KeyRelease, Qt::Key_Right);
            else if (step == "repeat") {
                key(form.get(), QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
                key(form.get(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
            } else if (step == "x repeat") {
                time += 40;
                key(form.get(), QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, false, {}, time);
                key(form.get(), QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, false, {}, time);
            } else {
                // Whatever matched no name above counts as a tick, so a misspelt step would run
                // the game on and add a value to the list.
                form->session().MainTimerTimer();
                tillers.push_back(boat().commanded_course);
            }
        }
        EXPECT_EQ(tillers, t.tillers) << t.name;
    }
}

// A plain key steps by 1; with Shift the tiller moves by 15 and a sail by 5, so Shift+Right gives
// 330 + 15 = 345 and Shift+Down 45 - 5 = 40. Up and Down work the boom unless the cursor is in
// another control's box, while Left reaches the tiller even from the boom's box.
TEST_F(Keyboard, each_key_works_its_own_control_and_up_and_down_the_box_with_the_cursor)
{
    struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        QLineEdit* t_controls::*box; // the box the key goes to, or none
        std::int32_t t_boat::*field;
        int expected;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, nullptr, &t_boat::commanded_course, 329},
        {Qt::Key_Right, Qt::ShiftModifier, nullptr, &t_boat::commanded_course, 345},
        {Qt::Key_Up, Qt::NoModifier, nullptr, &t_boat::boom, 46},
        {Qt::Key_Down, Qt::ShiftModifier, nullptr, &t_boat::boom, 40},
        {Qt::Key_PageUp, Qt::NoModifier, nullptr, &t_boat::jib, 31},
        {Qt::Key_PageDown, Qt::ShiftModifier, nullptr, &t_boat::jib, 25},
        {Qt::Key_Up, Qt::NoModifier, &t_controls::TillerEdit, &t_boat::commanded_course, 331},
        {Qt::Key_Down, Qt::ShiftModifier, &t_controls::JibEdit, &t_boat::jib, 25},
        {Qt::Key_Down, Qt::NoModifier, &t_controls::BoomEdit, &t_boat::boom, 44},
        {Qt::Key_Left, Qt::NoModifier, &t_controls::BoomEdit, &t_boat::commanded_course, 329},
    };
    for (const auto& c : cases) {
        form->session().reset_race();
        // The cast gives both branches one type; a QLineEdit pointer and a form pointer have no
        // common type of their own.
        QObject* to = c.box ? static_cast<QObject*>(game().controls.*c.box) : form.get();
        key(to, QEvent::KeyPress, c.key, c.modifiers);
        key(to, QEvent::KeyRelease, c.key, c.modifiers);
        form->session().MainTimerTimer();
        EXPECT_EQ(boat().*c.field, c.expected) << c.key << " " << (c.box != nullptr);
    }
    // The last case sent Left to this box, which moved the course to 329 and left the boom at the
    // 45 of the reset.
    EXPECT_EQ(controls().BoomEdit->text(), "45"); // keys type nothing into a box

    // Space hoists and lowers the spinnaker; the system's repeat of it does nothing.
    key(controls().TillerEdit, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false, QStringLiteral(" "));
    // The spinnaker is up by now, so a repeat that counted would lower it again and fail the next
    // check.
    key(form.get(), QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true, QStringLiteral(" "));
    EXPECT_TRUE(boat().spinnaker);
    key(form.get(), QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(boat().spinnaker);
    EXPECT_EQ(controls().TillerEdit->text(), "329");

    // At Easy the jib and spinnaker are not shown, and their keys do nothing.
    form->EasyItmClick();
    // Enables the controls for Easy, so that the silence of the two keys comes from the difficulty
    // and not from a disabled panel.
    game().instr_panel->enable_controls(true, easy);
    form->session().reset_race();
    key(form.get(), QEvent::KeyPress, Qt::Key_PageUp);
    key(form.get(), QEvent::KeyRelease, Qt::Key_PageUp);
    key(form.get(), QEvent::KeyPress, Qt::Key_Space);
    form->session().MainTimerTimer();
    EXPECT_EQ(boat().jib, 30);
    EXPECT_FALSE(boat().spinnaker);
}

// A valid number reaches the boat as it is typed, without Enter. Enter then gives up the focus if
// the box is valid or empty; a bad number keeps its text, selected, and leaves the course alone.
TEST_F(Keyboard, enter_applies_the_box_and_gives_the_keys_back_to_the_water)
{
    QLineEdit* tiller = controls().TillerEdit;
    // QLineEdit inserts the event's text, not its key code, so the character goes in both; for a
    // digit the two codes are the same.
    auto type = [&](const QString& text) {
        for (QChar ch : text)
            key(tiller, QEvent::KeyPress, ch.unicode(), Qt::NoModifier, false, QString(ch));
    };
    tiller->setFocus();
    tiller->clear();
    ui.messages.clear();
    type(QStringLiteral("15"));
    key(tiller, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(boat().commanded_course, 15);
    EXPECT_FALSE(tiller->hasFocus());
    // Up is the boom's again, not the tiller's.
    const std::int32_t boom = boat().boom;
    key(form.get(), QEvent::KeyPress, Qt::Key_Up);
    key(form.get(), QEvent::KeyRelease, Qt::Key_Up);
    form->session().MainTimerTimer();
    EXPECT_EQ(boat().boom, boom + 1);
    EXPECT_EQ(boat().commanded_course, 15);
    tiller->setFocus();
    tiller->selectAll();
    type(QStringLiteral("0"));
    EXPECT_EQ(tiller->text(), "0");
    EXPECT_EQ(boat().commanded_course, 0);

    // A bad number is reported again on Enter, and selected for the next try.
    type(QStringLiteral("x"));
    key(tiller, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    // Two messages: one as the x was typed, one on Enter. The list was cleared before the first
    // number, so it also shows that the valid input before this raised none.
    EXPECT_EQ(ui.messages, QStringList(2, QStringLiteral("'0x' is not a valid integer value")));
    EXPECT_EQ(tiller->selectedText(), "0x");
    EXPECT_EQ(boat().commanded_course, 0);
    type(QStringLiteral("90"));
    EXPECT_EQ(boat().commanded_course, 90);
    // Emptied and left so: Enter shows again the course that stands.
    tiller->setText(QString());
    key(tiller, QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    // The standing course comes back padded to three characters, where typing had left a plain 90.
    EXPECT_EQ(tiller->text(), " 90");
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_FALSE(tiller->hasFocus());
    tiller->setFocus();
    tiller->selectAll();
    type(QStringLiteral("90"));

    // Alt with a letter types nothing into the box.
    key(tiller, QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, false, QStringLiteral("p"));
    EXPECT_EQ(tiller->text(), "90");
}

} // namespace

namespace {

class EscapeKey : public form_fixture {
protected:
    void SetUp() override
    {
        start_game();
        form->NewGameClick(); // an Arcade game, racing
    }
};

// The cases share one game and run in order; Yes comes last because it ends the race the others
// need.
TEST_F(EscapeKey, asks_before_it_ends_the_game_and_the_game_waits_for_the_answer)
{
    struct {
        const char* name;
        bool paused; // Pause was on when Escape came
        bool yes;
    } cases[] = {{"No", false, false}, {"No while paused", true, false}, {"Yes", false, true}};
    for (const auto& c : cases) {
        if (c.paused)
            form->PauseItmClick();
        ui.questions.clear();
        ui.yes_no_answers = {c.yes};
        bool waiting = false;
        // Runs while the question is up. After EscapeKeyPress it would be too late to look, as a
        // No has by then started the timer again.
        ui.on_message = [&] { waiting = !form->session().MainTimer->enabled(); };
        form->EscapeKeyPress();
        ui.on_message = nullptr;
        EXPECT_EQ(ui.questions, QStringList{"Stop racing? This ends the game."}) << c.name;
        EXPECT_TRUE(waiting) << c.name << ": the boat sailed on under the question";
        EXPECT_EQ(form->session().racing(), !c.yes) << c.name;
        if (c.yes) {
            EXPECT_EQ(form->menu(), form->menus.MainMenu) << c.name;
            continue;
        }
        // No restores the timer's earlier state: running if the race was, still stopped if Pause
        // was on.
        EXPECT_EQ(form->session().MainTimer->enabled(), !c.paused) << c.name << ": the timer as it was";
        // A second click resumes the race, so the next case starts with the timer running.
        if (c.paused)
            form->PauseItmClick();
    }
    // The menu's Stop Racing stays immediate.
    form->NewGameClick();
    ui.questions.clear();
    form->menus.StopItm->trigger();
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_FALSE(form->session().racing());
}

TEST_F(EscapeKey, after_the_question_the_keys_go_to_the_water_not_back_to_a_box)
{
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget*>(controls().WaterPaintBox)) << "at the start of a race";
    controls().BoomEdit->setFocus();
    // Without the focus in the box first, the check after Escape would pass with nothing having
    // moved it.
    ASSERT_EQ(form->focusWidget(), controls().BoomEdit);
    ui.yes_no_answers = {false};
    form->EscapeKeyPress();
    EXPECT_EQ(form->focusWidget(), static_cast<QWidget*>(controls().WaterPaintBox)) << "a typed key would go into the box";
}

} // namespace
