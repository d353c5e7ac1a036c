// The idle-time queue: one piece per zero-interval timer event.
#include "platform/idle_work.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTimerEvent>
#include <QWidget>

#include <cstddef>
#include <utility>

namespace {

// The window owns this object, which works through its pieces by index, one per timer event, and
// leaves by deferred deletion after the last.
class IdleWork : public QObject {
  public:
    IdleWork(QWidget* window, std::vector<std::function<void()>> pieces)
        : QObject(window), pieces_(std::move(pieces)) {
        setObjectName(QLatin1String(kIdleWorkName));
        timer_.start(0, this);
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() != timer_.timerId()) {
            QObject::timerEvent(event);
            return;
        }
        if (next_ < pieces_.size()) {
            // A piece may end the window, and this work with it.
            const QPointer<IdleWork> alive(this);
            // next_ moves on before the call, so a piece that runs a nested event loop isn't
            // started twice, and no member is touched if the piece destroys this object.
            pieces_[next_++]();
            if (!alive) {
                return;
            }
        }
        if (next_ >= pieces_.size()) {
            // Deletion waits for the event loop, so the timer is stopped first to prevent further
            // events.
            timer_.stop();
            deleteLater();
        }
    }

  private:
    std::vector<std::function<void()>> pieces_;
    std::size_t next_ = 0;
    QBasicTimer timer_;
};

} // namespace

void doWhileIdle(QWidget* window, std::vector<std::function<void()>> pieces) {
    if (!pieces.empty()) {
        new IdleWork(window, std::move(pieces));
    }
}
