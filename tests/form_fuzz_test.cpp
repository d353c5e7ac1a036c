// Drives the real window with a long random mix of keys, clicks, presses, button and radio changes and timer
// ticks, and checks the drill's invariants after every event. POKORIN_FUZZ_SEED and POKORIN_FUZZ_EVENTS set
// the seed and the number of events (for runs of millions).
#include "window_fixture.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

// An unset or empty variable gives the fallback. strtoull stops at the first character that is not
// a digit, so "4000x" reads as 4000 and plain text as 0.
uint64_t fromEnvironment(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

class FormFuzzTest : public FormTest {
  protected:
    // A failed ASSERT only returns from this function, so the caller has to ask HasFatalFailure()
    // before it goes on. The trace adds the event's number to each failure message.
    void checkInvariants(uint64_t event) {
        const DrillState& s = form->State;
        SCOPED_TRACE(testing::Message() << "after event " << event);
        ASSERT_GE(s.CurrentNo, 0);
        ASSERT_LE(s.CurrentNo, s.DrillSize);
        ASSERT_TRUE(s.OkPause == 0 || s.OkPause == 1);
        ASSERT_GE(s.OkPauseTicks, 0);
        ASSERT_LE(s.OkPauseTicks, 5);
        ASSERT_TRUE(s.DrillMode == ModeIdle || s.DrillMode == ModeRunning || s.DrillMode == ModeEnded);
        for (int k = 1; k <= 500; ++k) {
            const int32_t status = s.ProblemTable[k].Status;
            ASSERT_TRUE(status == StatusNotShown || status == StatusFirstTry || status == StatusMissed) << k;
        }
        // No deck has been built while the count is 0, so there are no passes to check yet.
        if (s.ProblemCount == 0) {
            return;
        }
        ASSERT_EQ(s.ProblemCount, 110);
        // The passes are records 1 to 55 and 56 to 110. Only 55 sums have operands of at least 0
        // and an answer of at most 9, so 55 different ones in a pass means that each is there
        // exactly once.
        for (const int first : {1, 56}) {
            std::set<std::tuple<int, int, int>> pass;
            for (int k = first; k < first + 55; ++k) {
                const TProblem& p = s.ProblemTable[k];
                ASSERT_EQ(p.Answer, p.Operand1 + p.Operand2);
                ASSERT_LE(p.Answer, 9);
                ASSERT_GE(std::min(p.Operand1, p.Operand2), 0);
                pass.insert({p.Operand1, p.Operand2, p.Answer});
            }
            ASSERT_EQ(pass.size(), 55u) << "each pass holds every problem once";
        }
    }
};

TEST_F(FormFuzzTest, RandomInputNeverBreaksTheDrill) {
    const uint64_t seed = fromEnvironment("POKORIN_FUZZ_SEED", 20261216);
    const uint64_t events = fromEnvironment("POKORIN_FUZZ_EVENTS", 4000);
    std::mt19937_64 random(seed);
    // n must be at least 1; the result runs from 0 to n - 1.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
    // The shuffles take their clock from the seed as well, so the decks repeat together with the
    // events.
    form->Random.useCountingClock(seed);
    RecordProperty("seed", std::to_string(seed));

    // The faces are taken before the first event, while no key is pressed, and are compared with
    // the final ones to find a key that stayed down.
    const std::map<ImageControl*, QImage> faces = [&] {
        std::map<ImageControl*, QImage> keyFaces;
        for (ImageControl* key :
             {form->Image41, form->Image44, form->Image45, form->Image46, form->Image47, form->Image48,
              form->Image49, form->Image50, form->Image51, form->Image52, form->Image62}) {
            keyFaces[key] = key->picture();
        }
        return keyFaces;
    }();
    const Qt::Key specialKeys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Return,    Qt::Key_Enter,
                                   Qt::Key_Escape, Qt::Key_Space,   Qt::Key_Backspace, Qt::Key_Delete,
                                   Qt::Key_Left,   Qt::Key_Up,      Qt::Key_Down,      Qt::Key_Right,
                                   Qt::Key_Home,   Qt::Key_F1,      Qt::Key_F10};
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const char digitsAndC[] = "0123456789cC";
    // A QPointer turns null when its widget is destroyed, so a release meant for a widget that is
    // gone can be skipped.
    std::map<Qt::MouseButton, QPointer<QWidget>> held;
    std::map<Qt::MouseButton, QPoint> heldAt;

    // While a button is held, the control that took the press gets every mouse event, as on a real screen.
    auto widgetAt = [&](QPoint pos) -> QWidget* {
        for (const auto& [button, target] : held) {
            if (target) {
                return target;
            }
        }
        // childAt gives null where no child lies under the point; the form itself then gets the
        // event.
        QWidget* target = form->childAt(pos);
        return target != nullptr ? target : form.get();
    };
    for (uint64_t event = 1; event <= events; ++event) {
        QWidget* focus = form->focusWidget() != nullptr ? form->focusWidget() : form.get();
        // The number of case labels sets the odds: digits and C come 3 times in 12, keypad or
        // window clicks and timer ticks 2 in 12 each, the other kinds once.
        switch (below(12)) {
        case 0:
        case 1:
        case 2: // the keys a child uses most
            QTest::keyClick(focus, digitsAndC[below(12)]);
            break;
        case 3: { // any character, control characters and Japanese included
            // Seven times in eight the code is 1 to 127, otherwise 1 to 0x3100, which takes in
            // hiragana and katakana. Adding 1 keeps the null character out.
            const QChar character(static_cast<char16_t>(1 + below(below(8) == 0 ? 0x3100 : 127)));
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(character),
                                below(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        }
        case 4:
            QTest::keyClick(focus, specialKeys[below(static_cast<int>(std::size(specialKeys)))]);
            break;
        case 5:
        case 6: { // a click anywhere, usually on the keypad
            // Two clicks in three fall in the keypad's area, x from 560 to 792 and y from 152 to
            // 432; the rest go anywhere in the window.
            const QPoint pos = below(3) != 0 ? QPoint(560 + below(233), 152 + below(281))
                                             : QPoint(below(form->width()), below(form->height()));
            const Qt::MouseButton button = buttons[below(3)];
            // A button that is already down cannot be clicked, so this event is dropped. If
            // another button is held, widgetAt sends the click to that button's widget, and
            // mapFrom may then give a point outside it.
            if (held.count(button) == 0) {
                QWidget* target = widgetAt(pos);
                QTest::mouseClick(target, button, {}, target->mapFrom(form.get(), pos));
            }
            break;
        }
        case 7: { // a button goes down or up, possibly far from where it went down
            const Qt::MouseButton button = buttons[below(3)];
            const QPoint pos(below(form->width()), below(form->height()));
            // The release goes to the widget that took the press, wherever the pointer is now. The
            // entry is erased even if that widget is gone, or the button would count as held for
            // the rest of the run.
            if (held.count(button) != 0) {
                if (QWidget* target = held[button]) {
                    QTest::mouseRelease(target, button, {}, target->mapFrom(form.get(), pos));
                }
                held.erase(button);
            } else {
                QWidget* target = widgetAt(pos);
                QTest::mousePress(target, button, {}, target->mapFrom(form.get(), pos));
                held[button] = target;
                heldAt[button] = pos;
            }
            break;
        }
        case 8: {
            QPushButton* pushButtons[] = {form->BitBtn1, form->BitBtn2, form->BitBtn3};
            QTest::mouseClick(pushButtons[below(3)], Qt::LeftButton);
            break;
        }
        case 9:
            form->RadioGroup1->item(below(4))->click();
            break;
        default:
            // The handlers are called directly, so ticks come at random points between the events
            // without waiting for real time.
            form->Timer1Timer();
            form->Timer2Timer();
            break;
        }
        checkInvariants(event);
        // Stopping at the first broken event keeps its number in the report, and the seed lets the
        // run be repeated.
        if (HasFatalFailure()) {
            FAIL() << "seed " << seed;
        }
    }
    // Buttons still down after the last event are released where they were pressed, since a key
    // that is rightly held would otherwise look stuck in the comparison below.
    for (auto& [button, target] : held) {
        if (target) {
            QTest::mouseRelease(target, button, {}, target->mapFrom(form.get(), heldAt[button]));
        }
    }
    for (const auto& [key, face] : faces) {
        EXPECT_EQ(key->picture(), face)
            << key->objectName().toStdString() << " is stuck sunken, seed " << seed;
    }

    // The window is destroyed with a key still held down, as when it is closed in the middle of a press.
    if (form->Image64->isVisible()) {
        form->BitBtn1Click();
    }
    // No release follows, so the key is still down when the fixture destroys the form.
    QTest::mousePress(form->Image50, Qt::LeftButton);
    ASSERT_TRUE(showsPictureOf(form->Image50, form->Image59)) << "the 7 key is held down at the teardown";
}

} // namespace
