// The keypad's keys: clicks and the keyboard, the cover, and sinking a key under a held mouse button.
#include "app/keypad.h"

#include "platform/image_control.h"

#include <algorithm>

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

// Every key is served by one handler of each kind, given the key, as a calculator serves its digits.
Keypad::Keypad(const KeypadParts& parts, QObject* parent) : QObject(parent), parts_(parts) {
    setObjectName(QStringLiteral("keypad"));
    for (const KeypadParts::Key& key : parts_.keys) {
        // Screen readers and UI automation find the keys by their labels, pressed or not.
        const QString label = key.digit == ClearKey ? QStringLiteral("C") : QString::number(key.digit);
        key.picture->setAccessibleName(label);
        key.pressedFace->setAccessibleName(label);
        connect(key.picture, &ImageControl::clicked, this, [this, &key] { click(key); });
        connect(key.picture, &ImageControl::mouseDown, this, [this, &key] { press(key); });
        connect(key.picture, &ImageControl::mouseUp, this, [this, &key] { bringUp(key.picture); });
    }
}

void Keypad::uncover() {
    parts_.cover->hide();
    for (const KeypadParts::Key& key : parts_.keys) {
        key.picture->setEnabled(true);
    }
}

void Keypad::cover() {
    for (const KeypadParts::Key& key : parts_.keys) {
        key.picture->setEnabled(false);
    }
    parts_.cover->show();
    parts_.cover->raise();
}

bool Keypad::type(QChar character) {
    const std::optional<int32_t> digit = keypadKeyOf(character);
    if (!digit) {
        return false;
    }
    const auto key = std::ranges::find(parts_.keys, *digit, &KeypadParts::Key::digit);
    if (key != parts_.keys.end()) {
        click(*key);
    }
    return true;
}

void Keypad::click(const KeypadParts::Key& key) {
    if (key.digit == ClearKey) {
        emit clearPressed();
    } else {
        emit digitPressed(key.digit);
    }
}

void Keypad::press(const KeypadParts::Key& key) {
    if (sunkenKey_ != nullptr) {
        bringUp(sunkenKey_);
    }
    parts_.faceStore->assignPicture(*key.picture);
    key.picture->assignPicture(*key.pressedFace);
    sunkenKey_ = key.picture;
}

void Keypad::bringUp(ImageControl* key) {
    if (key != sunkenKey_) {
        return;
    }
    key->assignPicture(*parts_.faceStore);
    sunkenKey_ = nullptr;
}
