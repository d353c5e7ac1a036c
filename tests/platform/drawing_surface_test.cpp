// The drawing surface: what is drawn, what it keeps, and drawing again at a new pixel ratio.
#include "tests/window/window_fixture.h"

#include "platform/colors.h"
#include "platform/drawing_surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(DrawingSurface, RectangleFillsWithTheBrushAndOutlinesWithThePen) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    QImage red = filled({100, 100}, Qt::red);
    surface.draw(0, 0, red);
    surface.setPenColor(Qt::blue);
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
    surface.draw(70, 75, filled({10, 5}, Qt::blue));
    const QImage& px = surface.pixels();
    EXPECT_EQ(px.size(), QSize(80, 80));
    EXPECT_EQ(QColor(px.pixel(5, 5)), clGreen) << "the text's background is the brush, not what lay beneath";
    EXPECT_EQ(QColor(px.pixel(45, 45)), QColor(Qt::red));
    EXPECT_EQ(QColor(px.pixel(60, 60)), clGreen);
    EXPECT_EQ(QColor(px.pixel(79, 79)), QColor(Qt::blue));

    surface.setDevicePixelRatio(2.0);
    EXPECT_EQ(surface.pixels().size(), QSize(160, 160));
    EXPECT_EQ(QColor(surface.pixels().pixel(90, 90)), QColor(Qt::red));

    // Painted beyond what was drawn, the surface shows its brush.
    QImage window(200, 100, QImage::Format_RGB32);
    window.fill(Qt::black);
    QPainter painter(&window);
    surface.paint(painter, window.rect());
    painter.end();
    EXPECT_EQ(QColor(window.pixel(45, 45)), QColor(Qt::red));
    EXPECT_EQ(QColor(window.pixel(150, 50)), clGreen);
}

// A rectangle in the brush's colour changes nothing where nothing was drawn, and clears what was.
TEST(DrawingSurface, ARectangleOfTheBrushClearsOnlyWhatWasDrawn) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    surface.setPenColor(clGreen);
    EXPECT_TRUE(surface.rectangle(0, 0, 100, 100).isEmpty());
    EXPECT_TRUE(surface.pixels().isNull()) << "no pixels are kept for a change of none";

    surface.textOut(10, 10, QStringLiteral("8"));
    EXPECT_EQ(surface.rectangle(0, 0, 100, 100), QRect(0, 0, 100, 100));
    for (const QPoint at : {QPoint(10, 10), QPoint(12, 15), QPoint(99, 99)}) {
        EXPECT_EQ(QColor(surface.pixels().pixel(at)), clGreen);
    }
}

// On a screen of another ratio the surface draws again what shows on it, pictures from their sources at the
// new ratio, and in order: what a later drawing covered stays covered.
TEST(DrawingSurface, AtANewRatioWhatShowsIsDrawnAgainFromItsSources) {
    DrawingSurface surface(clGreen, QFont(), clWhite);
    const PictureSource source = [](qreal ratio) {
        QImage picture = filled((QSizeF(4, 4) * ratio).toSize(), ratio > 1 ? Qt::blue : Qt::red);
        picture.setDevicePixelRatio(ratio);
        return picture;
    };
    EXPECT_EQ(surface.draw(0, 0, source), QRect(0, 0, 4, 4));
    surface.draw(10, 0, source);
    surface.setPenColor(Qt::black);
    surface.rectangle(8, 0, 20, 10);
    EXPECT_EQ(QColor(surface.pixels().pixel(1, 1)), QColor(Qt::red));

    surface.setDevicePixelRatio(2.0);
    const QImage& px = surface.pixels();
    EXPECT_EQ(px.size(), QSize(40, 20));
    EXPECT_EQ(QColor(px.pixel(1, 1)), QColor(Qt::blue)) << "drawn again from the source's sharper pixels";
    EXPECT_EQ(QColor(px.pixel(7, 7)), QColor(Qt::blue)) << "at the picture's own size";
    EXPECT_EQ(QColor(px.pixel(8, 8)), clGreen);
    EXPECT_EQ(QColor(px.pixel(24, 4)), clGreen) << "the picture under the rectangle stays covered";
    EXPECT_EQ(QColor(px.pixel(16, 0)), QColor(Qt::black)) << "the rectangle's outline";

    surface.setDevicePixelRatio(1.0);
    EXPECT_EQ(QColor(surface.pixels().pixel(1, 1)), QColor(Qt::red));
}

} // namespace
