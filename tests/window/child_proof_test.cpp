// What a child can do to the window through the real event path (the window system's way, through the
// QWindow): clicks that must not hand the keyboard to a button, taps with a finger, and readable choices.
#include "window_fixture.h"

#include "app/startup/qt_translations.h"
#include "platform/colors.h"
#include "platform/contrast.h"

#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

class ChildProofTest : public ActiveFormTest {
  protected:
    // A left click as the window system delivers it: through the window, which gives focus on click.
    void click(const QWidget* control) { QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(control)); }
};

struct DrillSnapshot {
    int32_t currentNo, drillSize, drillMode, attempted, wrong, elapsed;
    QImage list;
    bool operator==(const DrillSnapshot&) const = default;
};

TEST_F(ChildProofTest, KeysBangedAfterAClickOnAButtonNeitherRestartNorStopTheDrill) {
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    click(control<QPushButton>(*form, "BitBtn1"));
    ASSERT_EQ(state().CurrentNo, 1) << "the click started a drill";
    // A solved problem, so that the running list has something to lose.
    type(std::to_string(state().ProblemTable[1].Answer).c_str());
    runPause();
    tick(7);
    const auto snapshot = [this] {
        const DrillState& s = state();
        return DrillSnapshot{s.CurrentNo,
                             s.DrillSize,
                             s.DrillMode,
                             s.AttemptedCount,
                             s.WrongCount,
                             s.ElapsedTenths,
                             form->grab(QRect(0, 130, 430, 560)).toImage()};
    };
    const DrillSnapshot before = snapshot();
    ASSERT_EQ(before.currentNo, 2);

    EXPECT_NE(QApplication::focusWidget(), control<QPushButton>(*form, "BitBtn1"))
        << "a click gives a button no focus";
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window(), key);
    }
    EXPECT_TRUE(snapshot() == before) << "the drill, its counts and its list are as they were";

    for (QPushButton* button :
         {control<QPushButton>(*form, "BitBtn3"), control<QPushButton>(*form, "BitBtn2")}) {
        click(button);
        EXPECT_NE(QApplication::focusWidget(), button) << button->objectName().toStdString();
    }
    ASSERT_EQ(state().DrillMode, ModeEnded);
    tick();
    // Tab still reaches the buttons, and a button reached so still takes the space bar; the start leaves the
    // start button, so that the next space bar cannot start the drill again and wipe what the child did.
    control<QLineEdit>(*form, "Edit1")->setFocus();
    QTest::keyClick(window(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control<QPushButton>(*form, "BitBtn1"));
    QTest::keyClick(window(), Qt::Key_Space);
    EXPECT_EQ(state().DrillMode, ModeRunning);
    EXPECT_NE(QApplication::focusWidget(), control<QPushButton>(*form, "BitBtn1"));
    type(std::to_string(state().ProblemTable[1].Answer).c_str());
    runPause();
    const DrillSnapshot started = snapshot();
    ASSERT_EQ(started.currentNo, 2);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        QTest::keyClick(window(), key);
    }
    EXPECT_TRUE(snapshot() == started) << "the drill, its counts and its list are as they were";
    QTest::keyClick(window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), control<QPushButton>(*form, "BitBtn1"))
        << "the focus moved to the place before the button";
}

// The problem number and the results are for reading: a child's keys, typed after a click on a box or after
// reaching it with Tab, leave every box's text as it was.
TEST_F(ChildProofTest, NoKeyChangesTheProblemNumberOrTheResults) {
    startDrill();
    type("c 9");
    form->BitBtn2Click();
    tick();
    const QLineEdit* const boxes[] = {control<QLineEdit>(*form, "Edit1"), control<QLineEdit>(*form, "Edit2"),
                                      control<QLineEdit>(*form, "Edit3"), control<QLineEdit>(*form, "Edit4"),
                                      control<QLineEdit>(*form, "Edit5"), control<QLineEdit>(*form, "Edit6"),
                                      control<QLineEdit>(*form, "Edit7")};
    QStringList shown;
    for (const QLineEdit* box : boxes) {
        ASSERT_TRUE(box->isVisible()) << box->objectName().toStdString();
        shown.append(box->text());
    }
    const auto typeEverything = [this] {
        for (const Qt::Key key : {Qt::Key_7, Qt::Key_3, Qt::Key_C, Qt::Key_9, Qt::Key_Backspace,
                                  Qt::Key_Delete, Qt::Key_Home, Qt::Key_0}) {
            QTest::keyClick(window(), key);
        }
        QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    };
    QApplication::clipboard()->setText(QStringLiteral("42"));
    for (const QLineEdit* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        click(box);
        ASSERT_EQ(QApplication::focusWidget(), box) << "a click gives a box the focus";
        typeEverything();
    }
    control<RadioGroup>(*form, "RadioGroup1")
        ->item(control<RadioGroup>(*form, "RadioGroup1")->itemIndex())
        ->setFocus();
    for (int step = 0; step < 12; ++step) {
        QTest::keyClick(window(), Qt::Key_Tab);
        typeEverything();
    }
    for (size_t i = 0; i < std::size(boxes); ++i) {
        EXPECT_EQ(boxes[i]->text(), shown[static_cast<int>(i)]) << boxes[i]->objectName().toStdString();
    }
}

// The right answer given as a child gives it: a double click on its key (two clicks 120 ms apart, the second
// a double click to the window system), the same digit typed twice, or its key held down until the keyboard
// repeats it. Each problem stays right at the first try, and the results read 10 / 10 / 0 / 100 %.
TEST_F(ChildProofTest, ADoubleClickOrAHeldKeyOnTheRightAnswerLeavesEveryProblemRightAtTheFirstTry) {
    const auto keyOf = [this](int32_t digit) {
        const auto rows = keypadTable();
        return control(*form, std::ranges::find(rows, digit, &KeypadKey::digit)->picture);
    };
    startDrill(0);
    for (int32_t n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(state().CurrentNo, n);
        const int32_t answer = state().ProblemTable[n].Answer;
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + answer);
        const QString text = QString::number(answer);
        switch (n % 3) {
        case 0: // a double click on the key
            QTest::mouseClick(window(), Qt::LeftButton, {}, centreOf(keyOf(answer)));
            QTest::qWait(120);
            QTest::mouseDClick(window(), Qt::LeftButton, {}, centreOf(keyOf(answer)));
            break;
        case 1: // the digit typed twice
            QTest::keyClick(window(), key);
            QTest::keyClick(window(), key);
            break;
        default: // the key held down: one press, the keyboard's repeats, one release
            QTest::simulateEvent(window(), true, key, {}, text, false);
            for (int i = 0; i < 20; ++i) {
                QTest::simulateEvent(window(), false, key, {}, text, true);
                QTest::simulateEvent(window(), true, key, {}, text, true);
            }
            QTest::simulateEvent(window(), false, key, {}, text, false);
            break;
        }
        EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden()) << "no wrong-answer mouse";
        EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden()) << "no \"ちがうよ\" beside \"ＯＫ!\"";
        if (n < 10) {
            runPause();
        }
    }
    tick();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("10"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit2")->text(), QStringLiteral("10"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit3")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("100%"));
}

// A wrong digit held down is one wrong answer, not one for each repeat.
TEST_F(ChildProofTest, AWrongKeyHeldDownCountsOnce) {
    chooseSum(1, 3, 4);
    startDrill(0);
    QTest::simulateEvent(window(), true, Qt::Key_5, {}, QStringLiteral("5"), false);
    for (int i = 0; i < 20; ++i) {
        QTest::simulateEvent(window(), false, Qt::Key_5, {}, QStringLiteral("5"), true);
        QTest::simulateEvent(window(), true, Qt::Key_5, {}, QStringLiteral("5"), true);
    }
    QTest::simulateEvent(window(), false, Qt::Key_5, {}, QStringLiteral("5"), false);
    EXPECT_EQ(state().WrongCount, 1);
    EXPECT_TRUE(showsPictureOf(control<ImageControl>(*form, "Image27"), digit(5)));
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image68"), control<ImageControl>(*form, "Image23")));
}

// Return and Enter press a push button that has the keyboard focus, as Space does; a button that a click
// did not give the focus takes none of them.
TEST_F(ChildProofTest, ReturnAndEnterPressAFocusedButton) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } const cases[] = {{"Return", Qt::Key_Return, {}},
                       {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                       {"Space", Qt::Key_Space, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        control<QPushButton>(*form, "BitBtn1")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window(), c.key, c.modifiers);
        ASSERT_EQ(state().CurrentNo, 1) << "the start button started a drill";
        ASSERT_EQ(state().DrillMode, ModeRunning);
        control<QPushButton>(*form, "BitBtn2")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window(), c.key, c.modifiers);
        EXPECT_EQ(state().DrillMode, ModeEnded) << "the stop button ended it";

        SetUp();
        click(control<QPushButton>(*form, "BitBtn1"));
        ASSERT_EQ(state().DrillMode, ModeRunning);
        ASSERT_NE(QApplication::focusWidget(), control<QPushButton>(*form, "BitBtn1"));
        answerUpTo(2);
        QTest::keyClick(window(), c.key, c.modifiers);
        EXPECT_EQ(state().CurrentNo, 2) << "no key after a click starts the drill again";
    }
}

// Qt's own texts read in the window's language: an edit box's context menu is Japanese.
TEST_F(ChildProofTest, QtsOwnMenusReadInJapanese) {
    installQtTranslations(*QCoreApplication::instance());
    const std::unique_ptr<QMenu> menu(control<QLineEdit>(*form, "Edit7")->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->text());
    }
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_TRUE(texts.join(u' ').contains(QStringLiteral("コピー"))) << texts.join(u' ').toStdString();
    EXPECT_FALSE(texts.join(u' ').contains(QStringLiteral("Copy"))) << texts.join(u' ').toStdString();
}

// One mouse button held on "ちがうよ" while "c" hides it, then a click on a key with another button: on
// a desktop the key gets that press, and every key must show its own face once no button is held.
TEST_F(ChildProofTest, AKeyPressedWhileAnotherButtonIsHeldElsewhereNeverStaysSunken) {
    struct Case {
        Qt::MouseButton held, clicking;
        bool releaseHeldFirst;
    } const cases[] = {
        {Qt::RightButton, Qt::LeftButton, false},  {Qt::RightButton, Qt::LeftButton, true},
        {Qt::LeftButton, Qt::RightButton, false},  {Qt::LeftButton, Qt::RightButton, true},
        {Qt::MiddleButton, Qt::LeftButton, false}, {Qt::LeftButton, Qt::MiddleButton, true},
    };
    // Every digit the cases type is wrong, so problem 1 stays on screen.
    chooseSum(1, 1, 1);
    startDrill();
    const QImage face = control<ImageControl>(*form, "Image44")->picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held << ", clicking " << c.clicking << ", release "
                                        << (c.releaseHeldFirst ? "held" : "clicking") << " first");
        ASSERT_EQ(state().CurrentNo, 1);
        type("c c 3");
        ASSERT_TRUE(control<QLabel>(*form, "Label12")->isVisible()) << "a wrong answer shows ちがうよ";
        const QPoint words = centreOf(control<QLabel>(*form, "Label12"));
        QTest::mousePress(window(), c.held, {}, words);
        type("c");
        ASSERT_FALSE(control<QLabel>(*form, "Label12")->isVisible());
        const QPoint key = centreOf(control<ImageControl>(*form, "Image44"));
        QSignalSpy downs(control<ImageControl>(*form, "Image44"), &ImageControl::mouseDown),
            ups(control<ImageControl>(*form, "Image44"), &ImageControl::mouseUp);
        QTest::mousePress(window(), c.clicking, {}, key);
        if (c.releaseHeldFirst) {
            QTest::mouseRelease(window(), c.held, {}, words);
            QTest::mouseRelease(window(), c.clicking, {}, key);
        } else {
            QTest::mouseRelease(window(), c.clicking, {}, key);
            QTest::mouseRelease(window(), c.held, {}, words);
        }
        EXPECT_EQ(control<ImageControl>(*form, "Image44")->picture(), face) << "the 1 key shows its own face";
        EXPECT_EQ(downs.count(), ups.count()) << "every press of the key is released";
        EXPECT_EQ(state().TypedValue, c.clicking == Qt::LeftButton ? 1 : 0)
            << "a left press and release inside the key types its digit once";
        type("c c");
    }
}

// A finger on a touch screen: the key sinks while touched and its digit comes on lifting the finger inside
// the key; a finger slid off the key before lifting enters nothing. Taps on the push buttons work too.
TEST_F(ChildProofTest, AFingerTapsKeysAndButtons) {
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* finger = device.get();
    const auto tap = [&](const QWidget* control) {
        QTest::touchEvent(window(), finger).press(0, centreOf(control), window());
        QTest::touchEvent(window(), finger).release(0, centreOf(control), window());
    };
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    chooseSum(1, 2, 1);
    tap(control<QPushButton>(*form, "BitBtn1"));
    ASSERT_EQ(state().DrillMode, ModeRunning) << "a tap on the start button starts a drill";

    const QImage face = control<ImageControl>(*form, "Image46")->picture();
    QTest::touchEvent(window(), finger).press(0, centreOf(control<ImageControl>(*form, "Image46")), window());
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image46"), control<ImageControl>(*form, "Image55")))
        << "the 3 key sinks under the finger";
    EXPECT_EQ(state().TypedValue, 0) << "nothing is entered before the finger lifts";
    QTest::touchEvent(window(), finger)
        .move(0, centreOf(control<ImageControl>(*form, "Image46")) + QPoint(70, 0), window());
    QTest::touchEvent(window(), finger)
        .release(0, centreOf(control<ImageControl>(*form, "Image46")) + QPoint(70, 0), window());
    EXPECT_EQ(control<ImageControl>(*form, "Image46")->picture(), face);
    EXPECT_EQ(state().TypedValue, 0) << "lifted outside the key";

    tap(control<ImageControl>(*form, "Image46"));
    EXPECT_EQ(control<ImageControl>(*form, "Image46")->picture(), face);
    EXPECT_EQ(state().TypedValue, 3);
    EXPECT_TRUE(control<QLabel>(*form, "Label13")->isVisible()) << "3 is right";

    tap(control<QPushButton>(*form, "BitBtn3"));
    EXPECT_TRUE(control<QFrame>(*form, "Panel1")->isVisible()) << "a tap on the hint button shows the blocks";
    tap(control<QPushButton>(*form, "BitBtn2"));
    EXPECT_EQ(state().DrillMode, ModeEnded) << "a tap on the stop button shows the results";
}

TEST_F(ChildProofTest, EveryDrillLengthReadsAtAGlanceAndTheChosenOneStandsOut) {
    const QColor green = clGreen;
    for (int chosen = 0; chosen < control<RadioGroup>(*form, "RadioGroup1")->itemCount(); ++chosen) {
        control<RadioGroup>(*form, "RadioGroup1")->item(chosen)->click();
        const QImage shot = screen();
        for (int i = 0; i < control<RadioGroup>(*form, "RadioGroup1")->itemCount(); ++i) {
            SCOPED_TRACE(testing::Message() << "item " << i << ", item " << chosen << " chosen");
            QRadioButton* item = control<RadioGroup>(*form, "RadioGroup1")->item(i);
            QStyleOptionButton option;
            option.initFrom(item);
            const QRect indicator = item->style()
                                        ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, item)
                                        .translated(item->mapTo(form.get(), QPoint(0, 0)));
            // The ring between the edge and the dot, and the middle where the dot of the chosen item sits.
            const QColor ring(shot.pixel(indicator.center() + QPoint(indicator.width() / 2 - 3, 0)));
            const QColor middle(shot.pixel(indicator.center()));
            EXPECT_GE(contrastRatio(ring, green), 3.0) << "the circle stands out from the window";
            if (i == chosen) {
                EXPECT_GE(contrastRatio(middle, ring), 3.0) << "the chosen item has a dot of clear contrast";
            } else {
                EXPECT_LT(contrastRatio(middle, ring), 1.2) << "the others have none";
            }
        }
    }
    const ControlRow& row = rowOf(&FormControls::RadioGroup1);
    EXPECT_EQ(control<RadioGroup>(*form, "RadioGroup1")->geometry(),
              QRect(row.left, row.top, row.width, row.height))
        << "the items fit the group where the definition puts it";
}

} // namespace
