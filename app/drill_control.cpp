// Starting a drill (of the chosen length, or of the problems the last one missed), ending it with its
// results, and its time.
#include "app/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <span>
#include <utility>

void TForm1::BitBtn1Click() {
    // A radio group always has an item selected; were it ever to have none, the first length stands in.
    const auto lengths = std::span(kDrillLengths);
    const int item = RadioGroup1->itemIndex();
    beginDrill(Engine.start(lengths[item >= 0 && item < std::ssize(lengths) ? item : 0].problems));
}

void TForm1::onceMoreClick() {
    if (const std::optional<ProblemView> first = Engine.startOnceMore()) {
        beginDrill(*first);
    }
}

void TForm1::beginDrill(const ProblemView& first) {
    // What the last drill had still to say (its next problem, its results) is no longer true.
    voice_->dropWaiting();
    // Started from the keyboard, a start button would take the next space bar as another start and wipe the
    // child's work: the focus moves on to the problem number, before the start button in the Tab order. A
    // screen reader then speaks the problem as it reads that box, so it is not announced a second time. The
    // focus moves first: a focused button that hides (once more) hands the focus on to the next control,
    // which a screen reader would speak instead, and a screen reader that sees the box's text change before
    // the box takes the focus moves there in silence. It reads the box after this handler, with the new
    // problem.
    const bool fromKeyboard = BitBtn1->hasFocus() || onceMoreButton->hasFocus();
    if (fromKeyboard) {
        Edit1->setFocus(Qt::OtherFocusReason);
    }
    Label13->hide();
    blankAnswerSlots();
    update(runningList_.clear());
    showListToReaders();
    resultsBoard_.hide();
    missedSums_.hide();
    resultsSentence_.clear();
    showProblem(first, fromKeyboard ? std::nullopt : std::optional(Announcer::Pace::Now));
    keypad_.uncover();
    hintPanel_.reset();
}

void TForm1::BitBtn2Click() {
    Button34Click();
}

void TForm1::Button34Click() {
    showResults(Engine.finish());
}

void TForm1::showResults(const Results& results) {
    const QString missed = missedSums_.show(Engine.sumsToPractise(), results);
    const QString counts = resultsBoard_.showCounts(results);
    // Spoken with the time, which the next tick gives.
    resultsSentence_ = missed.isEmpty() ? counts : counts + QStringLiteral("、") + missed;
    for (ImageControl* place : {Image24, Image25, Image26, Image27, Image68, Image28}) {
        place->assignPicture(*Image23);
    }
    // The signs go with the problem line, where the missed sums now stand.
    for (QLabel* sign : {Label6, Label8}) {
        sign->clear();
        sign->hide();
    }
    keypad_.cover();
}

void TForm1::Timer2Timer() {
    if (const std::optional<ElapsedTime> time = Engine.timeTick()) {
        const QString shown = resultsBoard_.showTime(*time);
        const QString results =
            resultsSentence_.isEmpty() ? shown : std::exchange(resultsSentence_, QString()) + u'、' + shown;
        readInProblemBox(results);
        // After the last judgement, which the results follow at once, has been heard.
        voice_->announce(results, Announcer::Pace::AfterPrevious);
    }
}
