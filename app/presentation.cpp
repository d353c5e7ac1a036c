// Showing a problem as digit pictures, and the hint panel's counting blocks.
#include "app/form1.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

void TForm1::Button32Click() {
    showProblem(Engine.showNextProblem());
}

void TForm1::showProblem(const ProblemView& problem) {
    Image1->hide();
    Label12->hide();
    setEditText(Edit1, QString::number(problem.number));

    showText(kPlusSign);
    showText(kEqualsSign);

    showDigit(Image24, problem.tens);
    showDigit(Image25, problem.ones);
    showDigit(Image26, problem.operand2);

    std::array<QString, 2> counts;
    for (int column = 0; column < 2; ++column) {
        const auto blocks = blocksOf(column);
        for (size_t row = 0; row < blocks.size(); ++row) {
            blocks[row]->setVisible(problem.blocks[column][row]);
        }
        counts[column] = QString::number(std::ranges::count(problem.blocks[column], true));
    }
    Panel1->setAccessibleName(
        fullWidthDigits(QStringLiteral("ヒント: ひだり %1こ、みぎ %2こ").arg(counts[0], counts[1])));

    // The problem as the window shows it, in words a child knows.
    const QString first = Image24->accessibleName() + Image25->accessibleName();
    problemVoice_->announce(fullWidthDigits(
        QStringLiteral("もんだい %1: %2 たす %3 は？").arg(Edit1->text(), first, Image26->accessibleName())));
}

void TForm1::BitBtn3Click() {
    Panel1->show();
    feedbackVoice_->announce(Panel1->accessibleName());
}
