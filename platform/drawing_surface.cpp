// Drawing onto the surface and handing it to the window's paint.
#include "platform/drawing_surface.h"

#include "platform/colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <utility>

// Each drawing call works out its area in logical pixels and hands a Drawing to record(), which
// drops the earlier ones it covers, appends the new one and renders it into pixels_ at once.
// paint() only copies from pixels_; the list is replayed when the pixel ratio changes. A rectangle
// keeps the pen colour it was drawn with, while brush, font and font colour belong to the surface.
DrawingSurface::DrawingSurface(QColor brushColor, QFont font, QColor fontColor)
    : brushColor_(brushColor), font_(std::move(font)), fontColor_(fontColor), penColor_(clBlack) {}

void DrawingSurface::setDevicePixelRatio(qreal devicePixelRatio) {
    if (qFuzzyCompare(ratio_, devicePixelRatio)) {
        return;
    }
    ratio_ = devicePixelRatio;
    if (!pixels_.isNull()) {
        // size_ already takes in each recorded area, so the replay doesn't grow the canvas. List
        // order matters, because later drawings may partly overlap earlier ones.
        pixels_ = blank(size_);
        for (const Drawing& drawing : drawings_) {
            render(drawing);
        }
    }
}

QImage DrawingSurface::blank(QSize size) const {
    QImage pixels((QSizeF(size) * ratio_).toSize(), QImage::Format_RGB32);
    pixels.setDevicePixelRatio(ratio_);
    pixels.fill(brushColor_);
    return pixels;
}

// The surface holds only what was drawn on it (the running list, in a corner of the window), so a window
// stretched far and back does not leave it holding pixels for the whole of that size.
QImage& DrawingSurface::canvasFor(const QRect& area) {
    // right() is the last column inside: an area at x 10, 30 wide, has right() 39 and needs width
    // 40. The surface never shrinks, and parts left of or above the origin add nothing.
    const QSize wanted =
        size_.expandedTo(QSize(std::max(area.right() + 1, 0), std::max(area.bottom() + 1, 0)));
    if (pixels_.isNull() || wanted != size_) {
        size_ = wanted;
        QImage grown = blank(size_);
        if (!pixels_.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(QPoint(0, 0), pixels_);
        }
        pixels_ = std::move(grown);
    }
    return pixels_;
}

QRect DrawingSurface::rectangle(int left, int top, int right, int bottom) {
    if (right <= left || bottom <= top) {
        return {};
    }
    // right and bottom are exclusive: rectangle(0, 0, 10, 5) covers columns 0 to 9 and rows 0 to
    // 4.
    const QRect area(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // A rectangle of the brush's colour outlined in it, where nothing was drawn, changes no pixel: the
    // surface shows its brush there already.
    if (penColor_ == brushColor_ && std::ranges::none_of(drawings_, [&](const Drawing& drawing) {
            return drawing.area.intersects(area);
        })) {
        return {};
    }
    return record({Drawing::Kind::Rectangle, area, penColor_, {}, {}});
}

QRect DrawingSurface::textOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(font_);
    return record(
        {Drawing::Kind::Text, QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), {}, text, {}});
}

QRect DrawingSurface::draw(int x, int y, PictureSource picture) {
    // This picture only gives the logical size; render() asks the source again, at the ratio then
    // in force.
    const QSize size = picture(ratio_).deviceIndependentSize().toSize();
    return record({Drawing::Kind::Picture, QRect(QPoint(x, y), size), {}, {}, std::move(picture)});
}

QRect DrawingSurface::draw(int x, int y, const QImage& picture) {
    return draw(x, y, [picture](qreal) { return picture; });
}

QRect DrawingSurface::record(Drawing drawing) {
    // Erasing comes before appending, or the new drawing would match its own area and be removed.
    std::erase_if(drawings_, [&](const Drawing& earlier) { return drawing.area.contains(earlier.area); });
    drawings_.push_back(std::move(drawing));
    render(drawings_.back());
    return drawings_.back().area;
}

void DrawingSurface::render(const Drawing& drawing) {
    const QRect& area = drawing.area;
    QPainter painter(&canvasFor(area));
    switch (drawing.kind) {
    case Drawing::Kind::Rectangle:
        painter.fillRect(area, brushColor_);
        painter.setPen(QPen(drawing.penColor, 0));
        // drawRect's outline reaches one pixel past the given width and height, so the rectangle
        // is shrunk to stay inside area.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        break;
    case Drawing::Kind::Text:
        painter.setFont(font_);
        painter.fillRect(area, brushColor_);
        painter.setPen(fontColor_);
        // drawText places the baseline, so the ascent is added to the top.
        painter.drawText(QPoint(area.x(), area.y() + QFontMetrics(font_).ascent()), drawing.text);
        break;
    case Drawing::Kind::Picture:
        drawAtNaturalSize(painter, area.topLeft(), drawing.picture(ratio_), ratio_);
        break;
    }
}

void DrawingSurface::paint(QPainter& painter, const QRect& area) const {
    const QRect kept = area & QRect(QPoint(0, 0), size_);
    if (kept != area) {
        painter.fillRect(area, brushColor_);
    }
    if (kept.isEmpty()) {
        return;
    }
    // The source rectangle is in device pixels: at ratio 2, logical x 10 reads from 20.
    painter.drawImage(kept, pixels_,
                      QRectF(QPointF(kept.topLeft()) * pixels_.devicePixelRatio(),
                             QSizeF(kept.size()) * pixels_.devicePixelRatio()));
}
