// Which picture each image holder of the window shows: one row per holder, with the embedded resource,
// its format and its size.
#pragma once

#include <QByteArray>

#include <span>

#include "platform/picture_decoder.h"

struct PictureRow {
    const char* holder;   // the image control's name, e.g. "Image22"
    const char* resource; // e.g. ":/pictures/digit-0.jpg"
    PictureFormat format;
    int width;
    int height;
};

// Every holder once, in the order of the picture set's table; several holders may share one resource.
std::span<const PictureRow> pictureTable();

// The bytes of the row's picture as the program carries them; empty when the program lacks it.
QByteArray embeddedBytes(const PictureRow& row);

// The row's picture decoded by the program's decoder at the row's size, or why it is missing or does not
// decode.
DecodedPicture decodeEmbedded(const PictureRow& row);
