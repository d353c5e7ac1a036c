// A held key's repeats under X11, told from a finger's strokes by the server's own time.
#include "platform/server_key_repeats.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <utility>

// The X server repeats a held key as a release and a press that it stamps with one time, and a finger cannot
// lift a key and press it again within one millisecond. A screen reader's bus hands the window copies of the
// keys without that time, each after its own round trip (tens of milliseconds on a busy machine, as long as a
// release and a quick second press), so the rule is applied here, where the time is still known. Two presses
// of one key sent by a program within one millisecond (XTest's `xdotool key --delay 0 c c`, or synthetic
// events that all carry the time 0) are taken for a repeat too: no child types that fast.
bool ServerKeyRepeats::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that a client sent; it is judged as any other.
    const uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) {
        return false;
    }
    const auto* key = static_cast<const xcb_key_press_event_t*>(message);
    std::optional<uint32_t>& released = releasedAt_[key->detail];
    if (type == XCB_KEY_RELEASE) {
        released = key->time;
        return false;
    }
    return std::exchange(released, std::nullopt) == key->time;
}
