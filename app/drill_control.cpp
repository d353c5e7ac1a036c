// Starting a drill, ending it with its results, and its time.
#include "app/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>

void TForm1::BitBtn1Click() {
    // A radio group always has an item selected; were it ever to have none, the first length stands in.
    const auto lengths = std::span(kDrillLengths);
    const int item = RadioGroup1->itemIndex();
    const ProblemView first =
        Engine.start(lengths[item >= 0 && item < std::ssize(lengths) ? item : 0].problems);
    Label13->hide();
    blankAnswerSlots();
    update(runningList_.clear());
    setAccessibleDescription(runningList_.spoken());
    resultsBoard_.hide();
    showProblem(first);
    keypad_.uncover();
    hintPanel_.reset();

    // Started from the keyboard, the start button would take the next space bar as another start and wipe
    // the child's work: the focus moves on to the problem number.
    if (BitBtn1->hasFocus()) {
        Edit1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::BitBtn2Click() {
    Button34Click();
}

void TForm1::Button34Click() {
    showResults(Engine.results());
}

void TForm1::showResults(const Results& results) {
    problemVoice_->announce(resultsBoard_.showCounts(results));
    for (ImageControl* place : {Image24, Image25, Image26, Image27, Image68, Image28}) {
        place->assignPicture(*Image23);
    }
    Label6->clear();
    Label8->clear();
    keypad_.cover();
}

void TForm1::Timer2Timer() {
    if (const std::optional<ElapsedTime> time = Engine.timeTick()) {
        timeVoice_->announce(resultsBoard_.showTime(*time));
    }
}
