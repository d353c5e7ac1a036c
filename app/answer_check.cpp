// Showing the judgement of each typed digit: rewards, the wrong-answer mouse, the running list of solved
// sums, and the end of the short pause before the next problem.
#include "app/form1.h"
#include "app/running_list.h"
#include "platform/colors.h"
#include "platform/control_text.h"

#include <QFrame>
#include <QLabel>

void TForm1::blankAnswerSlots() {
    for (ImageControl* slot : {Image27, Image28, Image68}) {
        slot->assignPicture(*Image23);
    }
}

void TForm1::Button33Click(const Judgement& judgement) {
    Image2->hide();
    if (!judgement.right) {
        Image1->show();
        Image1->assignPicture(*Image3);
        setFontColor(Label12, clWhite);
        showText(kWrongWords);
        feedbackVoice_->announce(Label12->text());
        return;
    }
    Image1->hide();
    Image2->show();
    Image2->assignPicture(*(this->*rewardTable()[judgement.reward].holder));
    setFontColor(Label13, clYellow);
    showText(kRightWords);
    Panel1->hide();
    const QString sum = QString::fromStdString(judgement.sumText);
    const QString spokenSum = fullWidthDigits(sum);
    feedbackVoice_->announce(Label13->text() + u' ' + spokenSum);

    const ListCell cell = listCell(judgement.problemNumber);
    QRect drawn = Canvas.textOut(cell.textX, cell.textY, sum);
    QString listed = spokenSum;
    if (judgement.mark != Mark::None) {
        const ImageControl* mark = judgement.mark == Mark::FirstTry ? Image12 : Image13;
        drawn |= Canvas.draw(cell.markX, cell.markY, mark->pictureSource());
        listed += judgement.mark == Mark::FirstTry ? QStringLiteral(" ○") : QStringLiteral(" △");
    }
    update(drawn);
    // The drawn list is pixels only: the window carries it as text in the order its cells are drawn.
    solvedSums_ += (solvedSums_.isEmpty() ? QString() : QStringLiteral("、")) + listed;
    setAccessibleDescription(solvedSums_);
    if (judgement.resultsFollow) {
        Button34Click();
    }
}

void TForm1::Timer1Timer() {
    const PauseTick tick = Engine.pauseTick();
    if (!tick.ended) {
        return;
    }
    Label13->hide();
    blankAnswerSlots();
    if (tick.nextProblem) {
        showProblem(*tick.nextProblem);
    }
}
