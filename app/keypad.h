// The keypad region: its keys, their pressed faces and the store of one key's face, the cover that dims it
// between drills, the key that is down, and the keyboard's keys that stand for its keys.
#pragma once

#include "app/region_parts.h"

#include <QChar>
#include <QObject>

#include <optional>

// The key of the keypad that a typed character stands for: a digit 0..9, ClearKey, or none.
std::optional<int32_t> keypadKeyOf(QChar character);

class Keypad : public QObject {
    Q_OBJECT
  public:
    Keypad(const KeypadParts& parts, QObject* parent);

    // Uncovered, the keys take clicks; covered, the dimmed cover lies above them and they take none.
    void uncover();
    void cover();

    // A character does what a click on the keypad key it stands for does; returns whether it stands for one.
    bool type(QChar character);

  signals:
    void digitPressed(int32_t digit);
    void clearPressed();

  private:
    void click(const KeypadParts::Key& key);
    // A mouse button held on a key shows its pressed face. One key is down at a time: pressing another, with
    // another mouse button while the first is held, brings the first one up, and its own release later
    // changes nothing.
    void press(const KeypadParts::Key& key);
    void bringUp(ImageControl* key);

    KeypadParts parts_;
    // The key that is down, showing its pressed face, if any; the face store keeps its own face meanwhile.
    ImageControl* sunkenKey_ = nullptr;
};
