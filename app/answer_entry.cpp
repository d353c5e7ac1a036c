// Typing the answer: the digit operations, the clear, the keyboard, and the keypad's sinking keys.
#include "app/form1.h"

#include <QLabel>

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
    announceAnswer();
    Button33Click(typed->judgement);
}

void TForm1::announceAnswer() {
    // Cleared to nothing, the answer is spoken as its word alone.
    const QString digits = fullWidthDigits(Image27->accessibleName() + Image68->accessibleName());
    answerVoice_->announce((QStringLiteral("こたえ ") + digits).trimmed());
}

void TForm1::Button28Click(const KeypadKey&) {
    const std::optional<AnswerSlot> slot = Engine.clearDigit();
    if (!slot) {
        return;
    }
    Image1->hide();
    Label12->hide();
    showDigit(answerSlot(*slot), BlankDigit);
    announceAnswer();
}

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

// A character runs the operation of the keypad key it stands for, as a click on that key does.
void TForm1::FormKeyPress(QChar key) {
    const std::optional<int32_t> digit = keypadKeyOf(key);
    if (!digit) {
        return;
    }
    const auto rows = keypadTable();
    const auto row = std::ranges::find(rows, *digit, &KeypadKey::digit);
    if (row != rows.end()) {
        (this->*row->operation)(*row);
    }
}

// Image43 keeps the face of one key, so one key is down at a time: pressing another, with another mouse
// button while the first is held, brings the first one up, and its own release later changes nothing.
void TForm1::pressKey(const KeypadKey& key) {
    if (sunkenKey_ != nullptr) {
        releaseKey(sunkenKey_);
    }
    ImageControl* picture = this->*key.picture;
    Image43->assignPicture(*picture);
    picture->assignPicture(*(this->*key.pressedFace));
    sunkenKey_ = picture;
}

void TForm1::releaseKey(ImageControl* key) {
    if (key != sunkenKey_) {
        return;
    }
    key->assignPicture(*Image43);
    sunkenKey_ = nullptr;
}
