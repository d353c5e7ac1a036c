// A fresh main window for each test, with its timers stopped so that only the test ticks them.
#pragma once

#include "app/form1.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

class FormTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override { form.reset(); }

    // Starts a drill of the given radio item and replaces its deck by the given problems (record 1 first).
    void startDrill(int radioItem = 0);
    void setProblem(int32_t number, int32_t operand1, int32_t operand2);
    // Types the characters through the window's key handler, as the keyboard does.
    void type(const char* keys);
    void tick(int times = 1);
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

    std::unique_ptr<TForm1> form;
};

// The pictures are JPEGs: compare colours with a small tolerance on every channel.
bool near(QColor actual, QColor expected, int tolerance = 24);

// The smallest rectangle around the pixels of the area within the tolerance of the ink colour on every
// channel; empty when there are none.
QRect inkIn(const QImage& image, const QRect& area, QColor ink, int tolerance = 60);

// True when place shows the same picture as holder.
bool showsPictureOf(const ImageControl* place, const ImageControl* holder);
