// What the window shows for the start of a drill, a problem, the hint panel, the results and the time. The
// rules behind them are the engine's, tested there; these tests check that the window shows what it returns.
#include "window_fixture.h"

#include <QPushButton>

#include "platform/colors.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// Drives the drill window through its handlers, buttons and keys, then reads back what the
// controls hold: pictures, texts, hidden flags, fonts and the pixels of a screenshot. A test that
// needs known sums fixes them with chooseSum before startDrill; type then enters answers and
// runPause carries the drill on to the next problem. BitBtn2Click stops the drill and fills in the
// counts, but the time appears only with a Timer2Timer call after it. The tests call the ticks
// themselves, so the order of these calls decides what is on screen. Pictures are checked against
// holder controls, such as Image23 for an empty place.
const QColor green = clGreen;
// The result digits are drawn in this colour, which is how inkIn finds them in a screenshot.
const QColor yellow(255, 255, 0);

// Adds whole drills in one call to FormTest, and the hint blocks as text, so that a failed
// comparison shows which rows differ.
class DrillControlTest : public FormTest {
  protected:
    // Answers each problem with its keys, the last of them the right answer, then stops the drill.
    void answerAndStop(const std::vector<std::string>& answers) {
        // The pause must run after each entry, since the next problem is presented only at its
        // end. An entry may hold wrong tries: "0 c 7" enters 0, clears it and enters 7. An empty
        // list types nothing and stops the drill at problem 1.
        for (const std::string& keys : answers) {
            type(keys.c_str());
            runPause();
        }
        form->BitBtn2Click();
    }
    // Index 0 is the column for the first operand and 1 the one for the second. The blocks keep
    // the order of blockColumn, which blocks() reads as top row first.
    std::vector<ImageControl*> column(int index) const {
        std::vector<ImageControl*> blocks;
        for (ImageMember block : blockColumn(index)) {
            blocks.push_back(control(*form, block));
        }
        return blocks;
    }
    std::vector<ImageControl*> leftColumn() const { return column(0); }
    std::vector<ImageControl*> rightColumn() const { return column(1); }
    // Visible rows of a column, as a string of '#' and '.' from the top row down.
    static std::string blocks(const std::vector<ImageControl*>& column) {
        // Reads the hidden flag of the block itself. isVisible is also false for a shown block
        // inside a hidden panel, and a start hides Panel1, so it would give '.' in each row. Four
        // shown blocks out of nine give ".....####", as the columns fill from the bottom.
        std::string rows;
        for (const ImageControl* block : column) {
            rows += block->isHidden() ? '.' : '#';
        }
        return rows;
    }
};

TEST_F(DrillControlTest, APresentedSumShowsItsDigitsAndBlocks) {
    // Both markers are negative so that they cannot be taken for a digit from 0 to 9.
    enum Place { Blank = -1, Kept = -2 };
    struct Case {
        int32_t operand1, operand2;
        int tens, ones, second; // a digit, Blank, or Kept: the place keeps the picture it had
        const char *leftBlocks, *rightBlocks;
    } const cases[] = {
        {4, 5, Blank, 4, 5, ".....####", "....#####"}, // a blank tens place, some blocks in each column
        {12, 3, 1, 2, 3, "#########", "......###"},    // a tens digit, a full column
        {-1, 12, Blank, Kept, Kept, ".........", "#########"}, // places without a picture keep theirs
    };
    // Each case is the next problem, which the end of the pause after the right answer before it presents.
    for (int32_t k = 0; k < std::ssize(cases); ++k) {
        // Case k becomes problem k + 2, because problem 1 has to be answered before the first case
        // can be presented. The sums are fixed before the start.
        chooseSum(k + 2, cases[k].operand1, cases[k].operand2);
    }
    startDrill();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operand1 << " + " << c.operand2);
        // The answer comes from the table because problem 1 is not fixed by the test. For 12 + 3
        // both keys of 15 are typed. The last case is only presented, so the answer to its
        // negative operand is never needed.
        type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
        ASSERT_EQ(state().OkPause, 1) << "the problem before was answered right";
        // Something recognisable in every place beforehand, to see which places keep their picture.
        for (ImageControl* place :
             {control<ImageControl>(*form, "Image24"), control<ImageControl>(*form, "Image25"),
              control<ImageControl>(*form, "Image26")}) {
            // No case has a 7 among its expected digits, so a 7 seen after the pause can only be a
            // picture that was left alone.
            place->assignPicture(*digit(7));
        }
        // Taken before the pause, which is what moves CurrentNo on.
        const int32_t before = state().CurrentNo;
        runPause();
        EXPECT_EQ(state().CurrentNo, before + 1);
        const std::pair<ImageControl*, int> places[] = {{control<ImageControl>(*form, "Image24"), c.tens},
                                                        {control<ImageControl>(*form, "Image25"), c.ones},
                                                        {control<ImageControl>(*form, "Image26"), c.second}};
        for (const auto& [place, expected] : places) {
            // An emptied place must match Image23, while one left alone must still match the 7, so
            // the two outcomes cannot be confused. For 12 + 3 the holders are the digits 1, 2 and
            // 3.
            const ImageControl* holder = expected == Blank  ? control<ImageControl>(*form, "Image23")
                                         : expected == Kept ? digit(7)
                                                            : digit(expected);
            EXPECT_TRUE(showsPictureOf(place, holder)) << place->objectName().toStdString();
        }
        // The columns do not follow the ones digit: 12 fills all nine blocks, not two, and -1
        // shows none.
        EXPECT_EQ(blocks(leftColumn()), c.leftBlocks);
        EXPECT_EQ(blocks(rightColumn()), c.rightBlocks);
    }
}

TEST_F(DrillControlTest, PresentingAProblemWritesTheLineAndTakesTheWrongAnswerAway) {
    // 4 is wrong and shows the mouse and ちがうよ; 45 is right, which takes the mouse away and leaves the
    // words until the next problem comes at the end of the pause.
    chooseSum(1, 40, 5);
    chooseSum(2, 3, 4);
    startDrill();
    type("4");
    // The 4 is judged as soon as it is typed, before the 5 can make it 45.
    ASSERT_FALSE(control<ImageControl>(*form, "Image1")->isHidden());
    ASSERT_FALSE(control<QLabel>(*form, "Label12")->isHidden());
    type("5");
    ASSERT_FALSE(control<QLabel>(*form, "Label12")->isHidden());
    runPause();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("2"));
    EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden());
    EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
    // A start presents problem 1, and takes away the mouse and the words of a wrong answer on screen.
    type("5");
    // Problem 2 is 3 + 4, so the 5 is wrong and brings both back for the start to remove.
    ASSERT_FALSE(control<ImageControl>(*form, "Image1")->isHidden());
    ASSERT_FALSE(control<QLabel>(*form, "Label12")->isHidden());
    // No stop comes first: the drill is still at problem 2, so Edit1 has to go back from 2 to 1.
    startDrill();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
    EXPECT_TRUE(control<ImageControl>(*form, "Image1")->isHidden());
    EXPECT_TRUE(control<QLabel>(*form, "Label12")->isHidden());
    for (QLabel* sign : {control<QLabel>(*form, "Label6"), control<QLabel>(*form, "Label8")}) {
        EXPECT_FALSE(sign->isHidden());
        // Sizes in points become pixels at 96 to 72: 36 * 96 / 72 = 48.
        EXPECT_EQ(sign->font().pixelSize(), 48) << "36 points";
    }
    EXPECT_EQ(control<QLabel>(*form, "Label6")->text(), QStringLiteral("＋"));
    EXPECT_EQ(control<QLabel>(*form, "Label8")->text(), QStringLiteral("＝"));
}

// Each radio item says how many problems its drill has, in full-width digits, and its drill has that many.
TEST_F(DrillControlTest, EachRadioItemStartsADrillAsLongAsItsLabelSays) {
    // The loop goes by the radio items, so a length without an item would go unnoticed without
    // this check.
    ASSERT_EQ(control<RadioGroup>(*form, "RadioGroup1")->itemCount(), std::ssize(kDrillLengths));
    for (int item = 0; item < control<RadioGroup>(*form, "RadioGroup1")->itemCount(); ++item) {
        const QString label = control<RadioGroup>(*form, "RadioGroup1")->item(item)->text();
        SCOPED_TRACE(label.toStdString());
        // Builds the number digit by digit and skips other characters: "１０" gives 1, then 1 * 10 +
        // 0 = 10. Digits in two separate groups would run together into one number.
        int32_t said = 0;
        for (const QChar c : label) {
            if (c >= QChar(u'０') && c <= QChar(u'９')) {
                said = said * 10 + (c.unicode() - u'０');
            }
        }
        // From the second item on, this starts over a drill that is still running, so Edit1 must
        // read 1 again each time.
        startDrill(item);
        EXPECT_EQ(state().DrillSize, said);
        EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
    }
}

TEST_F(DrillControlTest, TheStartShowsProblemOneAndOpensTheKeypad) {
    startDrill(2);
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
    // The sum is the drill's own choice here, so the expected digits are read from problem 1 in
    // the table.
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image25"), digit(state().ProblemTable[1].Operand1)));
    EXPECT_TRUE(
        showsPictureOf(control<ImageControl>(*form, "Image26"), digit(state().ProblemTable[1].Operand2)));
    EXPECT_TRUE(control<ImageControl>(*form, "Image64")->isHidden());
    for (ImageControl* key : keypadKeys(*form)) {
        // Being enabled is not enough for a key to be reached by the mouse. childAt gives the
        // topmost visible child at a point, so it finds the key only while the cover Image64 is
        // hidden.
        EXPECT_TRUE(key->isEnabled());
        EXPECT_EQ(form->childAt(key->geometry().center()), key);
    }
    // Before a first drill only the top block of a column has a picture, so this shows that the
    // start has given the others the same one.
    for (ImageControl* block : leftColumn()) {
        EXPECT_TRUE(showsPictureOf(block, leftColumn()[0]));
    }
    for (ImageControl* block : rightColumn()) {
        EXPECT_TRUE(showsPictureOf(block, rightColumn()[0]));
    }
    EXPECT_TRUE(control<QFrame>(*form, "Panel1")->isHidden());
}

// A drill started while another runs, or from the results screen, shows nothing of the one before: no
// "ＯＫ!", no hint panel, no results, no typed digits, and no pause of the old drill moves the new one on.
TEST_F(DrillControlTest, ANewDrillStartsCleanOfTheOneBefore) {
    for (const bool fromResults : {false, true}) {
        SCOPED_TRACE(fromResults ? "from the results" : "during a drill");
        // The test framework calls SetUp once for a test; calling it again here sets the window up
        // anew for each pass.
        SetUp();
        chooseSum(1, 70, 7); // a two-digit answer fills both slots
        startDrill();
        // 70 + 7 is 77, so the second 7 completes the right answer, which shows Label13 and begins
        // a pause. No runPause follows, so that pause is still pending when the next action comes.
        type("7 7");
        // Opened after the start, because a start hides the panel.
        control<QPushButton>(*form, "BitBtn3")->click();
        ASSERT_FALSE(control<QFrame>(*form, "Panel1")->isHidden());
        ASSERT_FALSE(control<QLabel>(*form, "Label13")->isHidden());
        ASSERT_TRUE(showsPictureOf(control<ImageControl>(*form, "Image68"), digit(7)));
        if (fromResults) {
            form->BitBtn2Click();
            // The time boxes appear with the tick after a stop. Without it Edit5 would be hidden
            // already and its check below would prove nothing here.
            tick();
        }

        startDrill();
        EXPECT_TRUE(control<QLabel>(*form, "Label13")->isHidden());
        EXPECT_TRUE(control<QFrame>(*form, "Panel1")->isHidden());
        // The casts give the list one element type, since it mixes line edits with a label.
        for (QWidget* result : {static_cast<QWidget*>(control<QLineEdit>(*form, "Edit4")),
                                static_cast<QWidget*>(control<QLabel>(*form, "Label17")),
                                static_cast<QWidget*>(control<QLineEdit>(*form, "Edit5"))}) {
            EXPECT_TRUE(result->isHidden()) << result->objectName().toStdString();
        }
        for (ImageControl* slot :
             {control<ImageControl>(*form, "Image27"), control<ImageControl>(*form, "Image68"),
              control<ImageControl>(*form, "Image28")}) {
            EXPECT_TRUE(showsPictureOf(slot, control<ImageControl>(*form, "Image23")))
                << slot->objectName().toStdString();
        }
        // Time for the old pause to end. Had it survived the start, problem 2 would be presented
        // and Edit1 would read 2.
        tick(20);
        EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1"));
    }
}

// The results boxes show the engine's counts and rate, the same again at a second press of the stop button;
// with no answer judged, the rate box is empty.
TEST_F(DrillControlTest, TheResultsShowTheCountsAndTheRate) {
    // In the first case 7 is right at once, and "0 c 7" is wrong once and then right: two problems
    // done, one at the first try, one wrong answer, and 1 of 2 is 50%.
    struct Case {
        std::vector<std::string> answers; // the keys typed for each problem done
        const char *done, *firstTry, *wrong, *rate;
    } const cases[] = {
        {{"7", "0 c 7"}, "2", "1", "1", "50%"},
        {{}, "0", "0", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // The third sum is on screen after two right answers. It gets no answer, so it must not be
        // counted as done.
        for (int32_t k = 1; k <= 3; ++k) {
            chooseSum(k, 3, 4);
        }
        startDrill(3);
        answerAndStop(c.answers);
        // answerAndStop has pressed stop once already, so these are the second and third presses.
        // A count that grew or was cleared with a press would differ from the expected text.
        for (int press = 0; press < 2; ++press) {
            SCOPED_TRACE(press + 1);
            form->BitBtn2Click();
            EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QString::fromLatin1(c.done));
            EXPECT_EQ(control<QLineEdit>(*form, "Edit2")->text(), QString::fromLatin1(c.firstTry));
            EXPECT_EQ(control<QLineEdit>(*form, "Edit3")->text(), QString::fromLatin1(c.wrong));
            EXPECT_EQ(control<QLineEdit>(*form, "Edit4")->text(), QString::fromLatin1(c.rate));
        }
    }
}

TEST_F(DrillControlTest, TheResultsScreen) {
    startDrill();
    // The sign and the panel are put up by hand so that the checks below have something to see:
    // the stop has to empty the one and leave the other open.
    control<QLabel>(*form, "Label6")->setText(QStringLiteral("＋"));
    control<QFrame>(*form, "Panel1")->show();
    form->BitBtn2Click();

    const std::pair<QLabel*, const char*> captions[] = {
        {control<QLabel>(*form, "Label22"), "もんだいの　かず"},
        {control<QLabel>(*form, "Label15"), "１かいで　できた　かず"},
        {control<QLabel>(*form, "Label16"), "まちがった　かず"},
        {control<QLabel>(*form, "Label17"), "１かいで　できた　わりあい"}};
    for (const auto& [label, text] : captions) {
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
    }
    for (QLineEdit* number : {control<QLineEdit>(*form, "Edit2"), control<QLineEdit>(*form, "Edit3"),
                              control<QLineEdit>(*form, "Edit4"), control<QLineEdit>(*form, "Edit7")}) {
        EXPECT_FALSE(number->isHidden());
        EXPECT_EQ(number->font().pixelSize(), 24) << "18 points";
        EXPECT_EQ(number->palette().color(QPalette::Text), yellow);
    }
    // The mode stays ModeEnded until the tick that shows the time, and no tick has run here.
    EXPECT_EQ(state().DrillMode, ModeEnded);
    // The places of both operands and of the answer all return to the empty picture.
    for (ImageControl* place :
         {control<ImageControl>(*form, "Image24"), control<ImageControl>(*form, "Image25"),
          control<ImageControl>(*form, "Image26"), control<ImageControl>(*form, "Image27"),
          control<ImageControl>(*form, "Image68"), control<ImageControl>(*form, "Image28")}) {
        EXPECT_TRUE(showsPictureOf(place, control<ImageControl>(*form, "Image23")));
    }
    EXPECT_TRUE(control<QLabel>(*form, "Label6")->text().isEmpty());
    EXPECT_TRUE(control<QLabel>(*form, "Label8")->text().isEmpty());
    EXPECT_FALSE(control<ImageControl>(*form, "Image64")->isHidden());
    for (ImageControl* key : keypadKeys(*form)) {
        EXPECT_FALSE(key->isEnabled());
        // A key is shut off in two ways, by being disabled and by lying under the cover, and each
        // is checked by itself.
        EXPECT_EQ(form->childAt(key->geometry().center()), control<ImageControl>(*form, "Image64"))
            << "the cover lies over the keys";
    }
    EXPECT_EQ(control<QLineEdit>(*form, "Edit1")->text(), QStringLiteral("1")) << "the problem number stays";
    EXPECT_FALSE(control<QFrame>(*form, "Panel1")->isHidden()) << "the results leave the hint panel alone";
}

// The widest numbers the results can show: 100 problems, all at the first try or with 100 wrong answers,
// after 99 minutes.
TEST_F(DrillControlTest, TheLargestResultNumbersAreShownWhole) {
    for (const bool allFirstTry : {true, false}) {
        SCOPED_TRACE(allFirstTry ? "all at the first try" : "100 wrong answers");
        SetUp();
        for (int32_t k = 1; k <= 100; ++k) {
            chooseSum(k, 3, 4);
        }
        startDrill(3);
        // The ticks run before the first answer, while the drill is going, so that they count
        // towards its time.
        for (int i = 0; i < 59990; ++i) {
            form->Timer2Timer();
        }
        std::vector<std::string> answers(99, allFirstTry ? "7" : "1 c 7");
        // The last entry of the second pass leaves problem 100 judged but not solved: 99 + 1 = 100
        // wrong answers and none at the first try. A right answer to the last problem would end
        // the drill; here the stop button does, and the problem still counts as done.
        answers.push_back(allFirstTry ? "7" : "1 c");
        answerAndStop(answers);
        // One tick after the stop fills Edit5 and Edit6, which are measured below.
        form->Timer2Timer();
        for (QLineEdit* number : {control<QLineEdit>(*form, "Edit7"), control<QLineEdit>(*form, "Edit2"),
                                  control<QLineEdit>(*form, "Edit3"), control<QLineEdit>(*form, "Edit4"),
                                  control<QLineEdit>(*form, "Edit5"), control<QLineEdit>(*form, "Edit6")}) {
            SCOPED_TRACE(number->objectName().toStdString() + " " + number->text().toStdString());
            const QImage shot = number->grab().toImage();
            const QRect ink = inkIn(shot, shot.rect(), yellow);
            const int left = ink.left(), right = ink.right();
            // A number cut off by its box has less ink than its text is wide. The 6 pixels allow
            // for the blank space beside the outer digits, which the font's measure may include.
            const int textWidth = number->fontMetrics().boundingRect(number->text()).width();
            EXPECT_GE(right - left + 1, textWidth - 6) << "the whole number is in view";
            // Ink that runs up to the right edge would mean that the number goes on beyond it.
            EXPECT_LT(right, number->width() - 2);
        }
        EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("100"));
        EXPECT_EQ(control<QLineEdit>(*form, "Edit4")->text(),
                  allFirstTry ? QStringLiteral("100%") : QStringLiteral("0%"));
        EXPECT_EQ(control<QLineEdit>(*form, "Edit5")->text(), QStringLiteral("99"));
    }
}

// Each result reads as a row: its number stands on its caption's baseline, and the minutes and seconds on
// those of "分" and "秒". The digits have no descenders, so the lowest row of their ink is the baseline.
TEST_F(DrillControlTest, TheResultNumbersStandOnTheBaselinesOfTheirCaptions) {
    for (int32_t k = 1; k <= 100; ++k) {
        chooseSum(k, 3, 4);
    }
    startDrill(3);
    for (int i = 0; i < 6543; ++i) {
        form->Timer2Timer();
    }
    std::map<QLineEdit*, int> lefts;
    for (QLineEdit* number : {control<QLineEdit>(*form, "Edit2"), control<QLineEdit>(*form, "Edit3"),
                              control<QLineEdit>(*form, "Edit4"), control<QLineEdit>(*form, "Edit5"),
                              control<QLineEdit>(*form, "Edit6"), control<QLineEdit>(*form, "Edit7")}) {
        // The positions are noted before the results are shown, to be compared with those
        // afterwards.
        lefts[number] = number->x();
    }
    std::vector<std::string> answers(100, "7");
    // Seven problems get one wrong try each, so the boxes hold real digits to measure: 7 wrong, 93
    // at the first try and 93%.
    std::fill_n(answers.begin(), 7, "1 c 7");
    answerAndStop(answers);
    // Without this tick the boxes for minutes and seconds would not be in the screenshot.
    form->Timer2Timer();
    const QImage shot = screen();
    const std::pair<QLineEdit*, QLabel*> rows[] = {
        {control<QLineEdit>(*form, "Edit7"), control<QLabel>(*form, "Label22")},
        {control<QLineEdit>(*form, "Edit2"), control<QLabel>(*form, "Label15")},
        {control<QLineEdit>(*form, "Edit3"), control<QLabel>(*form, "Label16")},
        {control<QLineEdit>(*form, "Edit4"), control<QLabel>(*form, "Label17")},
        {control<QLineEdit>(*form, "Edit5"), control<QLabel>(*form, "Label14")},
        {control<QLineEdit>(*form, "Edit6"), control<QLabel>(*form, "Label19")}};
    for (const auto& [number, caption] : rows) {
        SCOPED_TRACE(number->objectName().toStdString() + " " + number->text().toStdString());
        const QFontMetrics metrics = caption->fontMetrics();
        // The caption's line of text is taken as centred in its height, with the baseline one
        // ascent below the top of that line. With y 100, height 30, font height 20 and ascent 16,
        // this is 100 + 5 + 16 = 121.
        const int baseline = caption->y() + (caption->height() - metrics.height()) / 2 + metrics.ascent();
        // Three pixels are left out on each side so that the edge of the box is not searched for
        // ink.
        const int lowest = inkIn(shot, number->geometry().adjusted(3, 3, -3, -3), yellow).bottom();
        // The last row of ink lies just above the baseline, hence the + 1. For a baseline of 121,
        // last rows from 118 to 122 pass.
        EXPECT_LE(std::abs(lowest + 1 - baseline), 2)
            << "digits end at " << lowest << ", baseline " << baseline;
        EXPECT_EQ(number->x(), lefts.at(number)) << "only up or down";
    }
}

TEST_F(DrillControlTest, TheTimeIsShownWithTheTickAfterTheResults) {
    startDrill();
    // 61 minutes and 40 seconds of ticks.
    for (int64_t i = 0; i < std::chrono::seconds(3700) / TickPeriod; ++i) {
        form->Timer2Timer();
    }
    form->BitBtn2Click();
    EXPECT_TRUE(control<QLineEdit>(*form, "Edit5")->isHidden()) << "the time comes with the next tick";
    form->Timer2Timer();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit5")->text(), QStringLiteral("61"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit6")->text(), QStringLiteral("40"));
    EXPECT_EQ(control<QLabel>(*form, "Label14")->text(), QStringLiteral("分"));
    EXPECT_EQ(control<QLabel>(*form, "Label19")->text(), QStringLiteral("秒"));
    // 14 * 96 / 72 is 18.67, rounded to 19.
    EXPECT_EQ(control<QLabel>(*form, "Label14")->font().pixelSize(), 19) << "14 points";
    EXPECT_EQ(control<QLineEdit>(*form, "Edit5")->palette().color(QPalette::Text), yellow);
}

TEST_F(DrillControlTest, StoppingBeforeAnyDrill) {
    // No start has run, so the stop must cope with a drill that has no problems done and no time
    // counted.
    form->BitBtn2Click();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit7")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit2")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit3")->text(), QStringLiteral("0"));
    // With nothing judged there is no rate to work out, so the box is empty and not "0%".
    EXPECT_TRUE(control<QLineEdit>(*form, "Edit4")->text().isEmpty());
    form->Timer2Timer();
    EXPECT_EQ(control<QLineEdit>(*form, "Edit5")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QLineEdit>(*form, "Edit6")->text(), QStringLiteral("0"));
}

TEST_F(DrillControlTest, TheHintButtonOpensThePanelAsTheLastProblemLeftIt) {
    // Pressed before any drill, when the panel has only the pictures it was made with.
    control<QPushButton>(*form, "BitBtn3")->click();
    EXPECT_FALSE(control<QFrame>(*form, "Panel1")->isHidden());
    EXPECT_FALSE(leftColumn()[0]->picture().isNull());
    EXPECT_FALSE(rightColumn()[0]->picture().isNull());
    EXPECT_TRUE(control<ImageControl>(*form, "Image70")->picture().isNull())
        << "before the first drill only the top blocks have pictures";

    chooseSum(2, 2, 3);
    startDrill();
    EXPECT_TRUE(control<QFrame>(*form, "Panel1")->isHidden());
    // Brings the drill to problem 2, the sum 2 + 3 fixed above.
    answerUpTo(2);
    control<QPushButton>(*form, "BitBtn3")->click();
    // The second press must leave the panel open: the button opens it and does not toggle it.
    control<QPushButton>(*form, "BitBtn3")->click();
    EXPECT_FALSE(control<QFrame>(*form, "Panel1")->isHidden());
    EXPECT_EQ(blocks(leftColumn()), ".......##");
    const QImage shot = screen();
    const QPoint panel = control<QFrame>(*form, "Panel1")->pos();
    // Samples 20 pixels inside a block. The rows are 48 apart with the lowest at 408, so three
    // blocks in the right column reach up to 312 and the one at 264 is hidden.
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(24 + 20, 408 + 20)), QColor(254, 0, 0)));
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(88 + 20, 312 + 20)), QColor(255, 231, 0)));
    EXPECT_TRUE(near(shot.pixel(panel + QPoint(88 + 20, 264 + 20)), green))
        << "a hidden block shows the panel";
}

TEST_F(DrillControlTest, TheStartWipesTheRunningListAndNothingElse) {
    QImage dot(6, 6, QImage::Format_RGB32);
    dot.fill(Qt::white);
    // The points lie just within the edges of the wiped area and the next ones just beyond them,
    // one on each side: left, below, above and right. Each dot is read 2 pixels in, so x 14 must
    // be wiped and x 4 kept, y 154 wiped and y 142 kept.
    const QPoint inside[] = {{12, 152}, {40, 200}, {340, 632}, {430, 650}};
    const QPoint outside[] = {{2, 300}, {20, 664}, {300, 140}, {442, 600}};
    for (const QPoint& p : inside) {
        surfaceOf(*form).draw(p.x(), p.y(), dot);
    }
    for (const QPoint& p : outside) {
        surfaceOf(*form).draw(p.x(), p.y(), dot);
    }
    // The dots have to be drawn before the start, as it is the start that wipes.
    startDrill();
    const QImage shot = screen();
    for (const QPoint& p : inside) {
        EXPECT_EQ(QColor(shot.pixel(p + QPoint(2, 2))), green) << p.x() << "," << p.y();
    }
    // The dots outside must still be white, which also shows that the drawing reached the screen
    // at all.
    for (const QPoint& p : outside) {
        EXPECT_EQ(QColor(shot.pixel(p + QPoint(2, 2))), QColor(Qt::white)) << p.x() << "," << p.y();
    }
}

} // namespace
