// An event filter on a push button that clicks it on Return and Enter.
#include "platform/button_keys.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// A filter object owned by the button it watches turns an unmodified Return or Enter press into a
// click and consumes it, while other events go on to the button.
class ReturnPresses : public QObject {
  public:
    explicit ReturnPresses(QPushButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The number pad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Return
        // still passes through.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!plain || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)) {
            return false;
        }
        // Repeats of a held key are consumed without a second click.
        if (!key->isAutoRepeat() && button_->isEnabled()) {
            button_->click();
        }
        return true;
    }

  private:
    QPushButton* button_;
};

} // namespace

void pressWithReturnAndEnter(QPushButton* button) {
    new ReturnPresses(button);
}
