// The embedded pictures, each decoded the first time a window needs it and kept for the rest of the process.
#pragma once

#include "assets/picture_table.h"

#include <QImage>

// The decoded picture of the row's resource. Decodes it on the first call for that resource and shares it
// with every later caller; a picture that is missing or does not decode is reported on the log once and
// stays null. Only the thread of the application object may call it, as it is the only one that draws.
QImage embeddedPicture(const PictureRow& row);
