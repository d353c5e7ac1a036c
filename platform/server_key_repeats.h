// The X server's repeats of a held key, dropped as they come from the server: before Qt, its accessibility
// bridge and a screen reader see them, so that nothing between the keyboard and the window can make them
// look like fresh strokes.
#pragma once

#include <QAbstractNativeEventFilter>

#include <array>
#include <cstdint>
#include <optional>

class ServerKeyRepeats : public QAbstractNativeEventFilter {
  public:
    // Takes the events of Qt's X11 platform, and drops the presses that repeat a key held down; passes on
    // every other event, and those of any other platform.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // The server's time of each key's last release, by key code.
    std::array<std::optional<uint32_t>, 256> releasedAt_{};
};
