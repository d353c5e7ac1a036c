// Drawing onto the surface and handing it to the window's paint.
#include "platform/drawing_surface.h"

#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

DrawingSurface::DrawingSurface(QColor brushColor, QFont font, QColor fontColor)
    : brushColor_(brushColor), font_(std::move(font)), fontColor_(fontColor), penColor_(clBlack) {}

void DrawingSurface::setDevicePixelRatio(qreal devicePixelRatio) {
    if (qFuzzyCompare(ratio_, devicePixelRatio)) {
        return;
    }
    ratio_ = devicePixelRatio;
    if (!pixels_.isNull()) {
        pixels_ = resized(size_);
    }
}

QImage DrawingSurface::resized(QSize size) const {
    QImage grown((QSizeF(size) * ratio_).toSize(), QImage::Format_RGB32);
    grown.setDevicePixelRatio(ratio_);
    grown.fill(brushColor_);
    if (!pixels_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), pixels_);
    }
    return grown;
}

// The surface holds only what was drawn on it (the running list, in a corner of the window), so a window
// stretched far and back does not leave it holding pixels for the whole of that size.
QImage& DrawingSurface::canvasFor(const QRect& area) {
    const QSize wanted =
        size_.expandedTo(QSize(std::max(area.right() + 1, 0), std::max(area.bottom() + 1, 0)));
    if (pixels_.isNull() || wanted != size_) {
        size_ = wanted;
        pixels_ = resized(size_);
    }
    return pixels_;
}

QRect DrawingSurface::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return {};
    }
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QPainter painter(&canvasFor(area));
    painter.fillRect(area, brushColor_);
    painter.setPen(QPen(penColor_, 0));
    painter.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
    return area;
}

QRect DrawingSurface::textOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(font_);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    QPainter painter(&canvasFor(box));
    painter.setFont(font_);
    painter.fillRect(box, brushColor_);
    painter.setPen(fontColor_);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return box;
}

QRect DrawingSurface::draw(int x, int y, const QImage& picture) {
    const QRect box(QPoint(x, y), picture.deviceIndependentSize().toSize());
    QPainter painter(&canvasFor(box));
    painter.drawImage(QPoint(x, y), picture);
    return box;
}

void DrawingSurface::paint(QPainter& painter, const QRect& area) const {
    const QRect kept = area & QRect(QPoint(0, 0), size_);
    if (kept != area) {
        painter.fillRect(area, brushColor_);
    }
    if (kept.isEmpty()) {
        return;
    }
    painter.drawImage(kept, pixels_,
                      QRectF(QPointF(kept.topLeft()) * pixels_.devicePixelRatio(),
                             QSizeF(kept.size()) * pixels_.devicePixelRatio()));
}
