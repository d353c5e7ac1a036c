// Showing a problem as digit pictures, and the hint panel's counting blocks.
#include "app/form1.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

void TForm1::Button32Click() {
    showProblem(Engine.showNextProblem());
}

void TForm1::showProblem(const ProblemView& problem) {
    Image1->hide();
    Label12->hide();
    setEditText(Edit1, QString::number(problem.number));

    for (QLabel* sign : {Label6, Label8}) {
        sign->show();
        setFontPoints(sign, 36);
    }
    setCaption(Label6, QStringLiteral("＋"));
    setCaption(Label8, QStringLiteral("＝"));

    showDigit(Image24, problem.tens);
    showDigit(Image25, problem.ones);
    showDigit(Image26, problem.operand2);

    for (int column = 0; column < 2; ++column) {
        const auto blocks = blocksOf(column);
        for (size_t row = 0; row < blocks.size(); ++row) {
            blocks[row]->setVisible(problem.blocks[column][row]);
        }
    }
}

void TForm1::BitBtn3Click() {
    Panel1->show();
}
