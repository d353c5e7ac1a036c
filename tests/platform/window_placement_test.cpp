// Where a window's frame is placed on a screen.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, CentredWhenTheFrameFitsElseTheCaptionBarStaysOnTheScreen) {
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

} // namespace
