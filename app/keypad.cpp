// The keypad's cover, enabling and sinking keys.
#include "app/keypad.h"

#include "platform/image_control.h"

#include <algorithm>

std::array<ImageControl*, KeypadKeyCount> Keypad::keys() const {
    std::array<ImageControl*, KeypadKeyCount> keys{};
    std::ranges::transform(keypadTable(), keys.begin(),
                           [this](const KeypadKey& key) { return controls_.*key.picture; });
    return keys;
}

ImageControl* Keypad::pictureOf(const KeypadKey& key) const {
    return controls_.*key.picture;
}

void Keypad::uncover() {
    controls_.Image64->hide();
    for (ImageControl* key : keys()) {
        key->setEnabled(true);
    }
}

void Keypad::cover() {
    for (ImageControl* key : keys()) {
        key->setEnabled(false);
    }
    controls_.Image64->show();
    controls_.Image64->raise();
}

void Keypad::press(const KeypadKey& key) {
    if (sunkenKey_ != nullptr) {
        bringUp(sunkenKey_);
    }
    ImageControl* picture = pictureOf(key);
    controls_.Image43->assignPicture(*picture);
    picture->assignPicture(*(controls_.*key.pressedFace));
    sunkenKey_ = picture;
}

void Keypad::release(const KeypadKey& key) {
    bringUp(pictureOf(key));
}

void Keypad::bringUp(ImageControl* key) {
    if (key != sunkenKey_) {
        return;
    }
    key->assignPicture(*controls_.Image43);
    sunkenKey_ = nullptr;
}
