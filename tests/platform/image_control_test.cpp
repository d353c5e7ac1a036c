// The image control on small test windows: its pictures, their sources, and the mouse.
#include "tests/window/window_fixture.h"

#include "platform/image_control.h"

#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Both controls are 50 × 50 and both pictures 20 × 10, so only the stretch setting decides how far
// the colour reaches.
TEST(ImageControl, DrawsAtNaturalSizeOrStretched) {
    QWidget window;
    window.resize(200, 100);
    window.setStyleSheet(QStringLiteral("background: black"));
    ImageControl natural(&window);
    natural.setGeometry(0, 0, 50, 50);
    natural.setPicture(filled({20, 10}, Qt::red));
    ImageControl stretched(&window);
    stretched.setGeometry(100, 0, 50, 50);
    stretched.setStretch(true);
    stretched.setPicture(filled({20, 10}, Qt::blue));
    window.show();

    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::red));
    // The last pixel of a 20 × 10 picture drawn from the control's corner; (30, 30) below is
    // inside the control but beyond the picture.
    EXPECT_EQ(QColor(shot.pixel(19, 9)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(30, 30)), QColor(Qt::red)) << "no stretching: the picture keeps its size";
    // The stretched control spans x 100 to 149 and y 0 to 49, so this point lies just inside its
    // far corner, well beyond the picture's own 20 × 10.
    EXPECT_EQ(QColor(shot.pixel(148, 48)), QColor(Qt::blue)) << "stretched to the whole control";
}

// After the assignment both controls show equal pixels, yet a new picture in one must not reach
// the other.
TEST(ImageControl, AssigningAPictureLeavesTheSourceItsOwn) {
    ImageControl holder;
    ImageControl display;
    holder.setPicture(filled({4, 4}, Qt::green));
    display.assignPicture(holder);
    EXPECT_EQ(display.picture(), holder.picture());
    display.setPicture(filled({4, 4}, Qt::red));
    EXPECT_EQ(QColor(holder.picture().pixel(0, 0)), QColor(Qt::green));
}

// A picture from a source is made when it is first drawn or copied, once; one that lies under an opaque
// picture is never drawn, so never made, until what covers it goes away.
TEST(ImageControl, APictureFromASourceIsMadeOnlyWhenFirstDrawnOrCopied) {
    QWidget window;
    window.resize(200, 100);
    // One counter for each source: 0 for the covered control, 1 for its cover, 2 for the hidden
    // one. The functions refer to this array, so it is declared before the controls that hold
    // them.
    int made[3] = {};
    const auto source = [&made](int which, QColor colour) {
        return [&made, which, colour](qreal) {
            ++made[which];
            return filled({50, 50}, colour);
        };
    };
    ImageControl covered(&window);
    covered.setGeometry(0, 0, 50, 50);
    // The size is given beside the function, so the control can know its picture's extent without
    // making the picture.
    covered.setPictureSource({50, 50}, source(0, Qt::red));
    // Created later under the same parent, this control is stacked above the first and covers
    // exactly the same 50 × 50 pixels.
    ImageControl cover(&window);
    cover.setGeometry(0, 0, 50, 50);
    cover.setPictureSource({50, 50}, source(1, Qt::blue));
    ImageControl hidden(&window);
    hidden.setPictureSource({50, 50}, source(2, Qt::green));
    // An explicit hide is needed: showing the window would otherwise show this child along with
    // it.
    hidden.hide();
    EXPECT_EQ(made[0] + made[1] + made[2], 0) << "nothing is made before it is needed";

    window.show();
    QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::blue));
    EXPECT_EQ(made[1], 1) << "the cover is drawn";
    EXPECT_EQ(made[0], 0) << "what the opaque cover hides is not drawn";
    EXPECT_EQ(made[2], 0) << "a hidden control is not drawn";

    // The copy is never shown, so no painting is involved. The counter is read after both
    // assignPicture and picture(), which together may call the source just once.
    ImageControl copy;
    copy.assignPicture(hidden);
    EXPECT_EQ(QColor(copy.picture().pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(made[2], 1) << "copying a picture makes it";
    cover.hide();
    shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::red));
    // The uncovered control is painted again here. Its count stays at 1 only if the pixels made
    // for the previous grab were kept.
    window.grab();
    EXPECT_EQ(QList<int>({made[0], made[1], made[2]}), QList<int>({1, 1, 1})) << "each is made once";
}

// A control is opaque only where its picture covers it: a smaller picture at natural size leaves the
// controls beneath it visible around it.
TEST(ImageControl, ASmallerPictureLetsWhatLiesBeneathShowAroundIt) {
    // The upper control is 60 × 60 but its picture 50 × 50, which leaves a strip 10 pixels wide.
    // (55, 55) lies in that strip; if the upper control claimed its whole area as opaque, the red
    // one would not be drawn there.
    QWidget window;
    window.resize(100, 100);
    ImageControl beneath(&window);
    beneath.setGeometry(0, 0, 60, 60);
    beneath.setPicture(filled({60, 60}, Qt::red));
    ImageControl above(&window);
    above.setGeometry(0, 0, 60, 60);
    above.setPictureSource({50, 50}, [](qreal) { return filled({50, 50}, Qt::blue); });
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(55, 55)), QColor(Qt::red));
}

struct MouseCase {
    const char* name;
    Qt::MouseButton button;
    // In the control's own coordinates: the control is 50 × 50, so (30, 30) is inside and (120,
    // 120) outside.
    QPoint releaseAt;
    // Either 0 or 1; the test expects a click for 1 and none for any other value.
    int clicks;
};

class ImageControlMouse : public testing::TestWithParam<MouseCase> {};

// The three signals write to one list, so their order is checked as well as their number: a left
// press released inside gives down, click, up, with the click ahead of the up.
TEST_P(ImageControlMouse, ReportsDownUpAndClick) {
    const MouseCase& c = GetParam();
    QWidget window;
    window.resize(200, 200);
    ImageControl key(&window);
    key.setGeometry(10, 10, 50, 50);
    window.show();
    QStringList events;
    QObject::connect(&key, &ImageControl::mouseDown,
                     [&](Qt::MouseButton) { events << QStringLiteral("down"); });
    QObject::connect(&key, &ImageControl::mouseUp, [&](Qt::MouseButton) { events << QStringLiteral("up"); });
    QObject::connect(&key, &ImageControl::clicked, [&] { events << QStringLiteral("click"); });

    QTest::mousePress(&key, c.button, {}, QPoint(25, 25));
    QTest::mouseRelease(&key, c.button, {}, c.releaseAt);

    QStringList expected{QStringLiteral("down")};
    if (c.clicks == 1) {
        expected << QStringLiteral("click");
    }
    // The up is expected in every case, also for a release outside the control and for buttons
    // that do not click.
    expected << QStringLiteral("up");
    EXPECT_EQ(events, expected);
}

// Just the left button released inside clicks; each other row changes either the button or the
// place of release. The last argument names the cases, and GoogleTest needs those names to be
// unique.
INSTANTIATE_TEST_SUITE_P(Presses, ImageControlMouse,
                         testing::Values(MouseCase{"LeftInside", Qt::LeftButton, {30, 30}, 1},
                                         MouseCase{"RightInside", Qt::RightButton, {30, 30}, 0},
                                         MouseCase{"MiddleInside", Qt::MiddleButton, {30, 30}, 0},
                                         MouseCase{"LeftReleasedOutside", Qt::LeftButton, {120, 120}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The right button goes down and up while the left is held, and neither is reported. The single up
// comes when the left button is released.
TEST(ImageControl, ASecondButtonDuringAPressIsPartOfThatPress) {
    ImageControl key;
    key.resize(50, 50);
    key.show();
    int downs = 0, ups = 0;
    QObject::connect(&key, &ImageControl::mouseDown, [&](Qt::MouseButton) { ++downs; });
    QObject::connect(&key, &ImageControl::mouseUp, [&](Qt::MouseButton) { ++ups; });
    QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(&key, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&key, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    QTest::mouseRelease(&key, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(ups, 1);
}

// Qt delivers no mouse events to a disabled widget, so the control itself has to end the press.
// Otherwise a listener that acted on the down would never get its up.
TEST(ImageControl, DisablingOrHidingDuringAPressReportsTheRelease) {
    for (const bool hide : {false, true}) {
        ImageControl key;
        key.resize(50, 50);
        // The control must be visible first, since hiding one that was never shown changes nothing
        // it could react to.
        key.show();
        int ups = 0;
        QObject::connect(&key, &ImageControl::mouseUp, [&](Qt::MouseButton) { ++ups; });
        QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(5, 5));
        if (hide) {
            key.hide();
        } else {
            key.setEnabled(false);
        }
        // No release has been sent at this point, so this up comes from the disabling or hiding
        // alone.
        EXPECT_EQ(ups, 1) << (hide ? "hidden" : "disabled");
        // Whichever way the press ended, one of these two calls is a new change of state, and it
        // must find no press left to report.
        key.setEnabled(false);
        key.hide();
        EXPECT_EQ(ups, 1) << "only one release for one press";
    }
}

// A copied picture keeps its source, so the copy too is drawn sharp on a screen of a higher ratio.
TEST(ImageControl, ACopyDrawsFromTheSourceAtTheScreensRatio) {
    ImageControl holder;
    // Colour and size both tell which ratio was asked for: red and 4 × 4 at ratio 1, blue and 8 ×
    // 8 at ratio 2.
    holder.setPictureSource({4, 4}, [](qreal ratio) {
        QImage picture = filled((QSizeF(4, 4) * ratio).toSize(), ratio > 1 ? Qt::blue : Qt::red);
        picture.setDevicePixelRatio(ratio);
        return picture;
    });
    ImageControl copy;
    copy.assignPicture(holder);
    EXPECT_EQ(QColor(copy.picture().pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(copy.pictureAt(2.0).size(), QSize(8, 8));
    EXPECT_EQ(QColor(copy.pictureAt(2.0).pixel(0, 0)), QColor(Qt::blue));

    ImageControl plain;
    plain.setPicture(filled({4, 4}, Qt::green));
    // Assigning again must also drop the earlier source; if it stayed, ratio 2 would still give 8
    // × 8 blue pixels.
    copy.assignPicture(plain);
    EXPECT_EQ(copy.pictureAt(2.0).size(), QSize(4, 4)) << "a picture given as pixels has only those";
}

} // namespace
