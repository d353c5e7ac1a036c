// Placing a top-level window on its screen by its frame, before it is shown and once more when the frame is
// known.
#include "platform/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <limits>

// Reckoned in 64 bits from the rectangle's edges, and brought back into the int range: a scale factor far
// from 1 gives a screen whose size in the window's pixels does not fit in an int.
QPoint framePosition(const QRect& available, const QSize& frame) {
    const auto place = [](int first, int last, int length) {
        const std::int64_t room = std::int64_t{last} - first + 1;
        const std::int64_t start = std::max<std::int64_t>(first, first + (room - length) / 2);
        return static_cast<int>(std::clamp<std::int64_t>(start, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    return {place(available.left(), available.right(), frame.width()),
            place(available.top(), available.bottom(), frame.height())};
}

namespace {

QSize frameMargins(const QWidget* window) {
    return window->frameGeometry().size() - window->size();
}

void place(QWidget* window) {
    if (const QScreen* screen = window->screen()) {
        window->move(framePosition(screen->availableGeometry(), window->frameGeometry().size()));
    }
}

// Places the window again when it is first exposed, by which time a window manager has framed it, if the
// frame turned out other than it was when the window was placed; then leaves it where the user may move it.
class FrameWatch : public QObject {
  public:
    explicit FrameWatch(QWidget* window) : QObject(window), window_(window), margins_(frameMargins(window)) {
        window->windowHandle()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            if (frameMargins(window_) != margins_) {
                place(window_);
            }
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    QSize margins_;
};

} // namespace

void showPlaced(QWidget* window) {
    window->winId();
    place(window);
    new FrameWatch(window);
    window->show();
}
