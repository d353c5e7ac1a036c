// Whole drills: one played with real key and mouse events and the real timers, one of 100 problems.
#include "window_fixture.h"

#include "platform/colors.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Plays whole drills through the window, reading each right answer from the problem table because
// the sums are the drill's own choice. The first test starts both timers and sends key and mouse
// events, waiting in the event loop for each pause to end. The second calls the key handler and
// runPause directly, then looks at the running list in a screenshot. Both type an answer as one
// character, so they need answers from 0 to 9.
class EndToEndTest : public FormTest {
  protected:
    int32_t answerOnScreen() const { return state().ProblemTable[state().CurrentNo].Answer; }
    void press(char key) {
        // Keys go to the widget with the focus, as they would from a keyboard, or to the form when
        // none has it.
        QWidget* target = form->focusWidget() != nullptr ? form->focusWidget() : form.get();
        QTest::keyClick(target, key);
    }
};

TEST_F(EndToEndTest, ATenProblemDrillWithOneWrongAnswerPlayedInRealTime) {
    control<QTimer>(*form, "Timer1")->start();
    control<QTimer>(*form, "Timer2")->start();
    control<RadioGroup>(*form, "RadioGroup1")->item(0)->click();
    QTest::mouseClick(control<QPushButton>(*form, "BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(state().DrillSize, 10);
    ASSERT_EQ(state().CurrentNo, 1);

    for (int32_t problem = 1; problem <= 10; ++problem) {
        ASSERT_EQ(state().CurrentNo, problem);
        const int32_t answer = answerOnScreen();
        if (problem == 3) {
            // Always a different single digit: 4 gives 5, and 9 gives 10 % 10 = 0.
            press(static_cast<char>('0' + (answer + 1) % 10));
            ASSERT_FALSE(control<ImageControl>(*form, "Image1")->isHidden());
            // Clears the wrong digit so that the right one is judged alone.
            press('c');
        }
        press(static_cast<char>('0' + answer));
        ASSERT_FALSE(control<QLabel>(*form, "Label13")->isHidden());
        if (problem < 10) {
            // Waiting runs the event loop, without which the timers would not fire.
            ASSERT_TRUE(QTest::qWaitFor([&] { return state().CurrentNo == problem + 1; }, 3000));
            EXPECT_TRUE(control<QLabel>(*form, "Label13")->isHidden());
        }
    }
    // The last right answer ends the drill by itself, with no pause and no stop button.
    EXPECT_EQ(state().DrillMode, ModeEnded);
    EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("10"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit2")->text(), QStringLiteral("9"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit3")->text(), QStringLiteral("1"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("90%"));
    // The next real tick shows the time and also takes the mode from ModeEnded to ModeIdle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return control<QLineEdit>(*form, "Edit5")->isVisible(); }, 3000));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit5")->text(), QStringLiteral("0"));
    // Nine pauses of half a second are 4.5 seconds, so at least 4 whole ones.
    EXPECT_GE(control<QLineEdit>(*form, "Edit6")->text().toInt(), 4)
        << "nine pauses of half a second each were counted";
    EXPECT_EQ(state().DrillMode, ModeIdle);
}

TEST_F(EndToEndTest, AHundredProblemDrillFillsFourColumns) {
    startDrill(3);
    ASSERT_EQ(state().DrillSize, 100);
    for (int32_t problem = 1; problem <= 100; ++problem) {
        ASSERT_EQ(state().CurrentNo, problem);
        form->FormKeyPress(QLatin1Char(static_cast<char>('0' + answerOnScreen())));
        runPause();
    }
    EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("100"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("100%"));

    const QImage shot = screen();
    // A place counts as written when its 36 by 12 cell has more than 10 light pixels.
    auto writtenAt = [&](QPoint text) { return lightPixelsIn(shot, QRect(text, QSize(36, 12))) > 10; };
    // Columns are 100 apart and rows 18, so the 25th row is at 200 + 24 * 18 = 632. These are the
    // first and last rows of the outer columns and the first rows of the two between.
    for (const QPoint text : {QPoint(40, 200), QPoint(40, 632), QPoint(140, 200), QPoint(240, 200),
                              QPoint(340, 200), QPoint(340, 632)}) {
        EXPECT_TRUE(writtenAt(text)) << text.x() << "," << text.y();
        // The mark starts 14 left of the text and 3 below its top, and is read 4 pixels in: for
        // (40, 200) that is (30, 207).
        const QColor mark = shot.pixel(text + QPoint(-14 + 4, 3 + 4));
        EXPECT_GT(mark.red(), 170) << "first-try mark at " << text.x() - 14 << "," << text.y() + 3;
        EXPECT_LT(mark.green(), 90);
    }
    // A 26th row would be at 632 + 18 = 650.
    EXPECT_FALSE(writtenAt(QPoint(40, 650))) << "a column holds 25 rows";

    startDrill(3);
    const QImage wiped = screen();
    // This pixel is in the last row of the fourth column, the far end of the list.
    EXPECT_EQ(QColor(wiped.pixel(345, 636)), clGreen) << "the next start wipes all four columns";
}

} // namespace
