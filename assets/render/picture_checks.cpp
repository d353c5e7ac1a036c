// Colour checks on rendered pictures, comparing channel by channel.
#include "assets/render/picture_checks.h"

#include "platform/colors.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Compares a picture's pixels with what they should be and describes the first that differs too
// much; an empty string means the check passed. checkGreenCorners measures against one fixed
// colour, checkFlatAreas against the drawing that was encoded, and both judge by distance().
constexpr int cornerSize = 3;

// The largest difference in a single channel, not a sum: (0,128,0) against (2,127,1) gives 2.
int distance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

QString colourText(QRgb c) {
    return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// Needs x and y at least one pixel inside the image, as it reads the eight neighbours too.
bool isFlatAround(const QImage& image, int x, int y) {
    const QRgb centre = image.pixel(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) != centre)
                return false;
    return true;
}

} // namespace

QString checkGreenCorners(const QImage& image, int tolerance, const char* stage) {
    // At width 100 this is 97, so the right corners cover columns 97 to 99. The image must measure
    // at least 3 pixels each way.
    const int right = image.width() - cornerSize;
    const int bottom = image.height() - cornerSize;
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        for (int dy = 0; dy < cornerSize; ++dy)
            for (int dx = 0; dx < cornerSize; ++dx) {
                const QPoint at = corner + QPoint(dx, dy);
                if (distance(image.pixel(at), clGreen.rgb()) > tolerance)
                    return QStringLiteral("%1 corner pixel (%2,%3) is %4, not the plain green %5")
                        .arg(QLatin1String(stage))
                        .arg(at.x())
                        .arg(at.y())
                        .arg(colourText(image.pixel(at)), colourText(clGreen.rgb()));
            }
    return {};
}

QString checkFlatAreas(const QImage& drawing, const QImage& decoded, int tolerance) {
    // The outermost pixels lack a full neighbourhood and are skipped. decoded must be at least as
    // large as the drawing.
    for (int y = 1; y + 1 < drawing.height(); ++y)
        for (int x = 1; x + 1 < drawing.width(); ++x)
            if (isFlatAround(drawing, x, y) && distance(drawing.pixel(x, y), decoded.pixel(x, y)) > tolerance)
                return QStringLiteral("after JPEG encoding, pixel (%1,%2) of a flat area drawn %3 is %4")
                    .arg(x)
                    .arg(y)
                    .arg(colourText(drawing.pixel(x, y)))
                    .arg(colourText(decoded.pixel(x, y)));
    return {};
}
