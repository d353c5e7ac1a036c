// Drawing onto the surface and handing it to the window's paint.
#include "platform/drawing_surface.h"

#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>

DrawingSurface::DrawingSurface(QColor brushColor, QFont font, QColor fontColor)
    : brushColor_(brushColor), font_(std::move(font)), fontColor_(fontColor), penColor_(clBlack) {}

void DrawingSurface::cover(QSize size, qreal devicePixelRatio) {
    const QSize logical = pixels_.isNull() ? QSize() : pixels_.deviceIndependentSize().toSize();
    const QSize wanted = logical.expandedTo(size);
    if (wanted == logical && !pixels_.isNull() &&
        qFuzzyCompare(pixels_.devicePixelRatio(), devicePixelRatio)) {
        return;
    }
    QImage grown((QSizeF(wanted) * devicePixelRatio).toSize(), QImage::Format_RGB32);
    grown.setDevicePixelRatio(devicePixelRatio);
    grown.fill(brushColor_);
    if (!pixels_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(QPoint(0, 0), pixels_);
    }
    pixels_ = std::move(grown);
}

void DrawingSurface::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return;
    }
    QPainter painter(&pixels_);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), brushColor_);
    painter.setPen(QPen(penColor_, 0));
    painter.drawRect(QRect(QPoint(left, top), QPoint(right - 2, bottom - 2)));
}

void DrawingSurface::textOut(int x, int y, const QString& text) {
    QPainter painter(&pixels_);
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, brushColor_);
    painter.setPen(fontColor_);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
}

void DrawingSurface::draw(int x, int y, const QImage& picture) {
    QPainter painter(&pixels_);
    painter.drawImage(QPoint(x, y), picture);
}

void DrawingSurface::paint(QPainter& painter, const QRect& area) const {
    painter.drawImage(area, pixels_,
                      QRectF(QPointF(area.topLeft()) * pixels_.devicePixelRatio(),
                             QSizeF(area.size()) * pixels_.devicePixelRatio()));
}
