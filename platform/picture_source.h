// A picture that can be made for screens of any device pixel ratio.
#pragma once

#include <QImage>

#include <functional>

class QPainter;
class QPoint;

// Makes a picture for a screen's device pixel ratio: at 1 the picture's own pixels; above, as many more
// pixels as the ratio asks for (or as near as there are), with their ratio set on the image.
using PictureSource = std::function<QImage(qreal devicePixelRatio)>;

// Draws a picture at its natural size from `at` on a device of the given ratio: pixels made for that ratio
// land one on one of the device's; others (a ratio above the largest carried, a picture given only as
// pixels) are scaled smoothly.
void drawAtNaturalSize(QPainter& painter, QPoint at, const QImage& picture, qreal deviceRatio);
