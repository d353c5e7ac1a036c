// The window's drawing surface: a picture of the client area that the window paints beneath its controls.
// What is drawn on it stays until it is drawn over, across repaints and the hiding of controls above it.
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

    // Grows the surface to cover size (logical pixels) at the given device pixel ratio; never loses what was
    // drawn.
    void cover(QSize size, qreal devicePixelRatio);

    void setPenColor(const QColor& color) { penColor_ = color; }

    // Each drawing returns the rectangle of the surface that it changed, for the window to repaint.

    // Fills left..right-1 × top..bottom-1 with the brush and outlines it with the pen.
    QRect rectangle(int left, int top, int right, int bottom);
    // Text in the surface's font and colour on an opaque background of the brush colour; (x, y) is the
    // top-left.
    QRect textOut(int x, int y, const QString& text);
    QRect draw(int x, int y, const QImage& picture);

    void paint(QPainter& painter, const QRect& area) const;
    const QImage& pixels() { return canvas(); }

  private:
    QImage blankPixels() const;
    QImage& canvas();

    QColor brushColor_;
    QFont font_;
    QColor fontColor_;
    QColor penColor_;
    QSize size_{0, 0};
    qreal ratio_ = 1.0;
    QImage pixels_;
};
