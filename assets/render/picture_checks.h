// The checks a rendered picture must pass before it ships: what the program and its tests later rely on
// when they sample its colours.
#pragma once

#include <QImage>
#include <QString>

// Every pixel of the 3x3 corners within `tolerance` of the window's plain green, clGreen. `stage` starts
// the message ("the drawing's", "after JPEG encoding, the") so it tells whether drawing or encoding failed.
QString checkGreenCorners(const QImage& image, int tolerance, const char* stage);

// Every pixel in the middle of a flat 3x3 patch of the drawing decodes within `tolerance` of that colour:
// the pure faces and edges that readers sample.
QString checkFlatAreas(const QImage& drawing, const QImage& decoded, int tolerance);
