// Key preview as an application event filter that handles a key only at the widget that first received it.
#include "platform/key_preview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// A control of the window, or of a popup opened from one of them (an edit box's context menu), which has
// the keyboard while it is open.
bool opensFrom(const QWidget* widget, const QWidget* window) {
    for (const QWidget* step = widget; step != nullptr; step = step->parentWidget()) {
        if (step == window) {
            return true;
        }
    }
    return false;
}
} // namespace

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool KeyPreview::isPropagationOfLastKey(const QKeyEvent* event, const QObject* receiver) const {
    return event == lastKey_ && !lastReceiver_.isNull() && lastReceiver_->parent() == receiver;
}

// Under X11 a held key repeats as a release and a press that the X server stamps with the same time, and Qt
// 6.4 passes the pair on as a release and a fresh press; no two strokes of a finger share a time. Where a
// screen reader's bus is on, Qt hands each key to the bus and passes on a copy without the time; the copies
// of a repeated pair then come within moments of each other, and a finger's release and next press never do.
// Keys without a scan code, which no keyboard sent, are never taken for repeats.
bool KeyPreview::repeatsLastRelease(const QKeyEvent* key, std::chrono::steady_clock::time_point now) const {
    if (key->type() != QEvent::KeyPress || key->nativeScanCode() == 0 ||
        key->nativeScanCode() != lastRelease_.scanCode) {
        return false;
    }
    if (key->timestamp() != 0) {
        return key->timestamp() == lastRelease_.time;
    }
    return lastRelease_.time == 0 && now - lastRelease_.arrived < std::chrono::milliseconds(20);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // A key held down types once: the presses and releases the keyboard repeats while it is held reach
        // neither the window nor its controls, so a child leaning on a key gives one answer, not dozens.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        if (widget != nullptr && opensFrom(widget, window_)) {
            const auto now = std::chrono::steady_clock::now();
            if (key->isAutoRepeat() || repeatsLastRelease(key, now)) {
                return true;
            }
            if (key->type() == QEvent::KeyRelease) {
                lastRelease_ = {key->nativeScanCode(), key->timestamp(), now};
            }
        }
    }
    switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A new key press may reuse the address of the last one; these events lie between two presses.
        lastKey_ = nullptr;
        break;
    case QEvent::KeyPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !opensFrom(widget, window_)) {
            break;
        }
        auto* key = static_cast<QKeyEvent*>(event);
        if (isPropagationOfLastKey(key, watched)) {
            lastReceiver_ = watched;
            break;
        }
        lastKey_ = key;
        lastReceiver_ = watched;
        // Backspace is the character 8 to the window, as it is in the text of most platforms' key events.
        const QString text = key->key() == Qt::Key_Backspace ? QString(QChar(u'\b')) : key->text();
        for (const QChar character : text) {
            handler_(character);
        }
        break;
    }
    default:
        break;
    }
    return false;
}
