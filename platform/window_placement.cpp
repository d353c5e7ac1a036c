// Placing a top-level window on its screen by its frame, before it is shown and again as the window manager
// frames it.
#include "platform/window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint framePosition(const QRect& available, const QSize& frame) {
    const auto place = [](int start, int room, int length) {
        return std::max(start, start + (room - length) / 2);
    };
    return {place(available.left(), available.width(), frame.width()),
            place(available.top(), available.height(), frame.height())};
}

namespace {

// Where the frame goes, for the frame the window has now.
QPoint placeFor(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen == nullptr ? window->frameGeometry().topLeft()
                             : framePosition(screen->availableGeometry(), window->frameGeometry().size());
}

// A window manager builds its frame around the window after the window is mapped, and until it has set the
// frame's extents Qt measures the frame window itself, which may not yet have its size: a frame of one pixel
// would centre the window's corner on the screen. Only a frame around the whole window is taken.
bool frameIsBuilt(const QWidget* window) {
    return window->frameGeometry().contains(window->geometry());
}

// Places the window again, once it is shown, as often as its frame turns out otherwise than it was placed
// by: until the frame stands where it belongs, and for a second or two at most, after which the window stays
// where the user moves it. The window system's events about the window are the cue, and a short timer covers
// a frame that changes without one.
class FrameWatch : public QObject {
  public:
    explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
        window->windowHandle()->installEventFilter(this);
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (++ticks_ >= kTicks) {
                finish();
            } else {
                check();
            }
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Expose:
            if (window_->windowHandle()->isExposed() && !timer_.isActive()) {
                timer_.start();
            }
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
            if (timer_.isActive()) {
                check();
            }
            break;
        default:
            break;
        }
        return false;
    }

  private:
    static constexpr int kTicks = 20;

    void check() {
        if (!frameIsBuilt(window_)) {
            return;
        }
        const QPoint target = placeFor(window_);
        if (window_->frameGeometry().topLeft() == target) {
            finish();
        } else {
            window_->move(target);
        }
    }

    void finish() {
        timer_.stop();
        window_->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QTimer timer_;
    int ticks_ = 0;
};

} // namespace

void showPlaced(QWidget* window) {
    window->winId();
    window->move(placeFor(window));
    new FrameWatch(window);
    window->show();
}
