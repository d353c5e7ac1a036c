// Drawing onto the surface and handing it to the window's paint.
#include "platform/drawing_surface.h"

#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>

DrawingSurface::DrawingSurface(QColor brushColor, QFont font, QColor fontColor)
    : brushColor_(brushColor), font_(std::move(font)), fontColor_(fontColor), penColor_(clBlack) {}

void DrawingSurface::cover(QSize size, qreal devicePixelRatio) {
    const QSize wanted = size_.expandedTo(size);
    if (wanted == size_ && qFuzzyCompare(ratio_, devicePixelRatio)) {
        return;
    }
    size_ = wanted;
    ratio_ = devicePixelRatio;
    if (!pixels_.isNull()) {
        QImage grown = blankPixels();
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), pixels_);
        painter.end();
        pixels_ = std::move(grown);
    }
}

QImage DrawingSurface::blankPixels() const {
    QImage blank((QSizeF(size_) * ratio_).toSize(), QImage::Format_RGB32);
    blank.setDevicePixelRatio(ratio_);
    blank.fill(brushColor_);
    return blank;
}

// Until something is drawn, the surface is all brush colour and needs no pixels of its own; allocating and
// filling them at the window's creation would only slow its start.
QImage& DrawingSurface::canvas() {
    if (pixels_.isNull()) {
        pixels_ = blankPixels();
    }
    return pixels_;
}

QRect DrawingSurface::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return {};
    }
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QPainter painter(&canvas());
    painter.fillRect(area, brushColor_);
    painter.setPen(QPen(penColor_, 0));
    painter.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
    return area;
}

QRect DrawingSurface::textOut(int x, int y, const QString& text) {
    QPainter painter(&canvas());
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, brushColor_);
    painter.setPen(fontColor_);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    return box;
}

QRect DrawingSurface::draw(int x, int y, const QImage& picture) {
    QPainter painter(&canvas());
    painter.drawImage(QPoint(x, y), picture);
    return QRect(QPoint(x, y), picture.deviceIndependentSize().toSize());
}

void DrawingSurface::paint(QPainter& painter, const QRect& area) const {
    if (pixels_.isNull()) {
        painter.fillRect(area, brushColor_);
        return;
    }
    painter.drawImage(area, pixels_,
                      QRectF(QPointF(area.topLeft()) * pixels_.devicePixelRatio(),
                             QSizeF(area.size()) * pixels_.devicePixelRatio()));
}
