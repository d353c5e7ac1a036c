// Starting a drill, stopping it with the results, and counting its time.
#include "app/form1.h"
#include "drill/deck.h"
#include "platform/colors.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {
// The running list lies inside this rectangle of the window; the start paints it over.
constexpr int kListLeft = 10, kListTop = 150, kListRight = 440, kListBottom = 660;
// Indexed by the radio group's choice. Problems are numbered from 1, so the largest drill needs
// ProblemTable to reach index 100, and it exactly fills the running list's 4 columns of 25.
constexpr int32_t kDrillSizes[] = {10, 20, 50, 100};
} // namespace

void TForm1::Button5Click() {
    generateProblems(State);
}

void TForm1::Button6Click() {
    shuffleProblems(State, Random);
}

void TForm1::BuildDrillDeck() {
    buildDrillDeck(State, Random);
}

// Resets the counters and the screen, builds the deck, and then shows the first problem. The deck
// has to be ready before Button32Click, which reads the operands from it.
void TForm1::BitBtn1Click() {
    State.DrillMode = ModeRunning;
    State.ElapsedTenths = 0;
    // A new drill starts clean: nothing counted, paused or typed in an earlier drill reaches it.
    State.AttemptedCount = 0;
    State.WrongCount = 0;
    State.OkPause = 0;
    State.OkPauseTicks = 0;
    Label13->hide();
    blankAnswerSlots();

    Canvas.setPenColor(clGreen);
    Canvas.rectangle(kListLeft, kListTop, kListRight, kListBottom);
    // A QRect made from two points includes both corners, hence the minus 1: x runs from 10 to 439
    // and y from 150 to 659.
    update(QRect(QPoint(kListLeft, kListTop), QPoint(kListRight - 1, kListBottom - 1)));

    State.CurrentNo = 0;
    for (QWidget* result : std::initializer_list<QWidget*>{Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Label14,
                                                           Label15, Label16, Label17, Label19, Label22}) {
        result->hide();
    }

    BuildDrillDeck();
    // The clamp keeps the index inside the table; with nothing selected, an index of -1 gives the
    // 10-problem drill.
    State.DrillSize = kDrillSizes[std::clamp(RadioGroup1->itemIndex(), 0, 3)];
    // This has to run before Button32Click, which marks problem 1 as StatusFirstTry; afterwards it
    // would wipe that mark, and a right first answer would not be counted.
    for (int32_t k = 1; k <= State.DrillSize; ++k) {
        State.ProblemTable[k].Status = StatusNotShown;
    }

    State.CurrentNo = 0;
    // Raises CurrentNo from 0 to 1 before showing the problem.
    Button32Click();

    Image64->hide();
    for (ImageControl* key : keypadKeys()) {
        key->setEnabled(true);
    }

    // Each column's lower places take a copy of the block at its top.
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blockColumn(column);
        for (size_t row = 1; row < blocks.size(); ++row) {
            blocks[row]->assignPicture(*blocks[0]);
        }
    }
    Panel1->hide();
}

void TForm1::BitBtn2Click() {
    Button34Click();
}

// Reached from BitBtn2Click and from the last right answer. Results cover only problems with a
// judged digit: stopping at problem 8 before typing anything leaves AttemptedCount at 7.
void TForm1::Button34Click() {
    State.FirstTryCount = 0;
    for (int32_t k = 1; k <= State.AttemptedCount; ++k) {
        if (State.ProblemTable[k].Status == StatusFirstTry) {
            ++State.FirstTryCount;
        }
    }

    setCaption(Label15, QStringLiteral("１かいで　できた　かず"));
    setCaption(Label16, QStringLiteral("まちがった　かず"));
    setCaption(Label17, QStringLiteral("１かいで　できた　わりあい"));
    setCaption(Label22, QStringLiteral("もんだいの　かず"));
    for (QLabel* caption : {Label15, Label16, Label17, Label22}) {
        caption->show();
    }

    // Hands over to Timer2Timer, which fills in the time on its next call.
    State.DrillMode = ModeEnded;

    for (QLineEdit* number : {Edit2, Edit3, Edit4, Edit7}) {
        setFontPoints(number, 18);
        setFontColor(number, clYellow);
        number->show();
    }
    setEditText(Edit2, QString::number(State.FirstTryCount));
    // This counts wrong entries, not problems, so two misses on one sum add 2.
    setEditText(Edit3, QString::number(State.WrongCount));
    setEditText(Edit7, QString::number(State.AttemptedCount));
    // Integer division drops the fraction: 7 of 9 gives 700 / 9 = 77%. With nothing attempted the
    // field is left empty, which also avoids dividing by zero.
    setEditText(Edit4,
                State.AttemptedCount > 0
                    ? QString::number(State.FirstTryCount * 100 / State.AttemptedCount) + QLatin1Char('%')
                    : QString());
    // WrongCount stays until the next start, so showing the results again shows the same numbers.
    State.FirstTryCount = 0;

    for (ImageControl* place : {Image24, Image25, Image26, Image27, Image68, Image28}) {
        place->assignPicture(*Image23);
    }
    Label6->clear();
    Label8->clear();

    // The keys stay disabled until BitBtn1Click enables them for the next drill.
    for (ImageControl* key : keypadKeys()) {
        key->setEnabled(false);
    }
    Image64->show();
    Image64->raise();
}

// Counts while a drill runs, then writes the time once after it ends. A count of 754 gives 75
// seconds, shown as 1 and 15.
void TForm1::Timer2Timer() {
    if (State.DrillMode == ModeRunning) {
        ++State.ElapsedTenths;
    }
    if (State.DrillMode == ModeEnded) {
        const int32_t seconds = State.ElapsedTenths / 10;
        for (QLineEdit* number : {Edit5, Edit6}) {
            number->show();
            setFontPoints(number, 18);
            setFontColor(number, clYellow);
        }
        setEditText(Edit5, QString::number(seconds / 60));
        setEditText(Edit6, QString::number(seconds % 60));
        Label14->show();
        Label19->show();
        setCaption(Label14, QStringLiteral("分"));
        setCaption(Label19, QStringLiteral("秒"));
        setFontPoints(Label14, 14);
        setFontPoints(Label19, 14);
        // Leaving ModeEnded keeps later ticks from writing the results again.
        State.DrillMode = ModeIdle;
    }
}
