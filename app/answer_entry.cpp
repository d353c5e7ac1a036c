// Typing the answer: the keypad's one dispatch of clicks and mouse buttons, the digits, the clear and the
// keyboard.
#include "app/form1.h"
#include "platform/accessibility.h"
#include "platform/full_width_digits.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

ImageControl* TForm1::answerSlot(AnswerSlot slot) const {
    return slot == AnswerSlot::First ? Image27 : Image68;
}

void TForm1::appendTypedDigit(int32_t digit) {
    const std::optional<TypedDigit> typed = Engine.typeDigit(digit);
    if (!typed) {
        return;
    }
    showDigit(answerSlot(typed->slot), digit);
    readProblemAndAnswer();
    // The judgement is spoken with the answer it judged.
    Button33Click(typed->judgement);
}

QString TForm1::typedDigits() const {
    return fullWidthDigits(Image27->accessibleName() + Image68->accessibleName());
}

QString TForm1::typedAnswer() const {
    // Cleared to nothing, the answer is spoken as its word alone.
    const QString digits = typedDigits();
    return digits.isEmpty() ? QStringLiteral("こたえ") : QStringLiteral("こたえ ") + digits;
}

void TForm1::announceAnswer() {
    voice_->announce(typedAnswer());
}

void TForm1::readInProblemBox(const QString& text) {
    problemBoxReading_ = text;
    readAloudAs(Edit1, text);
}

void TForm1::readProblemAndAnswer() {
    readInProblemBox(typedDigits().isEmpty() ? problemSentence_ : problemSentence_ + u' ' + typedAnswer());
}

void TForm1::Button28Click() {
    const std::optional<AnswerSlot> slot = Engine.clearDigit();
    if (!slot) {
        return;
    }
    Image1->hide();
    Label12->hide();
    showDigit(answerSlot(*slot), BlankDigit);
    readProblemAndAnswer();
    announceAnswer();
}

namespace {

// R speaks again what the problem number's box reads: the problem and the answer so far, or the results.
bool isRepeatKey(QChar character) {
    return character == QLatin1Char('r') || character == QLatin1Char('R');
}

} // namespace

std::optional<int32_t> keypadKeyOf(QChar character) {
    if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
        return character.unicode() - '0';
    }
    // The window tells the child to clear with the C key, which Shift or Caps Lock makes uppercase; the
    // backspace key clears as it does everywhere else.
    if (character == QLatin1Char('c') || character == QLatin1Char('C') || character == QLatin1Char('\b')) {
        return ClearKey;
    }
    return std::nullopt;
}

// A character does what a click on the keypad key it stands for does.
void TForm1::FormKeyPress(QChar key) {
    if (isRepeatKey(key)) {
        voice_->announce(problemBoxReading_);
        return;
    }
    const std::optional<int32_t> digit = keypadKeyOf(key);
    if (!digit) {
        return;
    }
    const auto rows = keypadTable();
    const auto row = std::ranges::find(rows, *digit, &KeypadKey::digit);
    if (row != rows.end()) {
        keyClick(*row);
    }
}

void TForm1::keyClick(const KeypadKey& key) {
    if (key.digit == ClearKey) {
        Button28Click();
    } else {
        appendTypedDigit(key.digit);
    }
}

void TForm1::keyMouseDown(const KeypadKey& key) {
    keypad_.press(key);
}

void TForm1::keyMouseUp(const KeypadKey& key) {
    keypad_.release(key);
}
