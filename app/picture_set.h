// The embedded pictures, each decoded the first time a window needs it and kept for the rest of the process.
#pragma once

#include "assets/picture_table.h"

#include <QImage>

// The row's picture for a screen of the given device pixel ratio. At 1 (and below) it is the picture at
// the window's own pixels; above, the pixels carried at twice the size, with their ratio set, scaled
// smoothly to the screen's ratio where it is not 2. Decodes each on the first call for it and shares it
// with every later caller; a picture that is missing or does not decode is reported on the log once and
// stays null, and a missing sharper picture gives way to the plain one. Only the thread of the
// application object may call it, as it is the only one that draws.
QImage embeddedPicture(const PictureRow& row, qreal devicePixelRatio = 1.0);
