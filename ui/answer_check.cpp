// Judging each typed digit: rewards, the wrong-answer mouse, the running list of solved sums, and the short
// pause before the next problem.
#include "app/form1.h"
#include "platform/colors.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>

namespace {
// This must match the number of pictures listed in Button33Click: with one too few, the array
// would end in a null pointer that the random pick can hit.
constexpr int kRewardCount = 19;
// Counted in calls of Timer1Timer, so the real length of the pause depends on that timer's
// interval.
constexpr int32_t kPauseTicks = 6;

// The running list: four columns of 25 sums, each with its mark 14 px to the left and 3 px lower.
constexpr int kListRows = 25;
constexpr int kColumnStep = 100, kRowStep = 18;
constexpr int kFirstTextX = 40, kFirstTextY = 200;
constexpr int kMarkOffsetX = -14, kMarkOffsetY = 3;

// Numbers start at 1 and fill a column downwards before moving right. Problem 26 gives column 1
// and row 0, so x = 100 + 40 = 140 and y = 200.
QPoint cellTextPosition(int32_t problemNo) {
    const int column = (problemNo - 1) / kListRows;
    const int row = (problemNo - 1) % kListRows;
    return {kColumnStep * column + kFirstTextX, kRowStep * row + kFirstTextY};
}
} // namespace

void TForm1::blankAnswerSlots() {
    for (ImageControl* slot : {Image27, Image28, Image68}) {
        slot->assignPicture(*Image23);
    }
}

void TForm1::Button33Click() {
    if (State.CurrentNo == 0) {
        return;
    }
    Image2->hide();
    // Button34Click counts results up to this number, so it has to be current before the call at
    // the end.
    State.AttemptedCount = State.CurrentNo;
    // Another digit typed during the pause cancels it; a right answer restarts it from zero.
    State.OkPause = 0;
    TProblem& problem = State.ProblemTable[State.CurrentNo];
    const bool right = State.TypedValue == problem.Answer;

    if (right) {
        ImageControl* const rewards[kRewardCount] = {
            Image4,  Image5,  Image6,  Image7,  Image8,  Image9,  Image10, Image39, Image29, Image30,
            Image31, Image32, Image33, Image34, Image35, Image36, Image37, Image38, Image40};
        const int32_t reward = Random.below(kRewardCount);
        Image1->hide();
        Image2->show();
        Image2->assignPicture(*rewards[reward]);
        Label13->show();
        setFontPoints(Label13, 20);
        setFontColor(Label13, clYellow);
        setCaption(Label13, QStringLiteral("ＯＫ!"));
        Panel1->hide();

        const QPoint text = cellTextPosition(State.CurrentNo);
        Canvas.textOut(text.x(), text.y(),
                       QString::number(problem.Operand1) + QStringLiteral("＋") +
                           QString::number(problem.Operand2) + QLatin1Char('=') +
                           QString::number(problem.Answer));
        State.OkPause = 1;
        State.OkPauseTicks = 0;
        const QPoint mark = text + QPoint(kMarkOffsetX, kMarkOffsetY);
        // Button32Click sets StatusFirstTry when it shows the problem, so finding it here means no
        // wrong digit came in between.
        if (problem.Status == StatusFirstTry) {
            Canvas.draw(mark.x(), mark.y(), Image12->picture());
        } else if (problem.Status == StatusMissed) {
            Canvas.draw(mark.x(), mark.y(), Image13->picture());
        }
        update(QRect(mark.x(), text.y(), kColumnStep, kRowStep));
    } else {
        Image1->show();
        Image1->assignPicture(*Image3);
        Label12->show();
        setFontColor(Label12, clWhite);
        setFontPoints(Label12, 20);
        setCaption(Label12, QStringLiteral("ちがうよ"));
        // A later right answer leaves this status alone, so the sum stays out of the first-try
        // count.
        problem.Status = StatusMissed;
        ++State.WrongCount;
    }

    // The last right answer brings up the results at once, without waiting for the pause.
    if (State.CurrentNo == State.DrillSize && right) {
        Button34Click();
    }
}

void TForm1::Timer1Timer() {
    if (State.OkPause == 1) {
        ++State.OkPauseTicks;
    }
    // Ticks grow only while OkPause is 1, so outside a pause the method ends here.
    if (State.OkPauseTicks < kPauseTicks) {
        return;
    }
    Label13->hide();
    State.OkPause = 0;
    State.OkPauseTicks = 0;
    blankAnswerSlots();
    // The typed value is compared again because it may have changed during the pause. The size
    // check keeps CurrentNo from running past the drill.
    if (State.CurrentNo < State.DrillSize && State.TypedValue == State.ProblemTable[State.CurrentNo].Answer) {
        Button32Click();
    }
}
