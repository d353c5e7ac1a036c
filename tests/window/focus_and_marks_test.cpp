// The keyboard focus is seen on every kind of control that takes it, and the running list's marks tell a
// first try from a miss without colour: both read off the window's pixels by luminance contrast.
#include "window_fixture.h"

#include "app/running_list.h"
#include "platform/colors.h"
#include "platform/contrast.h"
#include "platform/focus_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

constexpr double readable = 3.0; // the least contrast ratio that a focus ring or a mark's outline needs

// The widest run of pixels along a line that the focus changed and whose every pixel contrasts at least
// `readable` with the pixels just before and just after the run: the ring as the line crosses it.
int ringWidthAlong(const QImage& focused, const QImage& unfocused, const std::vector<QPoint>& line) {
    int widest = 0;
    for (size_t start = 1; start + 1 < line.size(); ++start) {
        size_t end = start;
        while (end + 1 < line.size() && focused.pixel(line[end]) != unfocused.pixel(line[end])) {
            ++end;
        }
        const QColor before = focused.pixel(line[start - 1]), after = focused.pixel(line[end]);
        const bool reads = std::all_of(line.begin() + start, line.begin() + end, [&](QPoint p) {
            return contrastRatio(focused.pixel(p), before) >= readable &&
                   contrastRatio(focused.pixel(p), after) >= readable;
        });
        if (reads) {
            widest = std::max(widest, static_cast<int>(end - start));
        }
        start = end;
    }
    return widest;
}

// Points from `from` towards `to`, one pixel apart, along a row or a column.
std::vector<QPoint> lineFrom(QPoint from, QPoint to) {
    const QPoint step(to.x() == from.x() ? 0 : (to.x() > from.x() ? 1 : -1),
                      to.y() == from.y() ? 0 : (to.y() > from.y() ? 1 : -1));
    std::vector<QPoint> points;
    for (QPoint p = from; p != to; p += step) {
        points.push_back(p);
    }
    return points;
}

class FocusAndMarksTest : public ActiveFormTest {
  protected:
    // Tabs until control has the focus, as a keyboard user reaches it.
    void tabTo(QWidget* control) {
        for (int i = 0; i < 20 && QApplication::focusWidget() != control; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), control) << control->objectName().toStdString();
    }

    // The 9x9 mark of list cell n as the window shows it.
    QImage markOf(int n) { return screen().copy(listCell(n).markX, listCell(n).markY, 9, 9); }
};

TEST_F(FocusAndMarksTest, TheFocusedControlShowsAReadableRingOnEverySide) {
    QWidget* const controls[] = {control<QPushButton>(*form, "BitBtn1"),
                                 control<QPushButton>(*form, "BitBtn2"),
                                 control<QPushButton>(*form, "BitBtn3"),
                                 control<RadioGroup>(*form, "RadioGroup1")
                                     ->item(control<RadioGroup>(*form, "RadioGroup1")->itemIndex()),
                                 control<QLineEdit>(*form, "Edit1")};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        tabTo(control);
        const QImage focused = screen();
        QTest::keyClick(window(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), control);
        const QImage unfocused = screen();

        // From a little outside the control to its centre, on each side.
        const QRect area(control->mapTo(form.get(), QPoint()), control->size());
        const QPoint centre = area.center();
        const QPoint outside[] = {{area.left() - 3, centre.y()},
                                  {area.right() + 3, centre.y()},
                                  {centre.x(), area.top() - 3},
                                  {centre.x(), area.bottom() + 3}};
        for (const QPoint from : outside) {
            EXPECT_GE(ringWidthAlong(focused, unfocused, lineFrom(from, centre)), kFocusRingWidth)
                << "from (" << from.x() << "," << from.y() << ")";
        }
    }
}

// The focus style changes nothing but the focus: without it, every control that has no focus is drawn
// pixel for pixel as the application's own style draws it.
TEST_F(FocusAndMarksTest, UnfocusedControlsLookAsTheApplicationStyleDrawsThem) {
    QApplication::focusWidget()->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    const QImage withFocusStyle = screen();
    for (QWidget* control : form->findChildren<QWidget*>()) {
        control->setStyle(nullptr);
    }
    form->setStyle(nullptr);
    EXPECT_EQ(screen(), withFocusStyle);
}

TEST_F(FocusAndMarksTest, TheFirstTryMarkIsOutlinedAgainstTheGreen) {
    chooseSum(1, 3, 4);
    startDrill(0);
    type("7");
    const QImage mark = markOf(1);
    // Every pixel of the mark that borders the green must stand out from it, or its shape is lost without
    // colour; a mark that does not differ from the green at all fails too.
    int edge = 0;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const QPoint p(x, y);
            if (near(mark.pixel(p), clGreen, 12)) {
                continue;
            }
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint q = p + step;
                if (mark.valid(q) && near(mark.pixel(q), clGreen, 12)) {
                    ++edge;
                    EXPECT_GE(contrastRatio(mark.pixel(p), clGreen), readable)
                        << "at (" << x << "," << y << ")";
                }
            }
        }
    }
    EXPECT_GT(edge, 0) << "the mark shows nothing on the green";
}

TEST_F(FocusAndMarksTest, TheTwoMarksDifferInLuminance) {
    chooseSum(1, 3, 4);
    chooseSum(2, 3, 4);
    startDrill(0);
    type("7");
    runPause();
    type("07");
    const QImage firstTry = markOf(1), missed = markOf(2);
    // Where one mark is light and the other dark, a greyscale copy (or an eye without colour) tells them
    // apart: a tenth of the picture at least.
    constexpr int farApart = 64;
    int differing = 0;
    for (int y = 0; y < firstTry.height(); ++y) {
        for (int x = 0; x < firstTry.width(); ++x) {
            differing += std::abs(qGray(firstTry.pixel(x, y)) - qGray(missed.pixel(x, y))) >= farApart;
        }
    }
    EXPECT_GE(differing, firstTry.width() * firstTry.height() / 10);
}

} // namespace
