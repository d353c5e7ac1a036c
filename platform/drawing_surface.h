// The window's drawing surface: a picture that the window paints beneath its controls, from the client
// area's top-left corner. What is drawn on it stays until it is drawn over, across repaints and the hiding of
// controls above it; where nothing was ever drawn, the surface shows its brush colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class DrawingSurface {
  public:
    DrawingSurface(QColor brushColor, QFont font, QColor fontColor);

    // The screen's device pixel ratio, at which the surface keeps its pixels; never loses what was drawn.
    void setDevicePixelRatio(qreal devicePixelRatio);

    void setPenColor(const QColor& color) { penColor_ = color; }

    // Each drawing returns the rectangle of the surface that it changed, for the window to repaint.

    // Fills left..right-1 × top..bottom-1 with the brush and outlines it with the pen.
    QRect rectangle(int left, int top, int right, int bottom);
    // Text in the surface's font and colour on an opaque background of the brush colour; (x, y) is the
    // top-left.
    QRect textOut(int x, int y, const QString& text);
    QRect draw(int x, int y, const QImage& picture);

    void paint(QPainter& painter, const QRect& area) const;
    // The pixels kept: they reach as far right and down as anything drawn, whatever the window's size.
    const QImage& pixels() const { return pixels_; }

  private:
    // The pixels, grown to take in area (logical pixels) if they do not yet.
    QImage& canvasFor(const QRect& area);
    // The pixels of size (logical pixels) at the surface's ratio, with what was drawn copied in.
    QImage resized(QSize size) const;

    QColor brushColor_;
    QFont font_;
    QColor fontColor_;
    QColor penColor_;
    QSize size_{0, 0}; // logical pixels
    qreal ratio_ = 1.0;
    QImage pixels_;
};
