// Showing a problem as digit pictures, the answer as it is typed, and what the problem number's box reads.
#include "app/problem_line.h"

#include "app/shown_text.h"
#include "platform/accessibility.h"
#include "platform/control_text.h"
#include "platform/full_width_digits.h"
#include "platform/image_control.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr ShownText kPlusSign{36, u"＋"};
constexpr ShownText kEqualsSign{36, u"＝"};

} // namespace

ProblemLine::ProblemLine(const ProblemLineParts& parts, QObject* parent)
    : QObject(parent), parts_(parts), voice_(new Announcer(parts.numberBox)) {
    setObjectName(QStringLiteral("problemLine"));
    // The box, where the focus stands through a drill, reads out the problem; every digit's picture carries
    // its digit to whatever place it is given to, so the line reads as text.
    readAloudAs(parts_.numberBox, QString());
    // The blank picture at index BlankDigit (10) gets no name here: typedDigits counts on a
    // blanked place adding nothing to the text.
    for (int32_t digit = 0; digit <= 9; ++digit) {
        parts_.digits[digit]->setAccessibleName(QString::number(digit));
    }
}

void ProblemLine::show(const ProblemView& problem) {
    setEditText(parts_.numberBox, QString::number(problem.number));
    showText(parts_.plusSign, kPlusSign);
    showText(parts_.equalsSign, kEqualsSign);

    // The places must have their pictures before the sentence is built, because it is put together
    // from the names those pictures carry. For 12 + 5 the tens and ones give "1" and "2", joined
    // to "12"; for 7 + 5 the tens place is blank and "7" stands alone.
    const AddendPlaces places = addendPlaces(problem);
    showDigit(parts_.tens, places.tens);
    showDigit(parts_.ones, places.ones);
    showDigit(parts_.operand2, places.operand2);

    // The problem as the window shows it, in words a child knows.
    const QString first = parts_.tens->accessibleName() + parts_.ones->accessibleName();
    problemSentence_ =
        fullWidthDigits(QStringLiteral("もんだい %1: %2 たす %3 は？")
                            .arg(parts_.numberBox->text(), first, parts_.operand2->accessibleName()));
    readInBox(problemSentence_);
}

// Speaks the problem alone, even when digits are already typed; repeat speaks the box's current
// reading instead.
void ProblemLine::announce(Announcer::Pace pace) const {
    voice_->announce(problemSentence_, pace);
}

void ProblemLine::repeat() const {
    voice_->announce(boxReading_);
}

// Keeps the spoken copy and the box's own reading the same, so repeat says what a screen reader
// finds in the box.
void ProblemLine::readInBox(const QString& text) {
    boxReading_ = text;
    readAloudAs(parts_.numberBox, text);
}

void ProblemLine::takeFocus() const {
    parts_.numberBox->setFocus(Qt::OtherFocusReason);
}

void ProblemLine::showTyped(AnswerSlot slot, int32_t digit) {
    showDigit(answerPlace(slot), digit);
    readProblemAndAnswer();
}

void ProblemLine::clearTyped(AnswerSlot slot) {
    showDigit(answerPlace(slot), BlankDigit);
    readProblemAndAnswer();
    voice_->announce(typedAnswer());
}

// Reads the answer back from the pictures shown, first place before second, so no separate copy of
// the digits is kept: 1 and 2 give "１２".
QString ProblemLine::typedDigits() const {
    return fullWidthDigits(parts_.answerFirst->accessibleName() + parts_.answerSecond->accessibleName());
}

QString ProblemLine::typedAnswer() const {
    const QString digits = typedDigits();
    return digits.isEmpty() ? QStringLiteral("こたえ") : QStringLiteral("こたえ ") + digits;
}

// Starts from the stored problem sentence each time rather than adding to the last reading, so a
// cleared or replaced digit leaves no trace.
void ProblemLine::readProblemAndAnswer() {
    readInBox(typedDigits().isEmpty() ? problemSentence_ : problemSentence_ + u' ' + typedAnswer());
}

// Changes the pictures only; the box keeps its last reading until show or readInBox replaces it.
void ProblemLine::blankAnswer() const {
    for (ImageControl* place : {parts_.answerFirst, parts_.answerAfter, parts_.answerSecond}) {
        place->assignPicture(*parts_.digits[BlankDigit]);
    }
}

void ProblemLine::clearForResults() const {
    for (ImageControl* place : {parts_.tens, parts_.ones, parts_.operand2, parts_.answerFirst,
                                parts_.answerSecond, parts_.answerAfter}) {
        place->assignPicture(*parts_.digits[BlankDigit]);
    }
    for (QLabel* sign : {parts_.plusSign, parts_.equalsSign}) {
        sign->clear();
        sign->hide();
    }
}

std::vector<std::function<void()>> ProblemLine::rehearsals() const {
    return {rehearsal(parts_.plusSign, kPlusSign), rehearsal(parts_.equalsSign, kEqualsSign)};
}

// A picture with a value indexes the digits unchecked, so it must lie in 0..BlankDigit.
void ProblemLine::showDigit(ImageControl* place, DigitPicture picture) const {
    if (picture) {
        place->assignPicture(*parts_.digits[*picture]);
    }
}

ImageControl* ProblemLine::answerPlace(AnswerSlot slot) const {
    return slot == AnswerSlot::First ? parts_.answerFirst : parts_.answerSecond;
}
