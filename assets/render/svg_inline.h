// Resolves a picture's references into the shared shape files (`shared/digits.svg#digit-3`) into local
// ones, because Qt SVG follows references only within one document, and refuses features Qt SVG ignores.
#pragma once

#include <QByteArray>
#include <QString>

struct InlinedSvg {
    QByteArray document; // the picture with every shared definition it needs copied into its <defs>
    QString width;       // the root element's own attributes, for the size check
    QString height;
    QString viewBox;
    QString error;
};

InlinedSvg inlineSharedShapes(const QString& svgPath);

class QImage;
class QSize;
class QSvgRenderer;

// The drawing at the given pixels on the window's green, which shows wherever the SVG leaves it transparent,
// as the pictures stand on that green.
QImage renderOnGreen(QSvgRenderer& svg, QSize size);
