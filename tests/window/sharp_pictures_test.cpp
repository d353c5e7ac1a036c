// On a screen of a high device pixel ratio (this test runs at 2 and at 1.5), every kind of picture the window
// shows is drawn from pixels made for that ratio: it matches its drawing rendered at that ratio, and none of
// its edges shows the window's own pixels doubled.
#include "app/picture_set.h"
#include "app/running_list.h"
#include "assets/render/svg_inline.h"
#include "tests/window/window_fixture.h"

#include <QPushButton>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// One picture as the window shows it.
struct Shown {
    const char* kind;
    QPoint at; // the window's pixels
    const PictureRow* row;
};

int channelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The drawing behind a row, rendered by Qt SVG straight to the screen's pixels on the window's green.
QImage drawingAt(const PictureRow& row, qreal ratio) {
    const QString name =
        QString::fromLatin1(row.resource).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    const InlinedSvg svg = inlineSharedShapes(QStringLiteral(POKORIN_ART_DIR "/%1.svg").arg(name));
    EXPECT_TRUE(svg.error.isEmpty()) << qPrintable(svg.error);
    QSvgRenderer renderer(svg.document);
    const QSize pixels(static_cast<int>(std::lround(row.width * ratio)),
                       static_cast<int>(std::lround(row.height * ratio)));
    return renderOnGreen(renderer, pixels);
}

struct Comparison {
    double meanDistance = 0; // mean over the pixels of the largest difference of a channel
    // Of the neighbouring pixels that the drawing tells apart clearly, the share that the window shows
    // alike: about a half where pixels were doubled, a third at 1.5, none where the picture is sharp.
    double doubledShare = 0;
};

Comparison compare(const QImage& shot, QPoint topLeft, const QImage& drawing) {
    Comparison result;
    long total = 0;
    int edges = 0;
    int doubled = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            const QPoint at = topLeft + QPoint(x, y);
            if (!shot.rect().contains(at)) {
                total += 255;
                continue;
            }
            const QRgb seen = shot.pixel(at);
            total += channelDistance(seen, drawing.pixel(x, y));
            for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
                const QPoint next(x + step.x(), y + step.y());
                if (!drawing.rect().contains(next) || !shot.rect().contains(at + step) ||
                    channelDistance(drawing.pixel(x, y), drawing.pixel(next)) < 48) {
                    continue;
                }
                ++edges;
                doubled += channelDistance(seen, shot.pixel(at + step)) <= 3;
            }
        }
    }
    result.meanDistance = double(total) / (drawing.width() * drawing.height());
    result.doubledShare = edges ? double(doubled) / edges : 0;
    return result;
}

// The picture where the window shows it: a control at a fractional place lands on the nearest pixel either
// way, so the best of the places around it counts.
Comparison compareShown(const QImage& shot, const Shown& shown, qreal ratio) {
    const QImage drawing = drawingAt(*shown.row, ratio);
    const QPoint place(static_cast<int>(std::lround(shown.at.x() * ratio)),
                       static_cast<int>(std::lround(shown.at.y() * ratio)));
    std::optional<Comparison> best;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const Comparison c = compare(shot, place + QPoint(dx, dy), drawing);
            if (!best || c.meanDistance < best->meanDistance) {
                best = c;
            }
        }
    }
    return *best;
}

// The row whose picture the control shows.
const PictureRow* rowShownBy(const ImageControl* control) {
    for (const PictureRow& row : pictureTable()) {
        if (control->picture() == embeddedPicture(row)) {
            return &row;
        }
    }
    return nullptr;
}

class SharpPictureTest : public FormTest {
  protected:
    Shown shownBy(const char* kind, const ImageControl* control) {
        const PictureRow* row = rowShownBy(control);
        EXPECT_NE(row, nullptr) << kind << ": the control shows none of the program's pictures";
        EXPECT_TRUE(control->isVisible()) << kind;
        return {kind, control->mapTo(form.get(), QPoint(0, 0)), row};
    }

    void expectSharp(const std::vector<Shown>& pictures) {
        const QImage shot = screen();
        ASSERT_TRUE(qFuzzyCompare(shot.devicePixelRatio(), ratio)) << shot.devicePixelRatio();
        for (const Shown& shown : pictures) {
            if (shown.row == nullptr) {
                continue;
            }
            const Comparison c = compareShown(shot, shown, ratio);
            std::printf("at %.2f, %-8s %-28s mean distance %5.2f, doubled edges %4.1f %%\n", ratio,
                        shown.kind, shown.row->resource, c.meanDistance, 100 * c.doubledShare);
            // Drawn from the sharper pixels the pictures come within 1 to 4.4 of their drawings, the
            // plain ones scaled up 5 to 21, blurred or doubled.
            EXPECT_LE(c.meanDistance, 4.5) << shown.kind << " " << shown.row->resource;
            EXPECT_LE(c.doubledShare, 0.2) << shown.kind << " " << shown.row->resource;
        }
    }

    qreal ratio = 1;

    void SetUp() override {
        FormTest::SetUp();
        ratio = form->devicePixelRatioF();
    }
};

TEST_F(SharpPictureTest, EveryKindOfPictureIsDrawnAtTheScreensRatio) {
    ASSERT_GT(ratio, 1.0) << "run with QT_SCALE_FACTOR above 1";
    expectSharp({shownBy("cover", control<ImageControl>(*form, "Image64")),
                 shownBy("blank", control<ImageControl>(*form, "Image24"))});

    // The hint of 4 + 3 has blocks in both columns.
    chooseSum(2, 4, 3);
    startDrill();
    answerUpTo(2);
    control<QPushButton>(*form, "BitBtn3")->click();
    ASSERT_TRUE(control<QFrame>(*form, "Panel1")->isVisible());
    // The block shown in a hint column (0 the first addend's, red; 1 the second's, yellow).
    const auto shownBlock = [this](int column) -> const ImageControl* {
        for (const ImageMember block : blockColumn(column)) {
            if (control(*form, block)->isVisible()) {
                return control(*form, block);
            }
        }
        return nullptr;
    };
    const ImageControl* red = shownBlock(0);
    const ImageControl* yellow = shownBlock(1);
    ASSERT_TRUE(red && yellow);
    expectSharp({shownBy("digit", control<ImageControl>(*form, "Image26")),
                 shownBy("key", control<ImageControl>(*form, "Image50")),
                 shownBy("key", control<ImageControl>(*form, "Image62")), shownBy("block", red),
                 shownBy("block", yellow)});

    type("7");
    const ListCell cell = listCell(2);
    expectSharp(
        {shownBy("reward", control<ImageControl>(*form, "Image2")),
         {"mark", QPoint(cell.markX, cell.markY), rowShownBy(control<ImageControl>(*form, "Image12"))}});
}

// The list on the window's surface keeps what it showed when the window meets a screen of another ratio, and
// draws it again as sharp as that screen.
TEST_F(SharpPictureTest, TheListIsDrawnAgainAtANewRatio) {
    chooseSum(1, 4, 3);
    startDrill();
    type("7");
    const ListCell cell = listCell(1);
    const Shown mark{"mark", QPoint(cell.markX, cell.markY),
                     rowShownBy(control<ImageControl>(*form, "Image12"))};
    surfaceOf(*form).setDevicePixelRatio(1.0);
    surfaceOf(*form).setDevicePixelRatio(ratio);
    expectSharp({mark});
}

} // namespace
