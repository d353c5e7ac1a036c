// Key preview: every character key typed anywhere in a window, or in a popup opened from it, reaches the
// window's handler first, exactly once, and then goes on to the focused control as usual. A key held down
// counts once: its repeats reach nothing.
#pragma once

#include <QObject>
#include <QPointer>

#include <chrono>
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
    bool repeatsLastRelease(const QKeyEvent* key, std::chrono::steady_clock::time_point now) const;

    QWidget* window_;
    Handler handler_;
    // Qt hands an ignored key to each parent in turn, and an application filter sees every step.
    const QEvent* lastKey_ = nullptr;
    QPointer<QObject> lastReceiver_;
    // The last key released in the window: its key on the keyboard, the window system's time and when it
    // came.
    struct Release {
        quint32 scanCode = 0;
        quint64 time = 0;
        std::chrono::steady_clock::time_point arrived;
    } lastRelease_;
};
