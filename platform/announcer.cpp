// The voice's turns, and the status bar it stands in.
#include "platform/announcer.h"

#include "platform/accessibility.h"

#include <algorithm>
#include <utility>

namespace {

// About how long a voice takes to read the text: a Japanese voice reads "ＯＫ! ３＋４=７" as some fourteen
// sounds, in about two seconds; any text, however short, is given a second and a half.
int hearingTimeMs(const QString& text) {
    constexpr int perCharacterMs = 200, leastMs = 1500, mostMs = 3000;
    return std::clamp(static_cast<int>(text.size()) * perCharacterMs, leastMs, mostMs);
}

// A notification is shown inside a shown parent, which takes no room.
QWidget* statusBarIn(QWidget* parent) {
    auto* bar = new QWidget(parent);
    reportAsStatusBar(bar);
    bar->resize(0, 0);
    bar->show();
    return bar;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QWidget(statusBarIn(parent)) {
    resize(0, 0);
    hide();
    waiting_.setSingleShot(true);
    connect(&waiting_, &QTimer::timeout, this, [this] { finishWaiting(); });
}

void Announcer::announce(const QString& text, Pace pace) {
    if (text.isEmpty()) {
        return;
    }
    const qint64 left = sinceLast_.isValid() ? lastDurationMs_ - sinceLast_.elapsed() : 0;
    if (pace == Pace::AfterPrevious) {
        dropWaiting();
        if (left > 0) {
            waitingText_ = text;
            waiting_.start(static_cast<int>(left));
            return;
        }
    } else if (!waitingText_.isEmpty() && text.startsWith(waitingText_)) {
        dropWaiting();
    }
    speak(text);
    if (!waitingText_.isEmpty()) {
        waiting_.start(lastDurationMs_);
    }
}

void Announcer::dropWaiting() {
    waiting_.stop();
    waitingText_.clear();
}

void Announcer::finishWaiting() {
    waiting_.stop();
    if (!waitingText_.isEmpty()) {
        speak(std::exchange(waitingText_, QString()));
    }
}

void Announcer::speak(const QString& text) {
    sinceLast_.start();
    lastDurationMs_ = hearingTimeMs(text);
    // Screen readers speak a notification as it appears, so each text shows it anew.
    hide();
    setAccessibleName(text);
    show();
    emit spoken(text);
}
