// Drives the real window as a child can, through the window system's path (events to the QWindow, so that
// mouse grabs, double clicks and focus on click happen as on a desktop) with its real timers running: keys,
// auto-repeated keys and Ctrl and Shift combinations, clicks, presses and releases of any button anywhere,
// double clicks, the push buttons and the radio items, timer ticks, and resizing, hiding, minimising, closing
// and destroying the window, also while a button is held. After every event it checks the drill's
// invariants. POKORIN_FUZZ_SEED and POKORIN_FUZZ_EVENTS set the seed and the number of events (for runs of
// millions); a failure names its seed and event, and the same seed replays it.
#include "window_fixture.h"

#include "app/window_definition.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

class FormFuzzTest : public FormTest {
  protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        FormTest::SetUp();
        open();
    }

    // A new window under test, whose drill replays from the seed: its timers run and it has the keyboard.
    void open() {
        FormTest::open(seed_);
        control<QTimer>(*form, "Timer1")->start();
        control<QTimer>(*form, "Timer2")->start();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        faces_.clear();
        for (ImageControl* key : keypadKeys(*form)) {
            faces_[key] = key->picture();
        }
    }

    void checkInvariants(uint64_t event) {
        const DrillState& s = state();
        SCOPED_TRACE(testing::Message() << "after event " << event << ", seed " << seed_);
        ASSERT_GE(s.CurrentNo, 0);
        ASSERT_LE(s.CurrentNo, s.DrillSize);
        ASSERT_GE(s.AttemptedCount, 0);
        ASSERT_LE(s.AttemptedCount, s.DrillSize);
        ASSERT_GE(s.WrongCount, 0);
        ASSERT_GE(s.ElapsedTenths, 0);
        ASSERT_TRUE(s.OkPause == 0 || s.OkPause == 1);
        ASSERT_GE(s.OkPauseTicks, 0);
        ASSERT_LE(s.OkPauseTicks, 5);
        ASSERT_TRUE(s.DrillMode == ModeIdle || s.DrillMode == ModeRunning || s.DrillMode == ModeEnded);
        for (int k = 1; k <= 500; ++k) {
            const int32_t status = s.ProblemTable[k].Status;
            ASSERT_TRUE(status == StatusNotShown || status == StatusFirstTry || status == StatusMissed) << k;
        }

        // Once more is offered only on the results screen, and only of problems that were missed.
        if (control<QPushButton>(*form, "onceMoreButton")->isVisible()) {
            ASSERT_NE(s.DrillMode, ModeRunning);
            ASSERT_FALSE(engine.missedProblems().empty());
        }

        // The keys are all enabled or all disabled, and never usable while the cover lies over them nor
        // disabled while it does not.
        const bool enabled = control<ImageControl>(*form, "Image41")->isEnabled();
        for (ImageControl* key : keypadKeys(*form)) {
            ASSERT_EQ(key->isEnabled(), enabled) << key->objectName().toStdString();
        }
        if (control<ImageControl>(*form, "Image64")->isHidden()) {
            ASSERT_TRUE(enabled) << "the keypad is uncovered but disabled";
        }
        if (held_.empty()) {
            for (const auto& [key, face] : faces_) {
                ASSERT_EQ(key->picture(), face) << key->objectName().toStdString() << " stays sunken";
            }
        }

        if (s.ProblemCount == 0) {
            return;
        }
        for (int k = 1; k <= s.ProblemCount; ++k) {
            const TProblem& p = s.ProblemTable[k];
            ASSERT_EQ(p.Answer, p.Operand1 + p.Operand2);
            ASSERT_LE(p.Answer, 9);
            ASSERT_GE(std::min(p.Operand1, p.Operand2), 0);
        }
        // A drill of once more plays just the problems it was given; any other, the two-pass deck.
        if (s.ProblemCount != 110) {
            ASSERT_EQ(s.ProblemCount, s.DrillSize) << "a drill of once more";
            return;
        }
        for (const int first : {1, 56}) {
            std::set<std::tuple<int, int, int>> pass;
            for (int k = first; k < first + 55; ++k) {
                const TProblem& p = s.ProblemTable[k];
                pass.insert({p.Operand1, p.Operand2, p.Answer});
            }
            ASSERT_EQ(pass.size(), 55u) << "each pass holds every problem once";
        }
    }

    // A key press with its text, through the window: each character that stands for a key of the keypad
    // reaches the drill exactly once, as it does when the same keys go to a copy of the drill straight, and a
    // key that the keyboard repeats while it is held reaches it not at all. Between two problems the pause
    // may end inside the event, and with it the typed value; so may the drill.
    void typeThroughWindow(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers, bool repeat) {
        const bool pausing = state().OkPause != 0;
        DrillEngine straight = engine;
        for (const QChar character : repeat ? QString() : text) {
            const std::optional<int32_t> keypadKey = keypadKeyOf(character);
            if (keypadKey == ClearKey) {
                straight.clearDigit();
            } else if (keypadKey) {
                straight.typeDigit(*keypadKey);
            }
        }
        QTest::simulateEvent(window(), true, key, modifiers, text, repeat);
        const bool endedInside =
            straight.state().DrillMode == ModeRunning && state().DrillMode != ModeRunning;
        if (!pausing && !endedInside) {
            ASSERT_EQ(state().TypedValue, straight.state().TypedValue)
                << "the text \"" << text.toStdString() << "\" with modifiers " << modifiers.toInt()
                << (repeat ? ", repeated" : "") << ", focus on "
                << (QApplication::focusWidget() != nullptr
                        ? QApplication::focusWidget()->objectName().toStdString()
                        : std::string("nothing"));
        }
    }

    void mouse(QTest::MouseAction action, Qt::MouseButton button, QPoint pos) {
        QTest::mouseEvent(action, window(), button, {}, pos);
    }

    uint64_t seed_ = fromEnvironment("POKORIN_FUZZ_SEED", 20261216);
    std::map<ImageControl*, QImage> faces_;
    // The buttons held down, with where they went down.
    std::map<Qt::MouseButton, QPoint> held_;
};

TEST_F(FormFuzzTest, RandomInputNeverBreaksTheDrill) {
    const uint64_t events = fromEnvironment("POKORIN_FUZZ_EVENTS", 3000);
    std::mt19937_64 random(seed_);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    RecordProperty("seed", std::to_string(seed_));

    const Qt::Key specialKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Enter,
                                   Qt::Key_Escape, Qt::Key_Space,   Qt::Key_Backspace, Qt::Key_Delete,
                                   Qt::Key_Left,   Qt::Key_Up,      Qt::Key_Down,      Qt::Key_Right,
                                   Qt::Key_Home,   Qt::Key_F1,      Qt::Key_F10,       Qt::Key_Menu};
    const Qt::KeyboardModifiers modifierChoices[] = {
        Qt::NoModifier,    Qt::NoModifier,      Qt::NoModifier,
        Qt::ShiftModifier, Qt::ControlModifier, Qt::ControlModifier | Qt::ShiftModifier,
        Qt::AltModifier};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const char digitsAndC[] = "0123456789cC";
    auto somewhere = [&] {
        return below(3) != 0 ? QPoint(560 + below(233), 152 + below(281))
                             : QPoint(below(form->width()), below(form->height()));
    };

    for (uint64_t event = 1; event <= events; ++event) {
        const Qt::KeyboardModifiers modifiers = modifierChoices[below(std::size(modifierChoices))];
        switch (below(16)) {
        case 0:
        case 1:
        case 2: { // the keys a child uses most
            const char key = digitsAndC[below(12)];
            typeThroughWindow(QTest::asciiToKey(key), QString(QLatin1Char(key)), modifiers, false);
            QTest::simulateEvent(window(), false, QTest::asciiToKey(key), modifiers,
                                 QString(QLatin1Char(key)), false);
            break;
        }
        case 3: { // a key held down until it repeats
            const char key = digitsAndC[below(12)];
            const int repeats = 1 + below(6);
            for (int i = 0; i < repeats && !HasFatalFailure(); ++i) {
                typeThroughWindow(QTest::asciiToKey(key), QString(QLatin1Char(key)), modifiers, i > 0);
            }
            QTest::simulateEvent(window(), false, QTest::asciiToKey(key), modifiers,
                                 QString(QLatin1Char(key)), false);
            break;
        }
        case 4: { // any character, control characters and Japanese included
            const QString text(QChar(static_cast<char16_t>(1 + below(below(8) == 0 ? 0x3100 : 127))));
            typeThroughWindow(Qt::Key_unknown, text, modifiers, false);
            QTest::simulateEvent(window(), false, Qt::Key_unknown, modifiers, text, false);
            break;
        }
        case 5:
            QTest::keyClick(window(), specialKeys[below(std::size(specialKeys))], modifiers);
            break;
        case 6:
        case 7: { // a click or a double click, usually on the keypad
            const Qt::MouseButton button = buttons[below(3)];
            if (held_.count(button) == 0) {
                mouse(below(6) == 0 ? QTest::MouseDClick : QTest::MouseClick, button, somewhere());
            }
            break;
        }
        case 8: { // a button goes down or up, possibly far from where it went down
            const Qt::MouseButton button = buttons[below(3)];
            if (held_.count(button) != 0) {
                mouse(QTest::MouseRelease, button, QPoint(below(form->width()), below(form->height())));
                held_.erase(button);
            } else {
                const QPoint pos = somewhere();
                mouse(QTest::MousePress, button, pos);
                held_[button] = pos;
            }
            break;
        }
        case 9:
            if (held_.empty()) {
                QPushButton* pushButtons[] = {
                    control<QPushButton>(*form, "BitBtn1"), control<QPushButton>(*form, "BitBtn2"),
                    control<QPushButton>(*form, "BitBtn3"), control<QPushButton>(*form, "onceMoreButton")};
                mouse(QTest::MouseClick, Qt::LeftButton, centreOf(pushButtons[below(4)]));
            }
            break;
        case 10:
            if (held_.empty()) {
                mouse(QTest::MouseClick, Qt::LeftButton,
                      centreOf(control<RadioGroup>(*form, "RadioGroup1")->item(below(4))));
            }
            break;
        case 11:
        case 12: // time goes by: ticks straight away, and now and then the real timers
            form->Timer1Timer();
            form->Timer2Timer();
            if (below(8) == 0) {
                QTest::qWait(below(120));
            }
            break;
        case 13:
            switch (below(4)) {
            case 0:
                form->resize(100 + below(1200), 100 + below(900));
                break;
            case 1:
                form->hide();
                form->show();
                break;
            case 2:
                form->showMinimized();
                form->showNormal();
                break;
            default:
                form->close();
                form->show();
                break;
            }
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
            break;
        case 14: // Tab to a push button, then space or Enter
            QTest::keyClick(window(), Qt::Key_Tab);
            QTest::keyClick(window(), below(2) == 0 ? Qt::Key_Space : Qt::Key_Return);
            break;
        default:
            if (below(40) == 0) { // the window goes away, with whatever is held, and a new one opens
                if (!control<ImageControl>(*form, "Image64")->isVisible() &&
                    held_.count(Qt::LeftButton) == 0) {
                    mouse(QTest::MousePress, Qt::LeftButton, centreOf(keypadKeys(*form)[below(11)]));
                }
                form.reset();
                open();
                // The buttons come up over the new window, which never saw them go down.
                for (const auto& [button, pos] : held_) {
                    mouse(QTest::MouseRelease, button, pos);
                }
                held_.clear();
            }
            break;
        }
        if (!HasFatalFailure()) {
            checkInvariants(event);
        }
        if (HasFatalFailure()) {
            FAIL() << "seed " << seed_ << ", event " << event;
        }
    }

    // The window is destroyed with a key still held down, as when it is closed in the middle of a press.
    form->resize(kClientWidth, kClientHeight);
    while (QWidget* popup = QApplication::activePopupWidget()) { // an edit box's context menu
        popup->close();
    }
    for (const auto& [button, pos] : held_) {
        mouse(QTest::MouseRelease, button, pos);
    }
    held_.clear();
    if (control<ImageControl>(*form, "Image64")->isVisible()) {
        mouse(QTest::MouseClick, Qt::LeftButton, centreOf(control<QPushButton>(*form, "BitBtn1")));
    }
    mouse(QTest::MousePress, Qt::LeftButton, centreOf(control<ImageControl>(*form, "Image50")));
    ASSERT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image50"), control<ImageControl>(*form, "Image59")))
        << "the 7 key is held down at the teardown";
}

} // namespace
