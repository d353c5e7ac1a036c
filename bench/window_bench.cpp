// The main window under measurement: its creation with every picture attached, and one typed digit's way
// from the key event to the painted answer slot and feedback picture.
#include "app/form1.h"
#include "platform/image_control.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events a widget receives, so a measured iteration proves that it painted. Lives on the
// stack next to the window it watches; Qt drops the filter when the counter goes.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count() const { return count_; }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return false;
    }

  private:
    int count_ = 0;
};

std::string holderWithoutPicture(const TForm1& form) {
    for (const ControlRow& row : windowDefinition()) {
        const auto* holder = form.findChild<const ImageControl*>(QString::fromLatin1(row.name));
        if (row.picture && (holder == nullptr || holder->picture().isNull())) {
            return row.name;
        }
    }
    return {};
}

// The controls built from the window's definition and every holder given its picture. A picture is decoded
// when first needed and then shared by the whole process (app/picture_set), so this is attaching them;
// BM_DecodeAllPictures times the decoding.
void BM_WindowCreation(benchmark::State& state) {
    DrillEngine engine{RewardCount};
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>(engine);
        state.PauseTiming();
        const std::string missing = holderWithoutPicture(*form);
        form.reset();
        state.ResumeTiming();
        if (!missing.empty()) {
            state.SkipWithError(("no picture attached to " + missing).c_str());
            break;
        }
    }
}
BENCHMARK(BM_WindowCreation)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the event loop until done() holds; false after a second without it.
template <typename Done> bool runEventsUntil(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

// A typed character as the window system delivers it: to the focused control, which passes it up.
void postKey(QWidget* window, QEvent::Type type, QChar character) {
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    const int key = character.isDigit() ? Qt::Key_0 + character.digitValue() : Qt::Key_C;
    QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier, QString(character)));
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The timed part of an iteration runs from posting the key press until the answer slot and the feedback
// picture have both been painted; releasing the key and clearing the answer with 'c' (after a wrong digit)
// or starting a new drill (after a right one, as the pause takes no key) are not timed.
void BM_DigitToPaintedFeedback(benchmark::State& state, bool rightAnswer) {
    DrillEngine engine{RewardCount};
    TForm1 form(engine);
    // The controls under their object names, which the window definition gives them.
    auto* const timer1 = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    auto* const timer2 = form.findChild<QTimer*>(QStringLiteral("Timer2"));
    auto* const slot = form.findChild<ImageControl*>(QStringLiteral("Image27"));
    auto* const feedback =
        form.findChild<ImageControl*>(rightAnswer ? QStringLiteral("Image2") : QStringLiteral("Image1"));
    if (timer1 == nullptr || timer2 == nullptr || slot == nullptr || feedback == nullptr) {
        state.SkipWithError("the window has no Timer1, Timer2, Image27 or feedback picture by those names");
        return;
    }
    // Pacing ticks would move on to the next problem in the middle of the measurement.
    timer1->stop();
    timer2->stop();
    PaintCounter windowPaints(&form);
    form.showCentred();
    if (!runEventsUntil([&] { return windowPaints.count() > 0; })) {
        state.SkipWithError("the window was never painted");
        return;
    }
    form.BitBtn1Click();
    QCoreApplication::processEvents();

    PaintCounter slotPaints(slot);
    PaintCounter feedbackPaints(feedback);

    std::vector<double> seconds;
    for (auto _ : state) {
        const int32_t answer = engine.state().ProblemTable[engine.state().CurrentNo].Answer;
        const int32_t digit = rightAnswer ? answer : (answer + 1) % 10;
        const QChar typed(QLatin1Char(static_cast<char>('0' + digit)));
        const int slotBefore = slotPaints.count();
        const int feedbackBefore = feedbackPaints.count();
        const auto start = Clock::now();
        postKey(&form, QEvent::KeyPress, typed);
        const bool painted = runEventsUntil(
            [&] { return slotPaints.count() > slotBefore && feedbackPaints.count() > feedbackBefore; });
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        if (!painted || engine.state().TypedValue != digit) {
            state.SkipWithError("the typed digit did not reach the answer slot and the feedback");
            break;
        }

        const int slotTyped = slotPaints.count();
        postKey(&form, QEvent::KeyRelease, typed);
        if (rightAnswer) {
            form.BitBtn1Click();
        } else {
            postKey(&form, QEvent::KeyPress, QLatin1Char('c'));
            postKey(&form, QEvent::KeyRelease, QLatin1Char('c'));
        }
        if (!runEventsUntil([&] { return slotPaints.count() > slotTyped; }) ||
            engine.state().TypedValue != 0) {
            state.SkipWithError("the answer was not cleared for the next digit");
            break;
        }
    }
    state.counters["median_us"] = percentile(seconds, 0.5) * 1e6;
    state.counters["p90_us"] = percentile(seconds, 0.9) * 1e6;
    state.counters["max_us"] = percentile(seconds, 1.0) * 1e6;
}
BENCHMARK_CAPTURE(BM_DigitToPaintedFeedback, wrong, false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DigitToPaintedFeedback, right, true)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
