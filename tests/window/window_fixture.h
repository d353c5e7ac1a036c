// A fresh main window for each test, with its timers stopped so that only the test ticks them.
#pragma once

#include "app/form1.h"
#include "tests/engine/chosen_sums.h"

#include "app/history_keeper.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

// The window's control of the given type under its object name, which is the name the window definition gives
// it. A test that asks for a control the window does not have stops there, naming it.
QObject* namedControl(const QWidget& form, const char* name, const QMetaObject& type);
template <class T> T* control(const QWidget& form, const char* name) {
    return static_cast<T*>(namedControl(form, name, T::staticMetaObject));
}
// The control that the window definition's row of the member creates.
template <class T> T* control(const QWidget& form, T* FormControls::*member);
// The keypad's key pictures, in the keypad table's order.
std::array<ImageControl*, KeypadKeyCount> keypadKeys(const QWidget& form);
// The drawing surface beneath the window's controls, on which the running list is drawn.
DrawingSurface& surfaceOf(const TForm1& form);

// A generator that gives the same draws in every run, from seed on.
RandomSource replayingRandom(uint64_t seed);

class FormTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override { form.reset(); }
    // A new window over a new drill that replays from seed, in place of the one under test, keeping its
    // drills where `history` says (none: nowhere).
    void open(uint64_t seed);

    // Starts a drill of the given radio item.
    void startDrill(int radioItem = 0);
    // Record number of the next deck the drill deals becomes operand1 + operand2.
    void chooseSum(int32_t number, int32_t operand1, int32_t operand2) {
        chosen.choose(number, operand1, operand2);
    }
    // Solves the problems on screen with their answers until problem n is on screen.
    void answerUpTo(int32_t n);
    const DrillState& state() const { return engine.state(); }
    // Types the characters through the window's key handler, as the keyboard does.
    void type(const char* keys);
    void tick(int times = 1);
    // Ticks Timer1 until the pause after a right answer has ended.
    void runPause();

    // Mouse events reach the control under the point, as they do on a real screen.
    void pressAt(QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void releaseAt(QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(QPoint pos, Qt::MouseButton button = Qt::LeftButton);

    // The holder of a digit's picture.
    ImageControl* digit(int d) const;

    // Events as the window system delivers them: to the window, at a point of its client area.
    QWindow* window() const { return form->windowHandle(); }
    QPoint centreOf(const QWidget* control) const;

    QImage screen();

    // The drill the window drives, which the test reads straight; it outlives the window.
    ChosenSums chosen;
    DrillEngine engine{RewardCount, replayingRandom(1), chosen.source()};
    std::unique_ptr<TForm1> form;
    HistoryKeeper* history = nullptr;
};

// The same, keeping its drills in a history file of its own scratch folder.
class KeepingFormTest : public FormTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::filesystem::path historyFile() const;

    QTemporaryDir folder;
    std::unique_ptr<HistoryKeeper> keeper;
};

// The same, with the window active, as a user's window is when the user types or clicks into it.
class ActiveFormTest : public FormTest {
  protected:
    void SetUp() override;
};

// A picture of the size in one colour.
QImage filled(QSize size, QColor colour);

// The pictures are JPEGs: compare colours with a small tolerance on every channel.
bool near(QColor actual, QColor expected, int tolerance = 24);

// The smallest rectangle around the pixels of the area within the tolerance of the ink colour on every
// channel; empty when there are none.
QRect inkIn(const QImage& image, const QRect& area, QColor ink, int tolerance = 60);

// How many pixels of the area are light, as white text on the window's green is.
int lightPixelsIn(const QImage& shot, const QRect& area);

// The row of the window definition that creates the member.
const ControlRow& rowOf(const ControlMember& member);

template <class T> T* control(const QWidget& form, T* FormControls::*member) {
    return control<T>(form, rowOf(member).name);
}

// True when place shows the same picture as holder.
bool showsPictureOf(const ImageControl* place, const ImageControl* holder);
