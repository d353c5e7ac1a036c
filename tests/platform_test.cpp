// The window layer on its own: image controls, key preview and the drawing surface, on small test windows.
#include "window_fixture.h"

#include "platform/colors.h"
#include "platform/contrast.h"
#include "platform/control_text.h"
#include "platform/drawing_surface.h"
#include "platform/idle_work.h"
#include "platform/image_control.h"
#include "platform/key_preview.h"
#include "platform/window_placement.h"

#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// Format_RGB32 has no alpha channel, so each picture made here is fully opaque and has a pixel
// ratio of 1. That lets the tests compare single pixels exactly, without blending.
QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Both controls are 50 by 50 and both pictures 20 by 10, so the stretch flag alone decides which
// pixels of a control are covered.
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

    // grab() renders the window with its children into a pixmap, so pixel positions below are
    // window coordinates.
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(0, 0)), QColor(Qt::red));
    // A 20 by 10 picture at the origin ends at pixel (19, 9), which shows that nothing of it is
    // cut off.
    EXPECT_EQ(QColor(shot.pixel(19, 9)), QColor(Qt::red));
    EXPECT_NE(QColor(shot.pixel(30, 30)), QColor(Qt::red)) << "no stretching: the picture keeps its size";
    // The control covers x 100 to 149 and y 0 to 49. Unstretched, the picture would end at (119,
    // 9), so blue at (148, 48) can only come from stretching.
    EXPECT_EQ(QColor(shot.pixel(148, 48)), QColor(Qt::blue)) << "stretched to the whole control";
}

// Both controls hold the same picture after the assignment. Giving the display another one must
// replace only its own and must not write through to the holder.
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
    int made[3] = {};
    // Builds a source that counts its own calls. The counters are captured by reference and are
    // declared before the controls, so they outlive the sources kept there; which and colour are
    // parameters of the outer lambda and have to be copied.
    const auto source = [&made](int which, QColor colour) {
        return [&made, which, colour](qreal) {
            ++made[which];
            return filled({50, 50}, colour);
        };
    };
    ImageControl covered(&window);
    covered.setGeometry(0, 0, 50, 50);
    // The size is given along with the source, so it is known without calling the source.
    covered.setPictureSource({50, 50}, source(0, Qt::red));
    // Siblings stack in the order they are created, so this control lies on top of the one before
    // it and has exactly the same geometry.
    ImageControl cover(&window);
    cover.setGeometry(0, 0, 50, 50);
    cover.setPictureSource({50, 50}, source(1, Qt::blue));
    ImageControl hidden(&window);
    hidden.setPictureSource({50, 50}, source(2, Qt::green));
    // An explicit hide() before the window is shown keeps the child hidden; otherwise showing the
    // parent would show it too, and its picture would be made.
    hidden.hide();
    EXPECT_EQ(made[0] + made[1] + made[2], 0) << "nothing is made before it is needed";

    window.show();
    QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::blue));
    EXPECT_EQ(made[1], 1) << "the cover is drawn";
    EXPECT_EQ(made[0], 0) << "what the opaque cover hides is not drawn";
    EXPECT_EQ(made[2], 0) << "a hidden control is not drawn";

    // The hidden control is never painted, so its count can rise only through the copy. The check
    // comes after both assignPicture() and picture(), so it does not fix which of the two calls
    // the source.
    ImageControl copy;
    copy.assignPicture(hidden);
    EXPECT_EQ(QColor(copy.picture().pixel(0, 0)), QColor(Qt::green));
    EXPECT_EQ(made[2], 1) << "copying a picture makes it";
    cover.hide();
    shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::red));
    // A further repaint with the same pictures. The counts below stay at 1 only if the first
    // result was kept.
    window.grab();
    EXPECT_EQ(QList<int>({made[0], made[1], made[2]}), QList<int>({1, 1, 1})) << "each is made once";
}

// A control is opaque only where its picture covers it: a smaller picture at natural size leaves the
// controls beneath it visible around it.
TEST(ImageControl, ASmallerPictureLetsWhatLiesBeneathShowAroundIt) {
    QWidget window;
    window.resize(100, 100);
    ImageControl beneath(&window);
    beneath.setGeometry(0, 0, 60, 60);
    beneath.setPicture(filled({60, 60}, Qt::red));
    ImageControl above(&window);
    // The control is 60 by 60 but its picture 50 by 50, which leaves a strip 10 pixels wide at the
    // right and bottom. If the control declared its whole area opaque, Qt would skip painting the
    // red one there, and (55, 55) would not be red.
    above.setGeometry(0, 0, 60, 60);
    above.setPictureSource({50, 50}, [](qreal) { return filled({50, 50}, Qt::blue); });
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(25, 25)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(55, 55)), QColor(Qt::red));
}

// One press and release. The release point is in the control's own coordinates, where 0 to 49 is
// inside; the press is always at (25, 25). The test body looks for a value of 1 in clicks, and any
// other value means that no click is expected.
struct MouseCase {
    const char* name;
    Qt::MouseButton button;
    QPoint releaseAt;
    int clicks;
};

class ImageControlMouse : public testing::TestWithParam<MouseCase> {};

// The order of the signals matters as well as their number: a click is reported before the mouseUp
// of the same release. A handler of mouseUp can therefore rely on the click having been handled.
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

    // The press always lands inside the control, so the button and the release point alone decide
    // whether a click follows.
    QTest::mousePress(&key, c.button, {}, QPoint(25, 25));
    QTest::mouseRelease(&key, c.button, {}, c.releaseAt);

    QStringList expected{QStringLiteral("down")};
    if (c.clicks == 1) {
        expected << QStringLiteral("click");
    }
    expected << QStringLiteral("up");
    EXPECT_EQ(events, expected);
}

// The last argument names each case after its name field, which therefore must be unique and hold
// only letters, digits and underscores, as GoogleTest requires of test names.
INSTANTIATE_TEST_SUITE_P(Presses, ImageControlMouse,
                         testing::Values(MouseCase{"LeftInside", Qt::LeftButton, {30, 30}, 1},
                                         MouseCase{"RightInside", Qt::RightButton, {30, 30}, 0},
                                         MouseCase{"MiddleInside", Qt::MiddleButton, {30, 30}, 0},
                                         MouseCase{"LeftReleasedOutside", Qt::LeftButton, {120, 120}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A press lasts from the first button down until that same button is lifted. Here the right button
// goes down and up while the left is held, which adds no mouseDown and no mouseUp; only the left
// button's release ends the press.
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

// A disabled or hidden control gets no release event from Qt, so a listener waiting for mouseUp
// would stay in its pressed state. The control has to report the end of the press itself; no
// release is sent in this test.
TEST(ImageControl, DisablingOrHidingDuringAPressReportsTheRelease) {
    for (const bool hide : {false, true}) {
        // A new control for each way of ending the press, so that no pressed state carries over
        // from the first round.
        ImageControl key;
        key.resize(50, 50);
        key.show();
        int ups = 0;
        QObject::connect(&key, &ImageControl::mouseUp, [&](Qt::MouseButton) { ++ups; });
        QTest::mousePress(&key, Qt::LeftButton, {}, QPoint(5, 5));
        if (hide) {
            key.hide();
        } else {
            key.setEnabled(false);
        }
        EXPECT_EQ(ups, 1) << (hide ? "hidden" : "disabled");
        // Both ways are now applied after the press has ended. One repeats what was done and the
        // other is new, and neither may report a second release.
        key.setEnabled(false);
        key.hide();
        EXPECT_EQ(ups, 1) << "only one release for one press";
    }
}

// A window with an edit box and a button, and a key preview that records what it sees.
class KeyPreviewTest : public testing::Test {
  protected:
    // The edit box and the button are children of the window and are deleted by it. The preview's
    // callback appends to seen, so that string holds the previewed characters in order, including
    // any duplicates.
    void SetUp() override {
        window.resize(300, 100);
        edit = new QLineEdit(&window);
        button = new QPushButton(QStringLiteral("b"), &window);
        button->move(0, 50);
        preview = new KeyPreview(&window, [this](QChar key) { seen += key; });
        window.show();
        window.activateWindow();
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    KeyPreview* preview = nullptr;
    QString seen;
};

// The keys go to the edit box, yet they appear in both places: the preview sees a key without
// consuming it.
TEST_F(KeyPreviewTest, TheWindowSeesAKeyFirstAndTheFocusedEditStillGetsIt) {
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("7c"));
    EXPECT_EQ(seen, QStringLiteral("7c"));
    EXPECT_EQ(edit->text(), QStringLiteral("7c"));
}

// The button does not use the 5, so Qt passes the event on to its parent, the window. A preview
// that counted both stops would record 5555C. Pressing the same key twice also rules out a preview
// that merely skips equal characters, which would record 5C. The last key goes straight to the
// window and must be seen as well.
TEST_F(KeyPreviewTest, AKeyIgnoredByTheFocusedControlIsPreviewedOnceOnItsWayUp) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_5, {}, -1);
    QTest::keyClick(button, Qt::Key_5, {}, -1);
    QTest::keyClick(&window, 'C', Qt::ShiftModifier);
    EXPECT_EQ(seen, QStringLiteral("55C"));
}

// The second edit box is a top-level window of its own, so its keys never pass through the
// previewed window.
TEST_F(KeyPreviewTest, KeysOfOtherWindowsAreNotPreviewed) {
    QLineEdit other;
    other.show();
    QTest::keyClicks(&other, QStringLiteral("12"));
    EXPECT_TRUE(seen.isEmpty());
}

// The X server's key events as Qt's X11 platform hands them to the application's native filters, before it
// makes key events of them: a key held down, lifted, pressed again soon after, and others. The server repeats
// a held key as a release and a press of one time; a press that the filters drop reaches no part of Qt, its
// accessibility bridge included.
TEST_F(KeyPreviewTest, TheServersRepeatsOfAHeldKeyAreDroppedBeforeQtSeesThem) {
    // The rows are one continuous sequence, because the answer for a press depends on releases in
    // earlier rows; reordering them changes the expectations. A press is dropped when its key was
    // last released at the same time: key 14 is released and pressed at 1660, so that press goes,
    // while 1720 and 1762 differ. The press of key 15 at 1800 must not make the filter forget that
    // key 14 was released at 1800. Releases always pass.
    const struct {
        uint8_t type, code;
        uint32_t time;
        bool dropped;
        const char* what;
    } events[] = {
        {XCB_KEY_PRESS, 14, 1000, false, "a key pressed"},
        {XCB_KEY_RELEASE, 14, 1660, false, "the server's first repeat, after its delay"},
        {XCB_KEY_PRESS, 14, 1660, true, "the server's first repeat, after its delay"},
        {XCB_KEY_RELEASE, 14, 1700, false, "the next repeat"},
        {XCB_KEY_PRESS, 14, 1700, true, "the next repeat"},
        {XCB_KEY_RELEASE, 14, 1720, false, "the finger lifts"},
        {XCB_KEY_PRESS, 14, 1762, false, "the same key again 42 ms later, as two presses 80 ms apart"},
        {XCB_KEY_RELEASE, 14, 1800, false, "released"},
        {XCB_KEY_PRESS, 15, 1800, false, "another key in the same millisecond"},
        {XCB_KEY_PRESS | 0x80, 14, 1800, true, "a client's event of that time, like the server's"},
        {XCB_KEY_RELEASE, 15, 1900, false, "released"},
        {XCB_KEY_PRESS, 15, 1901, false, "pressed a millisecond later"},
        {XCB_KEY_RELEASE, 16, 0, false, "a program's keys of no time"},
        {XCB_KEY_PRESS, 16, 0, true, "a program's keys of no time"},
        {XCB_EXPOSE, 14, 1901, false, "no key event"},
    };
    // Native event filters of the application are run by the main thread's dispatcher, so calling
    // it directly needs no X server. It exists only once the application object does.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (const auto& row : events) {
        // In xcb a key release has the same layout as a key press, so one struct serves for both.
        // The filter has to tell them apart by response_type, whose 0x80 bit marks an event sent
        // by a client and must be ignored in the comparison.
        xcb_key_press_event_t event{};
        event.response_type = row.type;
        event.detail = row.code;
        event.time = row.time;
        qintptr result = 0;
        // The return value is true when a filter has taken the event, which stops Qt from handling
        // it.
        EXPECT_EQ(dispatcher->filterNativeEvent("xcb_generic_event_t", &event, &result), row.dropped)
            << row.what << " (" << int(row.type) << " of key " << int(row.code) << " at " << row.time << ")";
    }
    // The contents are those of an X key press, but the type name given below is not. The filter
    // must check the name before it reads the memory as an xcb event.
    xcb_key_press_event_t press{};
    press.response_type = XCB_KEY_PRESS;
    qintptr result = 0;
    EXPECT_FALSE(dispatcher->filterNativeEvent("windows_generic_MSG", &press, &result))
        << "another platform's";
}

// Ratios as the usual contrast checkers give them, rounded to two places; the order of the colours is free.
TEST(Contrast, RatiosOfKnownPairs) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) of the relative luminances. White on black
    // gives 1.05 / 0.05 = 21; red has luminance 0.2126, so white on red gives 1.05 / 0.2626, about
    // 4.0. The two greys lie on either side of the common 4.5 limit for readable text.
    const struct {
        QColor a, b;
        double ratio;
    } rows[] = {
        {Qt::black, Qt::white, 21.0},
        {QColor(0, 128, 0), QColor(0, 128, 0), 1.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(255, 0, 0), Qt::white, 4.0},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(0, 128, 0), Qt::white, 5.14},
        // Below the dark end's threshold each channel is linear.
        {QColor(10, 10, 10), Qt::black, 1.06},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.a.name().toStdString() << " on " << row.b.name().toStdString());
        // Half a unit of the second decimal, which is the rounding of the values in the table.
        EXPECT_NEAR(contrastRatio(row.a, row.b), row.ratio, 0.005);
        EXPECT_DOUBLE_EQ(contrastRatio(row.b, row.a), contrastRatio(row.a, row.b));
    }
}

TEST(WindowPlacement, CentredWhenTheFrameFitsElseTheCaptionBarStaysOnTheScreen) {
    // Each axis is worked out alone: the start of the available area plus half of the space left
    // over, but never before that start. With a panel, y is 30 + (994 - 722) / 2 = 166; on the
    // second screen, x is 1280 + (1920 - 900) / 2 = 1790. In a height of 600 the space left is
    // negative, so y stays at 24.
    struct Case {
        QRect available;
        QSize frame;
        QPoint expected;
    } const cases[] = {
        {{0, 0, 1280, 1024}, {900, 722}, {190, 151}},     // fits: centred
        {{0, 30, 1280, 994}, {900, 722}, {190, 166}},     // a panel above: centred in what is left
        {{1280, 0, 1920, 1080}, {900, 722}, {1790, 179}}, // a second screen to the right
        {{0, 0, 640, 512}, {900, 722}, {0, 0}},           // too large both ways: the top-left corner shows
        {{0, 0, 800, 1024}, {900, 722}, {0, 151}},        // too wide only: still centred up and down
        {{0, 24, 1280, 600}, {900, 722}, {190, 24}},      // too tall only: caption bar below the panel
        {{0, 0, 900, 722}, {900, 722}, {0, 0}},           // exactly the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framePosition(c.available, c.frame), c.expected)
            << c.available.x() << "," << c.available.y() << " " << c.available.width() << "x"
            << c.available.height();
    }
}

TEST(ControlText, AnEditBoxMovesSoThatItsNumberStandsOnTheLabelsBaseline) {
    // The label is sized in pixels and the edit box in points, and the box heights differ, so
    // neither equal fonts nor equal heights can make the baselines meet by chance.
    struct Case {
        int labelPixels, editPoints, editHeight;
    } const cases[] = {{21, 18, 20}, {19, 18, 20}, {12, 18, 41}, {24, 9, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.labelPixels << " px label, " << c.editPoints << " pt edit box");
        QWidget window;
        window.resize(300, 200);
        QPalette palette = window.palette();
        // The label paints with the Window roles and the edit box with Base and Text. Setting both
        // pairs gives pure white on black everywhere, so ink can be found by its colour.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
            palette.setColor(role, Qt::black);
        }
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
            palette.setColor(role, Qt::white);
        }
        window.setPalette(palette);
        QLabel label(QStringLiteral("1234"), &window);
        QFont labelFont = label.font();
        labelFont.setPixelSize(c.labelPixels);
        label.setFont(labelFont);
        label.adjustSize();
        label.move(10, 60);
        QLineEdit edit(&window);
        edit.setGeometry(150, 60, 80, c.editHeight);
        setFontPoints(&edit, c.editPoints);
        setEditText(&edit, QStringLiteral("1234"));
        // Only the vertical position may change. The second call starts from the corrected place,
        // and its result is what the last check compares with once the window has been shown.
        const QPoint before = edit.pos();
        standOnBaselineOf(&edit, &label);
        EXPECT_EQ(edit.x(), before.x());
        standOnBaselineOf(&edit, &label);
        const QPoint settled = edit.pos();
        window.show();
        const QImage shot = window.grab().toImage();
        // Digits have no descenders: the lowest row of their ink is where they stand.
        const QRect labelInk = inkIn(shot, label.geometry(), Qt::white);
        // Three pixels are cut off on each side so that the edit box's frame is not taken for ink.
        const QRect editInk = inkIn(shot, edit.geometry().adjusted(3, 3, -3, -3), Qt::white);
        // Without ink the bottom row means nothing, so the case stops here instead of comparing
        // it.
        ASSERT_FALSE(labelInk.isEmpty());
        ASSERT_FALSE(editInk.isEmpty());
        const int labelDigits = labelInk.bottom(), editDigits = editInk.bottom();
        // One pixel of difference is allowed, since positions are whole pixels and glyph edges are
        // rounded.
        EXPECT_LE(std::abs(labelDigits - editDigits), 1) << "label digits end at " << labelDigits;
        standOnBaselineOf(&edit, &label);
        EXPECT_EQ(edit.pos(), settled) << "standing on the baseline again moves nothing";
    }
}

TEST(DrawingSurface, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    // A red ground makes untouched pixels differ from both the green brush and the blue pen.
    QImage red = filled({100, 100}, Qt::red);
    surface.draw(0, 0, red);
    surface.setPenColor(Qt::blue);
    // The arguments are left, top, right and bottom, not a width and a height. The rectangle
    // covers x 10 to 39 and y 20 to 59, with the outline on its outermost pixels.
    surface.rectangle(10, 20, 40, 60);
    const QImage& px = surface.pixels();
    EXPECT_EQ(QColor(px.pixel(10, 20)), QColor(Qt::blue));
    EXPECT_EQ(QColor(px.pixel(39, 59)), QColor(Qt::blue));
    EXPECT_EQ(QColor(px.pixel(25, 40)), clGreen);
    EXPECT_EQ(QColor(px.pixel(40, 40)), QColor(Qt::red)) << "the right edge is exclusive";
    EXPECT_EQ(QColor(px.pixel(25, 60)), QColor(Qt::red)) << "the bottom edge is exclusive";
    EXPECT_EQ(QColor(px.pixel(9, 40)), QColor(Qt::red));
}

// The surface keeps pixels only as far as something was drawn, and grows without losing the drawing; a
// change of pixel ratio keeps it too.
TEST(DrawingSurface, TextStandsOnAnOpaqueBackgroundAndGrowingKeepsTheDrawing) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    surface.draw(0, 0, filled({50, 50}, Qt::red));
    EXPECT_EQ(surface.pixels().size(), QSize(50, 50));
    surface.textOut(5, 5, QStringLiteral("8"));
    // This picture ends at 70 + 10 and 75 + 5, so the surface has to grow from 50 by 50 to 80 by
    // 80. Pixels that no drawing reached, such as (60, 60), take the brush's colour.
    surface.draw(70, 75, filled({10, 5}, Qt::blue));
    const QImage& px = surface.pixels();
    EXPECT_EQ(px.size(), QSize(80, 80));
    EXPECT_EQ(QColor(px.pixel(5, 5)), clGreen) << "the text's background is the brush, not what lay beneath";
    EXPECT_EQ(QColor(px.pixel(45, 45)), QColor(Qt::red));
    EXPECT_EQ(QColor(px.pixel(60, 60)), clGreen);
    EXPECT_EQ(QColor(px.pixel(79, 79)), QColor(Qt::blue));

    // The surface still spans 80 by 80 units, now with two pixels to each, which makes 160 by 160.
    // Pixel (90, 90) is unit (45, 45), which was red before.
    surface.setDevicePixelRatio(2.0);
    EXPECT_EQ(surface.pixels().size(), QSize(160, 160));
    EXPECT_EQ(QColor(surface.pixels().pixel(90, 90)), QColor(Qt::red));

    // Painted beyond what was drawn, the surface shows its brush.
    QImage window(200, 100, QImage::Format_RGB32);
    window.fill(Qt::black);
    QPainter painter(&window);
    // The target has a ratio of 1 and the surface a ratio of 2, so the drawing must come out at
    // its size in units: (45, 45) is still red. At (150, 50) the surface has no pixels, and the
    // brush fills in.
    surface.paint(painter, window.rect());
    painter.end();
    EXPECT_EQ(QColor(window.pixel(45, 45)), QColor(Qt::red));
    EXPECT_EQ(QColor(window.pixel(150, 50)), clGreen);
}

// Idle work runs piece by piece in order, and an event that arrives meanwhile waits behind one piece at most;
// the work is found by name until it is done, and goes with its window.
TEST(IdleWork, RunsAPieceATurnAndLetsEventsThrough) {
    QStringList done;
    QObject receiver;
    // Held by a pointer so that a piece of work can destroy the window while it runs.
    auto window = std::make_unique<QWidget>();
    doWhileIdle(window.get(), {[&] {
                                   done << "piece 1";
                                   // Posted from within the first piece, so it is waiting before
                                   // the second piece starts. If the pieces ran in one go, it
                                   // would come last in the list.
                                   QTimer::singleShot(0, &receiver, [&] { done << "event"; });
                               },
                               [&] { done << "piece 2"; }, [&] { done << "piece 3"; }});
    ASSERT_NE(window->findChild<QObject*>(QLatin1String(kIdleWorkName)), nullptr);
    EXPECT_TRUE(done.isEmpty()) << "nothing runs before the event loop";
    // Spins the event loop until the work object is gone, which is how a caller can tell that the
    // pieces are finished.
    QTRY_COMPARE(window->findChild<QObject*>(QLatin1String(kIdleWorkName)), nullptr);
    EXPECT_EQ(done, QStringList({"piece 1", "event", "piece 2", "piece 3"}));

    // The work is a child of the window, so this piece deletes the object that is running it.
    // After a piece returns, the runner may touch neither itself nor the remaining pieces unless
    // it still exists.
    doWhileIdle(window.get(), {[&] {
                                   done << "piece 4";
                                   window.reset();
                               },
                               [&] { done << "never"; }});
    QTRY_VERIFY(!window);
    // Further turns of the event loop give a leftover piece the chance to run and be noticed.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(done.last(), "piece 4") << "the work went with its window";
}

// A rectangle in the brush's colour changes nothing where nothing was drawn, and clears what was.
TEST(DrawingSurface, ARectangleOfTheBrushClearsOnlyWhatWasDrawn) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    // With pen and brush alike, the outline changes nothing either.
    surface.setPenColor(clGreen);
    // rectangle() returns the area it changed. An empty surface already shows its brush
    // everywhere, so that area is empty and no image is allocated.
    EXPECT_TRUE(surface.rectangle(0, 0, 100, 100).isEmpty());
    EXPECT_TRUE(surface.pixels().isNull()) << "no pixels are kept for a change of none";

    surface.textOut(10, 10, QStringLiteral("8"));
    // Once something has been drawn, the whole rectangle is reported and not just the part with
    // the text, and the pixels reach to its last corner at (99, 99).
    EXPECT_EQ(surface.rectangle(0, 0, 100, 100), QRect(0, 0, 100, 100));
    for (const QPoint at : {QPoint(10, 10), QPoint(12, 15), QPoint(99, 99)}) {
        EXPECT_EQ(QColor(surface.pixels().pixel(at)), clGreen);
    }
}

// On a screen of another ratio the surface draws again what shows on it, pictures from their sources at the
// new ratio, and in order: what a later drawing covered stays covered.
TEST(DrawingSurface, AtANewRatioWhatShowsIsDrawnAgainFromItsSources) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    // The colour tells which ratio the picture was made for, red at 1 and blue above. At ratio 2
    // it has 8 by 8 pixels, and setting its own ratio keeps it at 4 by 4 units.
    const PictureSource source = [](qreal ratio) {
        QImage picture = filled((QSizeF(4, 4) * ratio).toSize(), ratio > 1 ? Qt::blue : Qt::red);
        picture.setDevicePixelRatio(ratio);
        return picture;
    };
    EXPECT_EQ(surface.draw(0, 0, source), QRect(0, 0, 4, 4));
    surface.draw(10, 0, source);
    surface.setPenColor(Qt::black);
    // Covers the second picture, at x 10 to 13 and y 0 to 3, completely. If the redraw changed the
    // order, that picture would show again.
    surface.rectangle(8, 0, 20, 10);
    EXPECT_EQ(QColor(surface.pixels().pixel(1, 1)), QColor(Qt::red));

    surface.setDevicePixelRatio(2.0);
    const QImage& px = surface.pixels();
    EXPECT_EQ(px.size(), QSize(40, 20));
    EXPECT_EQ(QColor(px.pixel(1, 1)), QColor(Qt::blue)) << "drawn again from the source's sharper pixels";
    // The 4 by 4 picture takes up pixels 0 to 7 at ratio 2, so (7, 7) is its last pixel and (8, 8)
    // already lies outside.
    EXPECT_EQ(QColor(px.pixel(7, 7)), QColor(Qt::blue)) << "at the picture's own size";
    EXPECT_EQ(QColor(px.pixel(8, 8)), clGreen);
    // This pixel is unit (12, 2), inside both the second picture and the rectangle's filling.
    EXPECT_EQ(QColor(px.pixel(24, 4)), clGreen) << "the picture under the rectangle stays covered";
    EXPECT_EQ(QColor(px.pixel(16, 0)), QColor(Qt::black)) << "the rectangle's outline";

    // Going back must ask the source again. Scaling the present pixels down would leave blue here.
    surface.setDevicePixelRatio(1.0);
    EXPECT_EQ(QColor(surface.pixels().pixel(1, 1)), QColor(Qt::red));
}

// A copied picture keeps its source, so the copy too is drawn sharp on a screen of a higher ratio.
TEST(ImageControl, ACopyDrawsFromTheSourceAtTheScreensRatio) {
    ImageControl holder;
    holder.setPictureSource({4, 4}, [](qreal ratio) {
        QImage picture = filled((QSizeF(4, 4) * ratio).toSize(), ratio > 1 ? Qt::blue : Qt::red);
        picture.setDevicePixelRatio(ratio);
        return picture;
    });
    ImageControl copy;
    copy.assignPicture(holder);
    // picture() gives the picture at ratio 1, while pictureAt() asks for a given ratio and can
    // return more pixels.
    EXPECT_EQ(QColor(copy.picture().pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(copy.pictureAt(2.0).size(), QSize(8, 8));
    EXPECT_EQ(QColor(copy.pictureAt(2.0).pixel(0, 0)), QColor(Qt::blue));

    ImageControl plain;
    plain.setPicture(filled({4, 4}, Qt::green));
    // Assigning again must replace the earlier source too. If it stayed, the copy would still give
    // 8 by 8 blue pixels at ratio 2.
    copy.assignPicture(plain);
    EXPECT_EQ(copy.pictureAt(2.0).size(), QSize(4, 4)) << "a picture given as pixels has only those";
}

} // namespace
