// What the window shows as a child answers: the slots, the keypad's faces, the keyboard, the feedback, the
// running list and the end of the pause. The rules of judging are the engine's, tested there.
#include "window_fixture.h"

#include "app/running_list.h"
#include "platform/colors.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// Drives the drill window with key and mouse events and checks what the child would see. A test
// fixes the sum of a problem, starts a drill, types or clicks an answer, then moves time on with
// tick() or runPause(). Results are read in three ways: counters in state(), the pictures and
// texts held by the controls, and pixels of a screen grab for the running list. Sums are chosen
// before the drill starts, and tests that loop over cases on a fresh window call SetUp() again in
// each turn.
const QColor green = clGreen;

// Holds the helpers shared by these tests. The two slots of the answer are Image27 and Image68,
// and a slot counts as blank when it shows the same picture as Image23.
class AnswerTest : public FormTest {
  protected:
    // A running 10-problem drill whose problem on screen is the given sum.
    void drillShowing(int32_t operand1, int32_t operand2) {
        // The sum is set for problem 1 before the start, because the drill shows its first problem
        // as soon as it runs.
        chooseSum(1, operand1, operand2);
        startDrill(0);
    }
    // The list cell of problem n: its text area and its mark's top-left corner.
    static QRect cellText(int n) { return {listCell(n).textX, listCell(n).textY, 40, 12}; }
    static QPoint cellMark(int n) { return {listCell(n).markX, listCell(n).markY}; }
    int whitePixelsIn(const QRect& area) { return lightPixelsIn(screen(), area); }
    // Samples a point 4 pixels right of and below the mark's corner, so the colour comes from
    // inside the mark and not from its edge.
    QColor markColour(int n) { return screen().pixel(cellMark(n) + QPoint(4, 4)); }
    // A range is tested instead of one exact colour. The green limit keeps the two marks apart:
    // red needs it below 90 and yellow above 170, so no pixel can pass as both.
    static bool isRed(QColor c) { return c.red() > 170 && c.green() < 90 && c.blue() < 90; }
    static bool isYellow(QColor c) { return c.red() > 190 && c.green() > 170 && c.blue() < 110; }
};

// Each case types a string of keys and compares both slots. A leading zero is not kept: after "0
// 5" the first slot shows 5 and the second is blank. Digits beyond the second are dropped, not
// queued, so "3 3 3 c" leaves one 3 and a second clear empties the answer. Signs and letters other
// than c or C change nothing.
TEST_F(AnswerTest, TypedDigitsFillTheTwoSlots) {
    // Lies outside 0 to 9, so it cannot be mistaken for a digit a slot may show.
    enum { Blank = -1 };
    struct Case {
        const char* keys;
        int first, second; // the digit each slot shows, or Blank
    } const cases[] = {
        {"3 4", 3, 4},
        {"3 4 c", 3, Blank},
        {"3 4 c c", Blank, Blank},
        {"1 2 3", 1, 2}, // a third digit waits for a clear
        {"3 3 3 c", 3, Blank},
        {"3 3 3 c c", Blank, Blank},
        {"0 5", 5, Blank},
        {"9 9 9 9 9 9 9 9 9 9 9 c", 9, Blank},
        {"3 C", Blank, Blank},
        {"3 4 \b", 3, Blank},
        {"x 3 - + 4 =", 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Starts over for each case, so digits left by the one before cannot fill the slots.
        SetUp();
        drillShowing(70, 7); // 77 is never typed, so every digit is wrong
        type(c.keys);
        EXPECT_TRUE(
            showsPictureOf(control<ImageControl>(*form, "Image27"),
                           c.first == Blank ? control<ImageControl>(*form, "Image23") : digit(c.first)));
        EXPECT_TRUE(
            showsPictureOf(control<ImageControl>(*form, "Image68"),
                           c.second == Blank ? control<ImageControl>(*form, "Image23") : digit(c.second)));
    }
}

TEST_F(AnswerTest, TheKeyboardReachesTheDrillWhateverHasTheFocus) {
    drillShowing(3, 4);
    control<QLineEdit>(*form, "Edit1")->setFocus();
    // The key goes to the edit box itself, yet the drill must get it: 3 + 4 = 7 is judged right
    // and the pause begins.
    QTest::keyClick(control<QLineEdit>(*form, "Edit1"), Qt::Key_7, {}, -1);
    EXPECT_EQ(state().OkPause, 1) << "7 was judged right";
    runPause();
    EXPECT_EQ(state().CurrentNo, 2);

    control<QPushButton>(*form, "BitBtn1")->setFocus();
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), Qt::Key_5, {}, -1);
    // If both the button and the window handled the key, the answer would read 55 instead of 5.
    EXPECT_EQ(state().TypedValue, 5) << "a key the button ignores is seen once on its way up";
    // Fills the second slot, so that the clear after it has one digit to take away and 5 to leave
    // behind.
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), Qt::Key_4, {}, -1);
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), 'C', Qt::ShiftModifier, -1);
    EXPECT_EQ(state().TypedValue, 5) << "C as Shift or Caps Lock types it clears too";
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), Qt::Key_Backspace, {}, -1);
    EXPECT_EQ(state().TypedValue, 0) << "and so does the backspace key";
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), Qt::Key_1, {}, -1);
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), 'c', {}, -1);
    EXPECT_EQ(state().TypedValue, 0);
    QTest::keyClick(control<QPushButton>(*form, "BitBtn1"), Qt::Key_3, Qt::KeypadModifier, -1);
    EXPECT_EQ(state().TypedValue, 3) << "the numeric keypad types digits too";
}

// Keeps the raised and the sunken picture of the 7 key, Image50, so that tests can tell which one
// it shows.
class KeypadTest : public AnswerTest {
  protected:
    void SetUp() override {
        AnswerTest::SetUp();
        // Both pictures are taken before any press, while Image50 still shows its own raised face.
        face = control<ImageControl>(*form, "Image50")->picture();
        pressed = control<ImageControl>(*form, "Image59")->picture();
    }
    QPoint inKey() const { return control<ImageControl>(*form, "Image50")->geometry().center(); }
    QImage face, pressed;
};

TEST_F(KeypadTest, ALeftClickShowsThePressedFaceAndEntersTheDigit) {
    drillShowing(3, 4);
    pressAt(inKey());
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), pressed);
    // While the key is down, Image43 carries the picture the key had before the press. The digit
    // is entered on release, so the value is checked only after releaseAt().
    EXPECT_EQ(control<ImageControl>(*form, "Image43")->picture(), face);
    releaseAt(inKey());
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    EXPECT_EQ(state().TypedValue, 7);
    EXPECT_EQ(state().OkPause, 1);
}

// Any of the three buttons sinks the key, but a digit needs a left press and a release inside the
// key. Here 7 would be the right answer, so a digit entered by mistake would show both in
// TypedValue and in AttemptedCount.
TEST_F(KeypadTest, OtherButtonsAndReleasesOutsideOnlySinkTheKey) {
    drillShowing(3, 4);
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(control<ImageControl>(*form, "Image50"), button, {}, QPoint(10, 10));
        EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), pressed);
        QTest::mouseRelease(control<ImageControl>(*form, "Image50"), button, {}, QPoint(10, 10));
        EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    }
    QTest::mousePress(control<ImageControl>(*form, "Image50"), Qt::LeftButton, {}, QPoint(10, 10));
    // The release comes 190 pixels to the right of the press, off the key. The key must still
    // rise, though nothing is entered.
    QTest::mouseRelease(control<ImageControl>(*form, "Image50"), Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    EXPECT_EQ(state().TypedValue, 0);
    EXPECT_EQ(state().AttemptedCount, 0);
}

TEST_F(KeypadTest, ACoveredOrDisabledKeyTakesNoPress) {
    // No drill has started yet, so the click lands on whatever covers the keypad and never reaches
    // the key.
    clickAt(inKey());
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    EXPECT_EQ(state().TypedValue, 0);

    drillShowing(3, 4);
    control<ImageControl>(*form, "Image50")->setEnabled(false);
    // Sent straight to the key, past any cover, so that only its disabled state can stop the
    // press.
    QTest::mouseClick(control<ImageControl>(*form, "Image50"), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    EXPECT_EQ(state().TypedValue, 0);
}

// The right answer to the last problem ends the drill in the middle of the key's own click, which
// disables and covers the keypad. The key must be raised again all the same, or it would stay
// sunken under the cover.
TEST_F(KeypadTest, TheKeyWhoseClickEndsTheDrillGetsItsFaceBack) {
    chooseSum(10, 5, 2); // the last problem of the drill
    drillShowing(3, 4);
    // The sum 5 + 2 was given to problem 10, which is the last one only if the drill has ten
    // problems.
    ASSERT_EQ(state().DrillSize, 10);
    answerUpTo(state().DrillSize);
    clickAt(inKey());
    EXPECT_EQ(state().DrillMode, ModeEnded);
    EXPECT_FALSE(control<ImageControl>(*form, "Image50")->isEnabled());
    EXPECT_EQ(control<ImageControl>(*form, "Image50")->picture(), face);
    EXPECT_EQ(form->childAt(inKey()), control<ImageControl>(*form, "Image64"));
}

TEST_F(KeypadTest, EveryKeyRunsItsOwnDigitAndCClears) {
    chooseSum(1, 70, 7); // 77 is never typed, so no digit brings the pause
    startDrill();
    for (const KeypadKey& row : keypadTable()) {
        if (row.digit == ClearKey) {
            continue;
        }
        const ImageControl* key = control(*form, row.picture);
        clickAt(key->geometry().center());
        // The value was 0 before the click, so its last digit is the one this key entered.
        EXPECT_EQ(state().TypedValue % 10, row.digit) << key->objectName().toStdString();
        // Two clears empty both slots, so the next key again starts from 0.
        clickAt(control<ImageControl>(*form, "Image62")->geometry().center());
        clickAt(control<ImageControl>(*form, "Image62")->geometry().center());
        EXPECT_EQ(state().TypedValue, 0);
    }
}

// No drill is started here, so there is no sum to judge against: the keys must bring neither
// picture nor words, and the first slot stays blank.
TEST_F(AnswerTest, NothingIsTypedOrJudgedBeforeTheFirstDrill) {
    type("0 5 9 c 7");
    EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden());
    EXPECT_TRUE(control<ImageControl>(*form, "Image2")->isHidden());
    EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
    EXPECT_TRUE(control<QLabel>(*form, "Label13")->isHidden());
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image27"), control<ImageControl>(*form, "Image23")))
        << "no digit shows with no problem to answer";
}

TEST_F(AnswerTest, ARightAnswerRewardsListsTheSumAndMovesOnAfterThePause) {
    drillShowing(3, 4);
    // Opens the panel by hand, so that the check below proves the right answer closes it.
    control<QFrame>(*form, "Panel1")->show();
    type("7");
    EXPECT_FALSE(control<ImageControl>(*form, "Image2")->isHidden());
    EXPECT_FALSE(control<ImageControl>(*form, "Image2")->picture().isNull());
    EXPECT_FALSE(control<QLabel>(*form, "Label13")->isHidden());
    EXPECT_EQ(control<QLabel>(*form, "Label13")->text(), QStringLiteral("ＯＫ!"));
    EXPECT_EQ(control<QLabel>(*form, "Label13")->font().pixelSize(), 27);
    EXPECT_EQ(control<QLabel>(*form, "Label13")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(control<QFrame>(*form, "Panel1")->isHidden());
    // Counts light pixels against a low limit, so the check does not depend on the exact shape of
    // the glyphs.
    EXPECT_GT(whitePixelsIn(cellText(1)), 10) << "3＋4=7 is written at (40, 200)";
    EXPECT_TRUE(isRed(markColour(1))) << "first-try mark";

    tick(1);
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
    EXPECT_FALSE(control<QLabel>(*form, "Label13")->isHidden()) << "ＯＫ! stays while the pause runs";
    runPause();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("2"));
    EXPECT_TRUE(control<QLabel>(*form, "Label13")->isHidden());
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image27"), control<ImageControl>(*form, "Image23")));
    EXPECT_FALSE(control<ImageControl>(*form, "Image2")->isHidden())
        << "the reward stays until the child types again";
    EXPECT_GT(whitePixelsIn(cellText(1)), 10) << "the list keeps the solved sum";
}

// A wrong digit need not be cleared when it is 0: typing 7 after it makes 0 × 10 + 7 = 7, the
// right answer. The problem was missed once, so its mark is yellow and not red.
TEST_F(AnswerTest, WrongThenRightWithoutClearing) {
    drillShowing(3, 4);
    type("0");
    EXPECT_FALSE(control<ImageControl>(*form, "Image1")->isHidden());
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image1"), control<ImageControl>(*form, "Image3")));
    EXPECT_EQ(control<QLabel>(*form, "Label12")->text(), QStringLiteral("ちがうよ"));
    EXPECT_EQ(control<QLabel>(*form, "Label12")->font().pixelSize(), 27);
    // A wrong answer writes nothing in the list; the sum appears there only once it is solved.
    EXPECT_EQ(whitePixelsIn(cellText(1)), 0);

    type("7");
    EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden());
    EXPECT_FALSE(control<QLabel>(*form, "Label12")->isHidden())
        << "the words stay beside the OK until the next problem";
    EXPECT_TRUE(isYellow(markColour(1))) << "missed mark";
    runPause();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("2"));
    EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
}

// From a right answer until the next problem, a digit or a clear changes nothing shown: the reward, "ＯＫ!",
// the answer and the first-try mark stand, no mouse and no "ちがうよ" come, and the pause ends as it would.
TEST_F(AnswerTest, KeysDuringThePauseChangeNothingShown) {
    for (const char* keys : {"3", "7", "c", "c c 5", "7 7 7 c 0"}) {
        SCOPED_TRACE(keys);
        SetUp();
        drillShowing(3, 4);
        type("7");
        tick(2);
        // Taken two ticks into the pause, with the reward, the words and the list already drawn,
        // as the picture the keys must not alter.
        const QImage reward = screen();
        type(keys);
        EXPECT_TRUE(screen() == reward) << "every pixel as the right answer left it";
        EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden());
        EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
        EXPECT_FALSE(control<QLabel>(*form, "Label13")->isHidden());
        // Two ticks before the keys and three after them make five, so problem 1 is still on
        // screen. The next tick is the sixth and brings problem 2, which shows that the keys
        // neither restarted nor shortened the pause.
        tick(3);
        EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
        tick(1);
        EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("2"))
            << "the pause ends at its sixth tick";
        EXPECT_TRUE(isRed(markColour(1)));
        // Had a key such as 3 been judged after the 7, the answer would have become wrong and been
        // counted here.
        EXPECT_EQ(state().WrongCount, 0);
    }
}

TEST_F(AnswerTest, TheLastProblemCallsTheResultsAndNothingComesAfterIt) {
    // Gives the last problem the answer 4, while problem 1 has 1 + 1 = 2.
    chooseSum(10, 2, 2);
    drillShowing(1, 1);
    answerUpTo(10);
    type("4");
    EXPECT_FALSE(control<QLineEdit>(*form, "Edit7")->isHidden())
        << "the right answer brings the results at once";
    EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("10"));
    EXPECT_TRUE(isRed(markColour(10)));
    EXPECT_FALSE(control<ImageControl>(*form, "Image64")->isHidden());
    // Lets the pause after the last answer run out: "ＯＫ!" goes away, but the number stays at 10,
    // as there is no eleventh problem.
    runPause();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("10"));
    EXPECT_TRUE(control<QLabel>(*form, "Label13")->isHidden());
}

// Whatever a child types on the results screen of a drill that was finished or stopped, the window shows the
// same: the results, no feedback, no digit, the keypad covered, and no problem behind them.
TEST_F(AnswerTest, KeysOnTheResultsScreenChangeNothingShown) {
    struct Case {
        const char* name;
        bool finished;
    } const cases[] = {{"a finished drill", true}, {"a drill stopped after a right answer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Problems 2 to 10 get the sum that drillShowing() gives problem 1, so 7 is right
        // throughout.
        for (int32_t k = 2; k <= 10; ++k) {
            chooseSum(k, 3, 4);
        }
        drillShowing(3, 4);
        if (c.finished) {
            for (int32_t k = 1; k <= 10; ++k) {
                type("7");
                // The pause is run only between problems, because the tenth answer already brings
                // the results.
                if (k < 10) {
                    runPause();
                }
            }
            ASSERT_EQ(control<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("100%"));
        } else {
            type("7");
            runPause();
            // Problem 2 is on screen unanswered when the drill is stopped, so a 7 typed later
            // would be right for it if it were still judged.
            form->BitBtn2Click();
        }
        // Seven ticks outlast the six of a pause, so anything it still had to hide is gone before
        // the picture is taken. Otherwise the comparison at the end could differ without any key
        // being at fault.
        tick(7);
        const QImage resultsScreen = screen();
        const QString problemNumber = control<QLineEdit>(*form, "Edit1")->text();

        type("c 5 c c 7 6"); // the keys that once turned a clean 10 of 10 into 9 and 90 %
        tick(7);
        // The right answer to every problem of this drill. If it were still judged, the ticks
        // after it would give a new pause time to end and to show another problem.
        type("7");
        tick(7);
        EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), problemNumber) << "no further problem is shown";
        EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden()) << "no wrong-answer mouse";
        EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
        EXPECT_TRUE(
            showsPictureOf(control<ImageControl>(*form, "Image27"), control<ImageControl>(*form, "Image23")));
        EXPECT_FALSE(control<ImageControl>(*form, "Image64")->isHidden()) << "the keypad stays covered";
        EXPECT_TRUE(screen() == resultsScreen) << "every pixel of the results screen is as it was";
    }
}

// Collects the index of each reward picture seen on Image2 over many right answers, and expects
// all 19 to turn up.
TEST_F(AnswerTest, EveryRewardComes) {
    std::set<int> seen;
    // If the rewards were drawn evenly, one given picture would be missed in 400 draws with a
    // chance of (18/19)^400, about 4 in 10 billion, so a failure by bad luck is very unlikely.
    for (int answer = 0; answer < 400; ++answer) {
        // Starts a new drill while the pause of the last answer may still be running. The start
        // has to end that pause, or the next 0 would be ignored and the reward would never change.
        drillShowing(0, 0);
        type("0");
        for (int i = 0; i < RewardCount; ++i) {
            if (showsPictureOf(control<ImageControl>(*form, "Image2"),
                               control(*form, rewardTable()[i].holder))) {
                seen.insert(i);
            }
        }
    }
    EXPECT_EQ(seen.size(), 19u);
}

} // namespace
