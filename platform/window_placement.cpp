// Placing a top-level window on its screen by its frame, before it is shown and again as the window manager
// frames it.
#include "platform/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include <xcb/xcb.h>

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

// The frame's extents as the window manager declares them on X11 (_NET_FRAME_EXTENTS), in the window's
// pixels; none elsewhere, or before the window manager has set them.
std::optional<QMargins> declaredFrameExtents(const QWidget* window) {
    // The offscreen platform answers as an X11 application too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr && QGuiApplication::platformName() == QLatin1String("xcb")
                                       ? x11->connection()
                                       : nullptr;
    if (connection == nullptr) {
        return std::nullopt;
    }
    static constexpr char kName[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
        &std::free);
    if (atom == nullptr || atom->atom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                                atom->atom, XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &std::free);
    if (reply == nullptr || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    // Left, right, top and bottom, in the screen's pixels; a frame wider than a screen is no frame.
    const auto* extents = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    const qreal ratio = window->devicePixelRatioF();
    const auto side = [ratio](uint32_t pixels) {
        return static_cast<int>(std::lround(std::min<uint32_t>(pixels, 1U << 16) / ratio));
    };
    return QMargins(side(extents[0]), side(extents[2]), side(extents[1]), side(extents[3]));
}

// The frame around the window as the window manager drew it where it says so, and otherwise as Qt knows it.
// Qt reads the frame again only when the window is configured, which a window manager may do before it sets
// the frame's extents, so Qt's record may stay without a frame.
QRect currentFrame(const QWidget* window) {
    if (const std::optional<QMargins> extents = declaredFrameExtents(window)) {
        return window->geometry().marginsAdded(*extents);
    }
    return window->frameGeometry();
}

// Where the frame goes on the window's screen.
QPoint frameTarget(const QWidget* window, const QRect& frame) {
    const QScreen* screen = window->screen();
    return screen == nullptr ? frame.topLeft() : framePosition(screen->availableGeometry(), frame.size());
}

// Until it has set the frame's extents, Qt measures the frame window itself, which may not yet have its
// size: a frame of one pixel would centre the window's corner on the screen. Only a frame around the whole
// window is taken.
bool frameIsBuilt(const QWidget* window, const QRect& frame) {
    return frame.contains(window->geometry());
}

// Places the window again, once it is shown, whenever its frame stands elsewhere than it belongs: a window
// manager may frame the window before it is first exposed or after, and on a busy machine well after. The
// watch lasts until the frame has kept its size for two seconds (ten at most), after which the window stays
// where the user moves it. The window system's events about the window are the cue, and a timer covers a
// frame that changes without one.
class FrameWatch : public QObject {
  public:
    explicit FrameWatch(QWidget* window) : QObject(window), window_(window) {
        window->windowHandle()->installEventFilter(this);
        timer_.setInterval(100);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++ticks_;
            if (++steadyTicks_ >= kSteadyTicks || ticks_ >= kMostTicks) {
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
    static constexpr int kSteadyTicks = 20;
    static constexpr int kMostTicks = 100;

    void check() {
        const QRect frame = currentFrame(window_);
        if (frame.size() != lastFrame_) {
            lastFrame_ = frame.size();
            steadyTicks_ = 0;
        }
        if (!frameIsBuilt(window_, frame)) {
            return;
        }
        // The window is moved by where its client area goes, which does not depend on Qt's record of the
        // frame.
        const QPoint target = frameTarget(window_, frame);
        if (frame.topLeft() != target) {
            window_->windowHandle()->setPosition(target + (window_->geometry().topLeft() - frame.topLeft()));
        }
    }

    void finish() {
        timer_.stop();
        window_->windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget* window_;
    QTimer timer_;
    QSize lastFrame_;
    int ticks_ = 0;
    int steadyTicks_ = 0;
};

} // namespace

void showPlaced(QWidget* window) {
    window->winId();
    window->move(frameTarget(window, window->frameGeometry()));
    new FrameWatch(window);
    window->show();
}
