// Showing the next problem as digit pictures, and the hint panel's counting blocks.
#include "app/form1.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

void TForm1::Button32Click() {
    Image1->hide();
    Label12->hide();
    State.TypedValue = 0;
    ++State.CurrentNo;
    TProblem& problem = State.ProblemTable[State.CurrentNo];
    setEditText(Edit1, QString::number(State.CurrentNo));
    problem.Status = StatusFirstTry;

    for (QLabel* sign : {Label6, Label8}) {
        sign->show();
        setFontPoints(sign, 36);
    }
    setCaption(Label6, QStringLiteral("＋"));
    setCaption(Label8, QStringLiteral("＝"));

    // The tens place stays blank for a one-digit first addend; the ones place shows 0 as a digit.
    const int32_t tens = problem.Operand1 / 10;
    if (tens == 0) {
        Image24->assignPicture(*Image23);
    } else {
        showDigit(Image24, tens);
    }
    showDigit(Image25, problem.Operand1 % 10);
    showDigit(Image26, problem.Operand2);

    // Each column shows one block per unit of its addend, filled from the bottom row up.
    const auto left = blockColumn(0);
    const auto right = blockColumn(1);
    for (int row = 1; row <= 9; ++row) {
        left[row - 1]->setVisible(problem.Operand1 >= 10 - row);
        right[row - 1]->setVisible(problem.Operand2 >= 10 - row);
    }
}

void TForm1::BitBtn3Click() {
    Panel1->show();
}
