// The shipped pictures, one row each, as the build generates them from assets/pictures.txt, and reading a
// picture back from the program's resources.
#pragma once

#include "assets/pictures.h"

#include <QByteArray>
#include <QSize>

#include <cstddef>
#include <span>

constexpr const PictureRow& pictureRow(Picture picture) {
    return kPictureRows[static_cast<std::size_t>(picture)];
}

constexpr QSize sizeOf(const PictureRow& row) {
    return {row.width, row.height};
}

// Every picture once, in the list's order.
std::span<const PictureRow> pictureTable();

// The scales at which the program carries each picture: its own pixels, and twice as many each way.
inline constexpr int kPictureScales[] = {1, 2};

// The resource of the row's picture at a scale of kPictureScales.
const char* resourceOf(const PictureRow& row, int scale = 1);

// The bytes of the row's picture at a scale as the program carries them; empty when the program lacks it.
QByteArray embeddedBytes(const PictureRow& row, int scale = 1);

// The row's picture at a scale decoded by the program's decoder at the row's size times the scale, or why
// it is missing or does not decode.
DecodedPicture decodeEmbedded(const PictureRow& row, int scale = 1);
