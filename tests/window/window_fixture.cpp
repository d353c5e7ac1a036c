// The shared window test fixture.
#include "window_fixture.h"

#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Several objects may share a name, so the first one that is also of the wanted type, or derived
// from it, is taken. A missing control ends the whole test process, so callers never receive null.
QObject* namedControl(const QWidget& form, const char* name, const QMetaObject& type) {
    for (QObject* found : form.findChildren<QObject*>(QString::fromLatin1(name))) {
        if (found->metaObject()->inherits(&type)) {
            return found;
        }
    }
    ADD_FAILURE() << "the window has no " << type.className() << " named " << name;
    // abort() need not flush buffered output, so the failure reported above is pushed out first.
    std::fflush(stdout);
    std::fprintf(stderr, "the window has no %s named %s\n", type.className(), name);
    std::abort();
}

std::array<ImageControl*, KeypadKeyCount> keypadKeys(const QWidget& form) {
    std::array<ImageControl*, KeypadKeyCount> keys{};
    std::ranges::transform(keypadTable(), keys.begin(),
                           [&form](const KeypadKey& key) { return control(form, key.picture); });
    return keys;
}

RandomSource replayingRandom(uint64_t seed) {
    RandomSource random;
    random.useCountingClock(seed);
    return random;
}

void FormTest::SetUp() {
    open(1);
}

// Starts afresh, also in the middle of a test. The old form goes before the engine it was built on
// is replaced, and choices left from before are cleared.
void FormTest::open(uint64_t seed) {
    form.reset();
    chosen.clear();
    engine = DrillEngine(RewardCount, replayingRandom(seed), chosen.source());
    form = std::make_unique<TForm1>(engine, nullptr, history);
    // With both timers stopped, time moves only when a test calls the handlers, as tick() and
    // runPause() do.
    control<QTimer>(*form, "Timer1")->stop();
    control<QTimer>(*form, "Timer2")->stop();
    form->show();
}

void KeepingFormTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    // The keeper has to exist before open(), which hands the form a plain pointer to it.
    keeper = std::make_unique<HistoryKeeper>(historyFile());
    history = keeper.get();
    open(1);
}

void KeepingFormTest::TearDown() {
    // The form holds a pointer to the keeper, so it is destroyed first.
    form.reset();
    keeper.reset();
}

std::filesystem::path KeepingFormTest::historyFile() const {
    return std::filesystem::path(folder.path().toStdString()) / "pokorin" / "history.sqlite3";
}

void ActiveFormTest::SetUp() {
    FormTest::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

void FormTest::startDrill(int radioItem) {
    control<RadioGroup>(*form, "RadioGroup1")->setItemIndex(radioItem);
    form->BitBtn1Click();
}

// Stops with problem n showing and unanswered: from problem 1, answerUpTo(10) answers 1 to 9. It
// also ends once the drill is no longer running.
void FormTest::answerUpTo(int32_t n) {
    while (state().CurrentNo < n && state().DrillMode == ModeRunning) {
        type(std::to_string(state().ProblemTable[state().CurrentNo].Answer).c_str());
        runPause();
    }
}

// Each character is a key press of its own, and spaces are skipped.
void FormTest::type(const char* keys) {
    for (const char* key = keys; *key != '\0'; ++key) {
        if (*key != ' ') {
            form->FormKeyPress(QLatin1Char(*key));
        }
    }
}

void FormTest::tick(int times) {
    for (int i = 0; i < times; ++i) {
        form->Timer1Timer();
        form->Timer2Timer();
    }
}

// Calls Timer1Timer alone, so the ticks a test counts out for Timer2Timer stay exact. The limit of
// 1000 keeps a pause that never ends from hanging the test.
void FormTest::runPause() {
    for (int i = 0; i < 1000 && state().OkPause != 0; ++i) {
        form->Timer1Timer();
    }
}

namespace {
QWidget* controlAt(TForm1& form, QPoint pos) {
    // childAt() gives null where no visible child lies, and the form itself then takes the event.
    QWidget* control = form.childAt(pos);
    return control != nullptr ? control : &form;
}
} // namespace

void FormTest::pressAt(QPoint pos, Qt::MouseButton button) {
    QWidget* control = controlAt(*form, pos);
    // `pos` is in the form's coordinates, while QTest expects the control's own.
    QTest::mousePress(control, button, {}, control->mapFrom(form.get(), pos));
}

// The release goes to the control that took the press, wherever the pointer is now.
void FormTest::releaseAt(QPoint pos, Qt::MouseButton button) {
    QWidget* grabber = QWidget::mouseGrabber();
    QWidget* control = grabber != nullptr ? grabber : controlAt(*form, pos);
    QTest::mouseRelease(control, button, {}, control->mapFrom(form.get(), pos));
}

void FormTest::clickAt(QPoint pos, Qt::MouseButton button) {
    QWidget* control = controlAt(*form, pos);
    QTest::mouseClick(control, button, {}, control->mapFrom(form.get(), pos));
}

ImageControl* FormTest::digit(int d) const {
    return control(*form, digitHolders()[d]);
}

QPoint FormTest::centreOf(const QWidget* control) const {
    return control->mapTo(form.get(), control->rect().center());
}

QImage FormTest::screen() {
    // The image is in device pixels: at a ratio of 2 the window's point (10, 5) is pixel (20, 10).
    return form->grab().toImage();
}

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

bool near(QColor actual, QColor expected, int tolerance) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

bool showsPictureOf(const ImageControl* place, const ImageControl* holder) {
    // Two empty pictures would compare equal, so an empty holder counts as no match.
    return !holder->picture().isNull() && place->picture() == holder->picture();
}

// The smallest rectangle round the matching pixels, null if there are none: matches at (2, 3) and
// (5, 4) give x 2, y 3, width 4, height 2. The area must lie within the image.
QRect inkIn(const QImage& image, const QRect& area, QColor ink, int tolerance) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (near(image.pixel(x, y), ink, tolerance)) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

int lightPixelsIn(const QImage& shot, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // Lightness is the mean of the largest and smallest channel, so pure yellow, at about
            // 127, isn't counted.
            count += QColor(shot.pixel(x, y)).lightness() > 200;
        }
    }
    return count;
}

const ControlRow& rowOf(const ControlMember& member) {
    const auto rows = windowDefinition();
    const auto row = std::ranges::find(rows, member, &ControlRow::member);
    if (row == rows.end()) {
        ADD_FAILURE() << "no row of the window definition creates the member";
        std::abort();
    }
    return *row;
}

// The form is const, yet the surface can be changed through the reference, which tests use to set
// another pixel ratio.
DrawingSurface& surfaceOf(const TForm1& form) {
    auto* list = form.findChild<RunningList*>(QStringLiteral("runningList"));
    if (list == nullptr) {
        ADD_FAILURE() << "the window has no running list";
        std::abort();
    }
    return list->surface();
}
