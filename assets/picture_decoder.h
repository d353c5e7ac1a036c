// Decodes the program's embedded pictures from bytes, insisting on the exact shipped formats:
// baseline 24-bit JPEG and uncompressed 8-bit palette BMP, each at a known size.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

enum class PictureFormat { Jpeg, Bmp8 };

struct DecodedPicture {
    QImage image; // Format_RGB32 on success
    QString error;
    bool ok() const { return error.isEmpty() && !image.isNull(); }
};

// libjpeg with our own error manager: corrupt data, warnings included, yield an error, never an exit.
// Requires a baseline (SOF0) frame, 3 components of 8 bits and exactly the expected size.
DecodedPicture decodeJpeg(QByteArrayView bytes, QSize expected);

// Uncompressed 8 bits per pixel with a palette, bottom-up or top-down, exactly the expected size.
DecodedPicture decodeBmp8(QByteArrayView bytes, QSize expected);

DecodedPicture decodePicture(QByteArrayView bytes, PictureFormat format, QSize expected);
