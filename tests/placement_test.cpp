// The main window as it opens on a screen with a window frame: centred by its frame when it fits, its
// caption bar and top-left corner on the screen when it does not (a small screen, a large scale factor).
// Runs on an offscreen screen of 1280 × 1024 pixels whose windows have frames; ctest runs it at scale 1
// and 2.
#include "app/form1.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Placement, TheWindowOpensCentredOrWithItsCaptionBarOnTheScreen) {
    TForm1 form;
    form.showCentred();
    const QRect available = form.screen()->availableGeometry();
    const QRect frame = form.frameGeometry();
    ASSERT_GT(frame.top(), form.geometry().top() - 100) << "the frame has margins";
    ASSERT_LT(frame.top(), form.geometry().top()) << "the frame has a caption bar";
    if (frame.width() <= available.width() && frame.height() <= available.height()) {
        EXPECT_LE((frame.center() - available.center()).manhattanLength(), 2) << "centred by its frame";
    } else {
        EXPECT_EQ(frame.topLeft(), available.topLeft()) << "the caption bar and top-left corner show";
    }
    EXPECT_TRUE(available.contains(form.geometry().topLeft()));
}

} // namespace

int main(int argc, char* argv[]) {
    const QByteArray platform = "offscreen:configfile=" POKORIN_PLACEMENT_SCREEN;
    setenv("QT_QPA_PLATFORM", platform.constData(), 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
