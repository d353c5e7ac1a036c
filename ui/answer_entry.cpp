// Typing the answer: the ten digit operations, the clear, the keyboard, and the keypad's sinking keys.
#include "app/form1.h"

#include <QLabel>

// Turns button clicks and key presses into typed digits and has each one judged as soon as it is
// entered. The engine takes the digit and names the slot it belongs in, the digit is drawn there,
// and Button33Click then compares the typed value with the answer. Keyboard and on-screen digits
// run through the same operations, so both are judged alike. The sinking of a key is separate from
// this and only swaps pictures, with sunkenKey_ remembering which key is down.
ImageControl* TForm1::answerSlot(AnswerSlot slot) const {
    return slot == AnswerSlot::First ? Image27 : Image68;
}

// The engine call has to come first, because its result picks the slot to draw in.
void TForm1::appendTypedDigit(int32_t digit) {
    showDigit(answerSlot(Engine.typeDigit(digit)), digit);
    Button33Click();
}

void TForm1::Button17Click() {
    appendTypedDigit(7);
}
void TForm1::Button18Click() {
    appendTypedDigit(8);
}
void TForm1::Button19Click() {
    appendTypedDigit(9);
}
void TForm1::Button20Click() {
    appendTypedDigit(4);
}
void TForm1::Button21Click() {
    appendTypedDigit(5);
}
void TForm1::Button22Click() {
    appendTypedDigit(6);
}
void TForm1::Button23Click() {
    appendTypedDigit(1);
}
void TForm1::Button24Click() {
    appendTypedDigit(2);
}
void TForm1::Button25Click() {
    appendTypedDigit(3);
}
void TForm1::Button26Click() {
    appendTypedDigit(0);
}

// Takes the wrong-answer picture and message away along with the digit; the engine says which slot
// to blank.
void TForm1::Button28Click() {
    Image1->hide();
    Label12->hide();
    showDigit(answerSlot(Engine.clearDigit()), BlankDigit);
}

void TForm1::FormKeyPress(QChar key) {
    using Operation = void (TForm1::*)();
    // The position in this table is the digit itself, so the order matters: key '7' picks entry 7,
    // Button17Click, which types 7.
    static constexpr Operation digitOperations[] = {
        &TForm1::Button26Click, &TForm1::Button23Click, &TForm1::Button24Click, &TForm1::Button25Click,
        &TForm1::Button20Click, &TForm1::Button21Click, &TForm1::Button22Click, &TForm1::Button17Click,
        &TForm1::Button18Click, &TForm1::Button19Click,
    };
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) {
        (this->*digitOperations[key.unicode() - '0'])();
    } else if (key == QLatin1Char('c')) {
        Button28Click();
    }
}

// Image43 keeps the face of one key, so one key is down at a time: pressing another, with another mouse
// button while the first is held, brings the first one up, and its own release later changes nothing.
void TForm1::pressKey(ImageControl* key, const ImageControl* pressedFace) {
    // The old key must get its face back before Image43 is overwritten. This also covers the same
    // key pressed twice, where the sunken face would otherwise be saved as the normal one.
    if (sunkenKey_ != nullptr) {
        releaseKey(sunkenKey_);
    }
    // Save the face before the next line replaces it.
    Image43->assignPicture(*key);
    key->assignPicture(*pressedFace);
    sunkenKey_ = key;
}

void TForm1::releaseKey(ImageControl* key) {
    if (key != sunkenKey_) {
        return;
    }
    key->assignPicture(*Image43);
    sunkenKey_ = nullptr;
}

// Each entry of the key list becomes three methods named after its control. Label is accepted to
// fit the list's four columns but is not used here.
#define POKORIN_DEFINE_KEY_HANDLERS(Key, PressedFace, Operation, Label)                                      \
    void TForm1::Key##Click() {                                                                              \
        Operation();                                                                                         \
    }                                                                                                        \
    void TForm1::Key##MouseDown(Qt::MouseButton) {                                                           \
        pressKey(Key, PressedFace);                                                                          \
    }                                                                                                        \
    void TForm1::Key##MouseUp(Qt::MouseButton) {                                                             \
        releaseKey(Key);                                                                                     \
    }
POKORIN_FOR_EACH_KEY(POKORIN_DEFINE_KEY_HANDLERS)
#undef POKORIN_DEFINE_KEY_HANDLERS
