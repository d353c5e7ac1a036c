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
    QCoreApplication::instance()->installNativeEventFilter(&serverRepeats_);
}

KeyPreview::~KeyPreview() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(&serverRepeats_);
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool KeyPreview::isPropagationOfLastKey(const QKeyEvent* event, const QObject* receiver) const {
    return event == lastKey_ && !lastReceiver_.isNull() && lastReceiver_->parent() == receiver;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // A key held down types once: the presses and releases the keyboard repeats while it is held reach
        // neither the window nor its controls, so a child leaning on a key gives one answer, not dozens. Qt
        // marks the repeats it makes itself (Wayland) and those of the X server it sees coming; the server's
        // other repeats never reach Qt.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && opensFrom(widget, window_) &&
            static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            return true;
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
