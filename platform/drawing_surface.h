// The window's drawing surface: a picture that the window paints beneath its controls, from the client
// area's top-left corner. What is drawn on it stays until it is drawn over, across repaints and the hiding of
// controls above it; where nothing was ever drawn, the surface shows its brush colour. The surface remembers
// what was drawn, so that on a screen of another pixel ratio it draws it all again as sharp as the screen.
#pragma once

#include "platform/picture_source.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

class DrawingSurface {
  public:
    DrawingSurface(QColor brushColor, QFont font, QColor fontColor);

    // The screen's device pixel ratio, at which the surface keeps its pixels: what was drawn is drawn again
    // at the new ratio.
    void setDevicePixelRatio(qreal devicePixelRatio);

    void setPenColor(const QColor& color) { penColor_ = color; }

    // Each drawing returns the rectangle of the surface that it changed, for the window to repaint.

    // Fills left..right-1 × top..bottom-1 with the brush and outlines it with the pen.
    QRect rectangle(int left, int top, int right, int bottom);
    // Text in the surface's font and colour on an opaque background of the brush colour; (x, y) is the
    // top-left.
    QRect textOut(int x, int y, const QString& text);
    // A picture at natural size from (x, y), made at the surface's ratio.
    QRect draw(int x, int y, PictureSource picture);
    QRect draw(int x, int y, const QImage& picture);

    void paint(QPainter& painter, const QRect& area) const;
    // The pixels kept: they reach as far right and down as anything drawn, whatever the window's size.
    const QImage& pixels() const { return pixels_; }

  private:
    // One drawing, which covers its area with opaque pixels.
    struct Drawing {
        enum class Kind { Rectangle, Text, Picture } kind;
        QRect area; // logical pixels
        QColor penColor;
        QString text;
        PictureSource picture;
    };

    // Records the drawing, forgetting those it covers whole, and draws it.
    QRect record(Drawing drawing);
    void render(const Drawing& drawing);
    // The pixels, grown to take in area (logical pixels) if they do not yet.
    QImage& canvasFor(const QRect& area);
    // Pixels of size (logical pixels) at the surface's ratio, all of the brush's colour.
    QImage blank(QSize size) const;

    QColor brushColor_;
    QFont font_;
    QColor fontColor_;
    QColor penColor_;
    QSize size_{0, 0}; // logical pixels
    qreal ratio_ = 1.0;
    QImage pixels_;
    // What shows on the surface, in the order it was drawn: no drawing lies wholly under a later one.
    std::vector<Drawing> drawings_;
};
