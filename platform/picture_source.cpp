// Drawing a picture made for one ratio on a device of another.
#include "platform/picture_source.h"

#include <QPainter>

void drawAtNaturalSize(QPainter& painter, QPoint at, const QImage& picture, qreal deviceRatio) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          !qFuzzyCompare(picture.devicePixelRatio(), deviceRatio));
    painter.drawImage(at, picture);
}
