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

// The bytes of the row's picture as the program carries them; empty when the program lacks it.
QByteArray embeddedBytes(const PictureRow& row);

// The row's picture decoded by the program's decoder at the row's size, or why it is missing or does not
// decode.
DecodedPicture decodeEmbedded(const PictureRow& row);
