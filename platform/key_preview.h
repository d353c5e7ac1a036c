// Key preview: every character key typed anywhere in a window, or in a popup opened from it, reaches the
// window's handler first, exactly once, and then goes on to the focused control as usual. A key held down
// counts once: its repeats reach nothing.
#pragma once

#include "platform/server_key_repeats.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(QChar)>;

    // Watches the application's key events for window and its children; lives as long as window.
    KeyPreview(QWidget* window, Handler handler);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isPropagationOfLastKey(const QKeyEvent* event, const QObject* receiver) const;

    QWidget* window_;
    Handler handler_;
    // Qt hands an ignored key to each parent in turn, and an application filter sees every step.
    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastReceiver_;
    // The X server's repeats, dropped before Qt makes key events of them: it passes most on as fresh strokes.
    ServerKeyRepeats serverRepeats_;
};
