// Showing the judgement of each typed digit: rewards, the wrong-answer mouse, the running list of solved
// sums, and the end of the short pause before the next problem.
#include "app/form1.h"
#include "platform/accessibility.h"
#include "platform/colors.h"
#include "platform/control_text.h"
#include "platform/full_width_digits.h"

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
        voice_->announce(Label12->text() + u'、' + typedAnswer());
        return;
    }
    Image1->hide();
    Image2->show();
    Image2->assignPicture(*(this->*rewardTable()[judgement.reward].holder));
    setFontColor(Label13, clYellow);
    showText(kRightWords);
    hintPanel_.close();
    voice_->announce(Label13->text() + u' ' + fullWidthDigits(sumText(judgement.problem)));

    update(runningList_.add(judgement));
    showListToReaders();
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
        // Spoken once the judgement has been heard.
        showProblem(*tick.nextProblem, Announcer::Pace::AfterPrevious);
    }
}

void TForm1::showListToReaders() {
    setAccessibleDescription(runningList_.spoken());
    readAloudAs(solvedList, runningList_.spoken());
}
