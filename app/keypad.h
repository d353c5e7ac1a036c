// The keypad region: its keys, their pressed faces and the store of one key's face, the cover that dims it
// between drills, and the key that is down.
#pragma once

#include "app/form_controls.h"
#include "app/window_definition.h"

#include <array>

class Keypad {
  public:
    // Reads its controls from the window's as it uses them, so it can be made before they are.
    explicit Keypad(const FormControls& controls) : controls_(controls) {}

    // The key pictures, in the keypad table's order.
    std::array<ImageControl*, KeypadKeyCount> keys() const;
    ImageControl* pictureOf(const KeypadKey& key) const;

    // Uncovered, the keys take clicks; covered, the dimmed cover lies above them and they take none.
    void uncover();
    void cover();

    // A mouse button held on a key shows its pressed face. One key is down at a time: pressing another, with
    // another mouse button while the first is held, brings the first one up, and its own release later
    // changes nothing.
    void press(const KeypadKey& key);
    void release(const KeypadKey& key);

  private:
    void bringUp(ImageControl* key);

    const FormControls& controls_;
    // The key that is down, showing its pressed face, if any; Image43 keeps its own face meanwhile.
    ImageControl* sunkenKey_ = nullptr;
};
