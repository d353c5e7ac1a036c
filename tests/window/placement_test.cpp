// The main window as it opens on a screen with a window frame: centred by its frame when it fits, its
// caption bar and top-left corner on the screen when it does not (a small screen, a large scale factor).
// Runs on an offscreen screen of 1280 × 1024 pixels whose windows have frames; ctest runs it at scale 1
// and 2.
#include "app/form1.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

// Where the frame goes on screens of any size an int holds: a screen at a scale factor far from 1 has edges
// at the ends of the int range (Qt saturates them), and no reckoning may run past it.
TEST(Placement, TheFramePositionStaysInTheIntRange) {
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    const struct {
        QRect available;
        QSize frame;
        QPoint position;
    } rows[] = {
        {QRect(0, 0, 1280, 1024), QSize(898, 722), QPoint(191, 151)},
        {QRect(0, 0, 800, 600), QSize(898, 722), QPoint(0, 0)},
        {QRect(QPoint(0, 0), QPoint(most, most)), QSize(898, 722), QPoint(1073741375, 1073741463)},
        {QRect(QPoint(least, least), QPoint(most, most)), QSize(898, 722), QPoint(-449, -361)},
        {QRect(QPoint(most, most), QPoint(most, most)), QSize(-most, -most), QPoint(most, most)},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(framePosition(row.available, row.frame), row.position)
            << row.available.left() << ".." << row.available.right() << " " << row.frame.width();
    }
}

TEST(Placement, TheWindowOpensCentredOrWithItsCaptionBarOnTheScreen) {
    DrillEngine engine{RewardCount};
    TForm1 form(engine);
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
