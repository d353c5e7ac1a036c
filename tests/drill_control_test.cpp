// Starting a drill, presenting problems, the hint panel, the results and the time.
#include "window_fixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <tuple>

namespace {

const QColor green(0, 128, 0);
const QColor yellow(255, 255, 0);

// Calls the form's handlers directly and writes to its State in between, so that no test waits for
// real time. Records in ProblemTable are counted from 1.
class DrillControlTest : public FormTest {
  protected:
    // Shows the given sum as the next problem of a running drill.
    void present(int32_t operand1, int32_t operand2) {
        // Button32Click moves CurrentNo on by one and shows that record, so the sum has to be
        // written one ahead of the current number first.
        setProblem(form->State.CurrentNo + 1, operand1, operand2);
        form->Button32Click();
    }
    // The order is from the top row down, which blocks() and the expected strings depend on.
    std::vector<ImageControl*> leftColumn() const {
        return {form->Image69, form->Image70, form->Image71, form->Image72, form->Image73,
                form->Image74, form->Image75, form->Image76, form->Image77};
    }
    std::vector<ImageControl*> rightColumn() const {
        return {form->Image78, form->Image79, form->Image80, form->Image81, form->Image82,
                form->Image83, form->Image84, form->Image85, form->Image86};
    }
    // Visible rows of a column, as a string of '#' and '.' from the top row down.
    static std::string blocks(const std::vector<ImageControl*>& column) {
        std::string rows;
        for (const ImageControl* block : column) {
            // isHidden() looks at the block's own state. isVisible() would be false for every
            // block while a parent is hidden, whatever the blocks were set to.
            rows += block->isHidden() ? '.' : '#';
        }
        return rows;
    }
};

TEST_F(DrillControlTest, APresentedSumShowsItsDigitsAndBlocks) {
    // Negative values cannot clash with the digits 0..9 that share the same fields.
    enum Place { Blank = -1, Kept = -2 };
    // Blocks fill a column from the bottom and stop at nine: 4 gives ".....####", 12 gives nine,
    // and a negative number none. For 12 the places show 1 and 2. With 105 the tens would be 10,
    // which is no digit, so that place keeps its picture while the ones show 5.
    struct Case {
        int32_t operand1, operand2;
        int tens, ones, second; // a digit, Blank, or Kept: the place keeps the picture it had
        const char *leftBlocks, *rightBlocks;
    } const cases[] = {
        {0, 0, Blank, 0, 0, ".........", "........."},  {9, 0, Blank, 9, 0, "#########", "........."},
        {4, 5, Blank, 4, 5, ".....####", "....#####"},  {1, 8, Blank, 1, 8, "........#", ".########"},
        {12, 3, 1, 2, 3, "#########", "......###"},     {-1, 12, Blank, Kept, Kept, ".........", "#########"},
        {99, -4, 9, 9, Kept, "#########", "........."}, {105, 10, Kept, 5, Kept, "#########", "#########"},
    };
    startDrill();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operand1 << " + " << c.operand2);
        // Something recognisable in every place beforehand, to see which places keep their picture.
        for (ImageControl* place : {form->Image24, form->Image25, form->Image26}) {
            // No case expects a 7, so finding one afterwards can only mean that the place was left
            // alone.
            place->assignPicture(*digit(7));
        }
        const int32_t before = form->State.CurrentNo;
        present(c.operand1, c.operand2);
        EXPECT_EQ(form->State.CurrentNo, before + 1);
        const std::pair<ImageControl*, int> places[] = {
            {form->Image24, c.tens}, {form->Image25, c.ones}, {form->Image26, c.second}};
        for (const auto& [place, expected] : places) {
            // Chooses the control whose picture should now be in the place; Image23 holds the
            // blank one.
            const ImageControl* holder = expected == Blank  ? form->Image23
                                         : expected == Kept ? digit(7)
                                                            : digit(expected);
            EXPECT_TRUE(showsPictureOf(place, holder)) << place->objectName().toStdString();
        }
        EXPECT_EQ(blocks(leftColumn()), c.leftBlocks);
        EXPECT_EQ(blocks(rightColumn()), c.rightBlocks);
    }
}

TEST_F(DrillControlTest, PresentingAProblemMarksItShownAndWritesTheLine) {
    startDrill();
    // Typed digits and two visible controls stand in for what an earlier answer left, so the
    // checks below prove that presenting clears them.
    form->State.TypedValue = 45;
    form->Image1->show();
    form->Label12->show();
    present(3, 4);
    EXPECT_EQ(form->State.CurrentNo, 2);
    EXPECT_EQ(form->State.TypedValue, 0);
    // The status is set when the problem is shown, not when it is answered. That is why the
    // results must stop at the attempted count.
    EXPECT_EQ(form->State.ProblemTable[2].Status, StatusFirstTry);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("2"));
    EXPECT_TRUE(form->Image1->isHidden());
    EXPECT_TRUE(form->Label12->isHidden());
    for (QLabel* sign : {form->Label6, form->Label8}) {
        EXPECT_FALSE(sign->isHidden());
        // At 96 dots per inch, 36 points are 36 * 96 / 72 = 48 pixels.
        EXPECT_EQ(sign->font().pixelSize(), 48) << "36 points";
    }
    EXPECT_EQ(form->Label6->text(), QStringLiteral("＋"));
    EXPECT_EQ(form->Label8->text(), QStringLiteral("＝"));
}

TEST_F(DrillControlTest, TheStartTakesTheDrillSizeFromTheRadioGroup) {
    const std::pair<int, int32_t> sizes[] = {{0, 10}, {1, 20}, {2, 50}, {3, 100}};
    for (const auto& [item, size] : sizes) {
        // Fills all 110 records with a status the start does not write, so that afterwards every
        // record tells whether it was reset.
        for (int k = 1; k <= 110; ++k) {
            form->State.ProblemTable[k].Status = StatusMissed;
        }
        startDrill(item);
        EXPECT_EQ(form->State.DrillSize, size);
        // Record 1 is reset like the others and then marked again as it goes on screen, so it is
        // checked apart from the loop.
        EXPECT_EQ(form->State.ProblemTable[1].Status, StatusFirstTry) << "problem 1 is on screen";
        // For a size of 10, records 2..10 are reset and 11..110 keep StatusMissed.
        for (int k = 2; k <= size; ++k) {
            ASSERT_EQ(form->State.ProblemTable[k].Status, StatusNotShown) << "record " << k;
        }
        for (int k = size + 1; k <= 110; ++k) {
            ASSERT_EQ(form->State.ProblemTable[k].Status, StatusMissed)
                << "record " << k << " keeps the status carried over by the deck";
        }
    }
}

TEST_F(DrillControlTest, TheStartBuildsADeckShowsProblemOneAndOpensTheKeypad) {
    startDrill(2);
    // A reference, not a copy, so the checks see the form's present state.
    const DrillState& s = form->State;
    EXPECT_EQ(s.ProblemCount, 110);
    // The deck is two passes of 55 records, the second starting at 56. 55 different pairs in 55
    // records mean that no sum repeats within a pass.
    std::map<std::tuple<int, int>, int> firstPass, secondPass;
    for (int k = 1; k <= 55; ++k) {
        ++firstPass[{s.ProblemTable[k].Operand1, s.ProblemTable[k].Operand2}];
        ++secondPass[{s.ProblemTable[55 + k].Operand1, s.ProblemTable[55 + k].Operand2}];
    }
    EXPECT_EQ(firstPass.size(), 55u);
    EXPECT_EQ(secondPass.size(), 55u);

    EXPECT_EQ(s.DrillMode, ModeRunning);
    EXPECT_EQ(s.CurrentNo, 1);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1"));
    // Compares with the digit of the first record, whatever the shuffle put there, so the test
    // does not depend on the order of the deck.
    EXPECT_TRUE(showsPictureOf(form->Image25, digit(s.ProblemTable[1].Operand1)));
    EXPECT_TRUE(form->Image64->isHidden());
    for (ImageControl* key : form->keypadKeys()) {
        EXPECT_TRUE(key->isEnabled());
        // childAt returns the topmost control at a point, so this also proves that nothing covers
        // the key and that a click would reach it.
        EXPECT_EQ(form->childAt(key->geometry().center()), key);
    }
    // Each column's blocks share the picture of its top block, which is the only one filled before
    // the first drill.
    for (ImageControl* block : leftColumn()) {
        EXPECT_TRUE(showsPictureOf(block, form->Image69));
    }
    for (ImageControl* block : rightColumn()) {
        EXPECT_TRUE(showsPictureOf(block, form->Image78));
    }
    EXPECT_TRUE(form->Panel1->isHidden());
}

TEST_F(DrillControlTest, ANewDrillStartsCleanOfTheOneBefore) {
    startDrill();
    // An earlier drill left answers, wrong answers, a running OK pause and typed digits behind.
    form->State.AttemptedCount = 7;
    form->State.WrongCount = 3;
    form->State.OkPause = 1;
    form->State.OkPauseTicks = 4;
    form->Label13->show();
    form->Panel1->show();
    // Any picture other than the blank one will do here; the second start has to put the blank one
    // back.
    form->Image27->assignPicture(*form->Image15);
    form->Image68->assignPicture(*form->Image16);
    form->Image28->assignPicture(*form->Image17);
    // The two controls are of different classes, and a braced list in a loop needs one common
    // type, hence the casts.
    for (QWidget* result : {static_cast<QWidget*>(form->Edit4), static_cast<QWidget*>(form->Label17)}) {
        result->show();
    }

    startDrill();
    const DrillState& s = form->State;
    EXPECT_EQ(s.AttemptedCount, 0);
    EXPECT_EQ(s.WrongCount, 0);
    EXPECT_EQ(s.OkPause, 0);
    EXPECT_EQ(s.OkPauseTicks, 0);
    EXPECT_EQ(s.ElapsedTenths, 0);
    EXPECT_TRUE(form->Label13->isHidden());
    EXPECT_TRUE(form->Panel1->isHidden());
    EXPECT_TRUE(form->Edit4->isHidden());
    EXPECT_TRUE(form->Label17->isHidden());
    for (ImageControl* slot : {form->Image27, form->Image68, form->Image28}) {
        EXPECT_TRUE(showsPictureOf(slot, form->Image23)) << slot->objectName().toStdString();
    }
    // Six ticks of the old pause would have skipped problem 1; there is no pause left to end.
    tick(6);
    EXPECT_EQ(s.CurrentNo, 1);

    // Ending at once shows that the counters reached the results as zero, not just the State
    // fields.
    form->BitBtn2Click();
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("0"));
    // With nothing attempted there is no rate to work out, so the field stays empty instead of
    // dividing by zero.
    EXPECT_EQ(form->Edit4->text(), QString());
}

TEST_F(DrillControlTest, TheResultsCountAndRate) {
    // The rate is cut off, not rounded: 2 of 3 is 66.67 and shows as "66%". The wrong answers are
    // a separate count and may exceed the problems, as in 5 wrong over 2 attempted.
    struct Case {
        int32_t attempted;
        std::vector<int32_t> statuses; // of records 1..attempted
        int32_t wrong;
        const char *firstTry, *rate;
    } const cases[] = {
        {3, {StatusFirstTry, StatusMissed, StatusFirstTry}, 2, "2", "66%"},
        {4, {StatusFirstTry, StatusFirstTry, StatusFirstTry, StatusFirstTry}, 0, "4", "100%"},
        {2, {StatusMissed, StatusMissed}, 5, "0", "0%"},
        {0, {}, 0, "0", ""},
        {1, {StatusFirstTry}, 0, "1", "100%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The largest size leaves room for the answered records and for the extra one after them.
        startDrill(3);
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            form->State.ProblemTable[static_cast<int>(i) + 1].Status = c.statuses[i];
        }
        form->State.ProblemTable[c.attempted + 1].Status =
            StatusFirstTry; // beyond the answered ones: not counted
        form->State.AttemptedCount = c.attempted;
        form->State.WrongCount = c.wrong;
        // The second press must show the same numbers. A first-try count that was not started
        // again from zero would double, giving "4" for the first case.
        for (int press = 0; press < 2; ++press) {
            form->BitBtn2Click();
            EXPECT_EQ(form->Edit7->text(), QString::number(c.attempted));
            EXPECT_EQ(form->Edit2->text(), QString::fromLatin1(c.firstTry));
            EXPECT_EQ(form->Edit3->text(), QString::number(c.wrong)) << "press " << press + 1;
            EXPECT_EQ(form->Edit4->text(), QString::fromLatin1(c.rate));
            // Zero after each press: the count is only a working value and does not carry over to
            // the next one.
            EXPECT_EQ(form->State.FirstTryCount, 0);
        }
    }
}

TEST_F(DrillControlTest, TheResultsScreen) {
    startDrill();
    form->Label6->setText(QStringLiteral("＋"));
    form->Panel1->show();
    form->BitBtn2Click();

    // Captions are compared as UTF-8 text, including the wide spaces and digits.
    const std::pair<QLabel*, const char*> captions[] = {{form->Label22, "もんだいの　かず"},
                                                        {form->Label15, "１かいで　できた　かず"},
                                                        {form->Label16, "まちがった　かず"},
                                                        {form->Label17, "１かいで　できた　わりあい"}};
    for (const auto& [label, text] : captions) {
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    for (QLineEdit* number : {form->Edit2, form->Edit3, form->Edit4, form->Edit7}) {
        EXPECT_FALSE(number->isHidden());
        EXPECT_EQ(number->font().pixelSize(), 24) << "18 points";
        EXPECT_EQ(number->palette().color(QPalette::Text), yellow);
    }
    // The ended mode lasts until the next timer tick, which fills in the time and makes the drill
    // idle.
    EXPECT_EQ(form->State.DrillMode, ModeEnded);
    // All six picture places must go blank, so nothing of the last problem remains beside the
    // results.
    for (ImageControl* place :
         {form->Image24, form->Image25, form->Image26, form->Image27, form->Image68, form->Image28}) {
        EXPECT_TRUE(showsPictureOf(place, form->Image23));
    }
    EXPECT_TRUE(form->Label6->text().isEmpty());
    EXPECT_TRUE(form->Label8->text().isEmpty());
    EXPECT_FALSE(form->Image64->isHidden());
    for (ImageControl* key : form->keypadKeys()) {
        EXPECT_FALSE(key->isEnabled());
        // Disabling the keys is not enough; the cover must also lie on top, or the lit keys would
        // still be seen.
        EXPECT_EQ(form->childAt(key->geometry().center()), form->Image64) << "the cover lies over the keys";
    }
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("1")) << "the problem number stays";
    EXPECT_FALSE(form->Panel1->isHidden()) << "the results leave the hint panel alone";
}

TEST_F(DrillControlTest, TheLargestResultNumbersAreShownWhole) {
    startDrill(3);
    for (int k = 1; k <= 100; ++k) {
        form->State.ProblemTable[k].Status = StatusFirstTry;
    }
    form->State.AttemptedCount = 100;
    form->State.WrongCount = 100;
    // 59990 tenths are 5999 seconds, or 99 minutes and 59 seconds, the widest time two digits each
    // can show.
    form->State.ElapsedTenths = 59990;
    form->BitBtn2Click();
    // The results button leaves the time fields alone; the tick after it fills them, so it must
    // come before the picture is taken.
    form->Timer2Timer();
    for (QLineEdit* number : {form->Edit7, form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6}) {
        SCOPED_TRACE(number->objectName().toStdString() + " " + number->text().toStdString());
        // Measures what was painted, since text() would return the whole number even if the field
        // cut it off.
        const QImage shot = number->grab().toImage();
        const QRect ink = inkIn(shot, shot.rect(), yellow);
        const int left = ink.left(), right = ink.right();
        const int textWidth = number->fontMetrics().boundingRect(number->text()).width();
        // Six pixels allow for the blank margins that the font metrics include beside the digits.
        EXPECT_GE(right - left + 1, textWidth - 6) << "the whole number is in view";
        // Ink reaching the last two columns would suggest a number cut off at the right edge.
        EXPECT_LT(right, number->width() - 2);
    }
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("100%"));
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("99"));
}

// Each result reads as a row: its number stands on its caption's baseline, and the minutes and seconds on
// those of "分" and "秒". The digits have no descenders, so the lowest row of their ink is the baseline.
TEST_F(DrillControlTest, TheResultNumbersStandOnTheBaselinesOfTheirCaptions) {
    startDrill(3);
    form->State.AttemptedCount = 100;
    form->State.WrongCount = 7;
    // 6543 tenths give 10 minutes and 54 seconds, so both time fields hold two digits.
    form->State.ElapsedTenths = 6543;
    // Noted before the results appear, to show later that aligning a number moved it up or down
    // and never sideways.
    std::map<QLineEdit*, int> lefts;
    for (QLineEdit* number : {form->Edit2, form->Edit3, form->Edit4, form->Edit5, form->Edit6, form->Edit7}) {
        lefts[number] = number->x();
    }
    form->BitBtn2Click();
    form->Timer2Timer();
    const QImage shot = screen();
    const std::pair<QLineEdit*, QLabel*> rows[] = {
        {form->Edit7, form->Label22}, {form->Edit2, form->Label15}, {form->Edit3, form->Label16},
        {form->Edit4, form->Label17}, {form->Edit5, form->Label14}, {form->Edit6, form->Label19}};
    for (const auto& [number, caption] : rows) {
        SCOPED_TRACE(number->objectName().toStdString() + " " + number->text().toStdString());
        const QFontMetrics metrics = caption->fontMetrics();
        // Assumes the caption's text is centred in its label. In a label 40 high with a font
        // height of 24 and an ascent of 19, the baseline lies 8 + 19 = 27 below the label's top.
        const int baseline = caption->y() + (caption->height() - metrics.height()) / 2 + metrics.ascent();
        // Three pixels are left out on each side so that the field's frame is not taken for ink.
        const int lowest = inkIn(shot, number->geometry().adjusted(3, 3, -3, -3), yellow).bottom();
        // bottom() is the last row with ink, and the baseline is the line just beneath it, hence
        // the + 1.
        EXPECT_LE(std::abs(lowest + 1 - baseline), 2)
            << "digits end at " << lowest << ", baseline " << baseline;
        EXPECT_EQ(number->x(), lefts.at(number)) << "only up or down";
    }
}

TEST_F(DrillControlTest, TheTimeIsCountedInTicksAndShownAfterTheResults) {
    struct Case {
        int32_t tenths;
        const char *minutes, *seconds;
    } const cases[] = {{37000, "61", "40"}, {50, "0", "5"}, {59, "0", "5"}, {0, "0", "0"}, {6000, "10", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tenths);
        startDrill();
        tick(3);
        // One timer tick counts as one tenth of a second while the drill runs.
        EXPECT_EQ(form->State.ElapsedTenths, 3);
        form->State.ElapsedTenths = c.tenths;
        form->BitBtn2Click();
        EXPECT_TRUE(form->Edit5->isHidden()) << "the time comes with the next tick";
        // This tick does two things: it writes the time and takes the mode from ended to idle.
        form->Timer2Timer();
        EXPECT_EQ(form->State.DrillMode, ModeIdle);
        EXPECT_EQ(form->Edit5->text(), QString::fromLatin1(c.minutes));
        EXPECT_EQ(form->Edit6->text(), QString::fromLatin1(c.seconds));
        EXPECT_EQ(form->Label14->text(), QStringLiteral("分"));
        EXPECT_EQ(form->Label19->text(), QStringLiteral("秒"));
        EXPECT_EQ(form->Label14->font().pixelSize(), 19) << "14 points";
        EXPECT_EQ(form->Edit5->palette().color(QPalette::Text), yellow);
        // In idle mode a further tick must not add to the time, or it would no longer match the
        // one on screen.
        form->Timer2Timer();
        EXPECT_EQ(form->State.ElapsedTenths, c.tenths) << "no time counts once the drill has ended";
    }
}

TEST_F(DrillControlTest, StoppingBeforeAnyDrill) {
    // No drill has started, so all of this rests on the form's initial State: zero counts, no rate
    // and a time of 0.
    form->BitBtn2Click();
    EXPECT_EQ(form->Edit7->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->Edit4->text().isEmpty());
    form->Timer2Timer();
    EXPECT_EQ(form->Edit5->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Edit6->text(), QStringLiteral("0"));
}

TEST_F(DrillControlTest, TheHintButtonOpensThePanelAsTheLastProblemLeftIt) {
    form->BitBtn3Click();
    EXPECT_FALSE(form->Panel1->isHidden());
    EXPECT_FALSE(form->Image69->picture().isNull());
    EXPECT_FALSE(form->Image78->picture().isNull());
    // The start of a drill copies the top block's picture to the blocks below it, so until then
    // those have none.
    EXPECT_TRUE(form->Image70->picture().isNull())
        << "before the first drill only the top blocks have pictures";

    startDrill();
    EXPECT_TRUE(form->Panel1->isHidden());
    present(2, 3);
    form->BitBtn3Click();
    // Pressing again leaves the panel open: the button opens it and does not toggle.
    form->BitBtn3Click();
    EXPECT_FALSE(form->Panel1->isHidden());
    EXPECT_EQ(blocks(leftColumn()), ".......##");
    const QImage shot = screen();
    const QPoint panel = form->Panel1->pos();
    // Blocks are 40 pixels square, so adding 20 reaches the centre. The bottom row is at y 408,
    // and rows are 48 apart.
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(24 + 20, 408 + 20)), QColor(254, 0, 0)));
    // With a second operand of 3 the right column shows the rows at 408, 360 and 312. The fourth,
    // at 264, stays hidden.
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(88 + 20, 312 + 20)), QColor(255, 231, 0)));
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(88 + 20, 264 + 20)), green))
        << "a hidden block shows the panel";
}

TEST_F(DrillControlTest, TheStartWipesTheRunningListAndNothingElse) {
    QImage dot(6, 6, QImage::Format_RGB32);
    dot.fill(Qt::white);
    // Together the two lists bracket the wiped area. Sampled two pixels into each dot, its left
    // edge must lie between x 4 and 14, the right one between 432 and 444, the top between y 142
    // and 154 and the bottom between 652 and 666.
    const QPoint inside[] = {{12, 152}, {40, 200}, {340, 632}, {430, 650}};
    const QPoint outside[] = {{2, 300}, {20, 664}, {300, 140}, {442, 600}};
    // The dots go on the canvas before the start, so a green pixel afterwards can only come from
    // the wipe.
    for (const QPoint& p : inside) {
        form->Canvas.draw(p.x(), p.y(), dot);
    }
    for (const QPoint& p : outside) {
        form->Canvas.draw(p.x(), p.y(), dot);
    }
    startDrill();
    const QImage shot = screen();
    for (const QPoint& p : inside) {
        // Compared exactly, because the wipe fills with the plain window colour and nothing is
        // compressed on the way.
        EXPECT_EQ(QColor(shot.pixel(p + QPoint(2, 2))), green) << p.x() << "," << p.y();
    }
    for (const QPoint& p : outside) {
        EXPECT_EQ(QColor(shot.pixel(p + QPoint(2, 2))), QColor(Qt::white)) << p.x() << "," << p.y();
    }
}

} // namespace
