// Every distinct embedded picture, decoded once per process and shared by every window that shows them.
#pragma once

#include <QHash>
#include <QImage>
#include <QString>

// Resource path → picture; a picture that does not decode is left null and reported on the log.
using PictureSet = QHash<QString, QImage>;

// Reads and decodes the whole set on the calling thread.
PictureSet decodePictureSet();

// Starts decoding the set on a worker thread, so that it overlaps the rest of start-up.
void startDecodingPictures();

// The set: waits for the worker if it was started, decodes it here otherwise.
const PictureSet& pictureSet();
